/*
 * Keeps one process-wide hook and consults it each time check() is called, turning the number it
 * returns into an IoStatus. A fixed table links each point to its text and is searched in both
 * directions by name() and fromName().
 */
#include "database/box_store/fault_points.h"

#include <array>
#include <utility>

namespace box_store::fault_points {

namespace {

Hook& currentHook() {
    // Built empty on first use, so check() answers success until setHook() is called; setting an
    // empty hook restores that.
    static Hook hook;
    return hook;
}

// A new point needs a row here and a larger array size; without the row name() answers "?", which
// fromName() does not map back.
constexpr std::array<std::pair<FaultPoint, std::string_view>, 12> kNames{{
    {FaultPoint::openRead, "open.read"},
    {FaultPoint::writeAppend, "write.append"},
    {FaultPoint::compactionCopy, "compaction.copy"},
    {FaultPoint::compactionSync, "compaction.sync"},
    {FaultPoint::compactionReplace, "compaction.replace"},
    {FaultPoint::compactionReplaced, "compaction.replaced"},
    {FaultPoint::replaceSync, "replace.sync"},
    {FaultPoint::boxRename, "box.rename"},
    {FaultPoint::downloadIntentWritten, "download.intent_written"},
    {FaultPoint::downloadWordsReplaced, "download.words_replaced"},
    {FaultPoint::downloadSuggestionsDropped, "download.suggestions_dropped"},
    {FaultPoint::downloadCategoryStored, "download.category_stored"},
}};

}  // namespace

void setHook(Hook hook) {
    currentHook() = std::move(hook);
}

IoStatus check(FaultPoint point, const QString& boxName) {
    const Hook& hook = currentHook();
    return IoStatus(hook ? hook(point, boxName) : 0);
}

std::string_view name(FaultPoint point) {
    for (const auto& [known, text] : kNames) {
        if (known == point) {
            return text;
        }
    }
    return "?";
}

std::optional<FaultPoint> fromName(std::string_view name) {
    for (const auto& [known, text] : kNames) {
        if (text == name) {
            return known;
        }
    }
    return std::nullopt;
}

}  // namespace box_store::fault_points
