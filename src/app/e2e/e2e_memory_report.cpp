/*
 * Collects memory figures from the system, the C library and the program's own holders into one
 * flat JSON object. Each source adds its own keys, and those of a platform that lacks the source
 * are not compiled in.
 */
#include "app/e2e/e2e_memory_report.h"

#include <QFile>

#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "words/word_search_snapshot.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace E2eMemoryReport {

namespace {

double kib(double bytes) {
    return bytes / 1024.0;
}

#if defined(__linux__)
// The kB figures of /proc/self/smaps_rollup ("Rss", "Anonymous", ...) by name.
void addRollup(QJsonObject& out) {
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    // Without the file the figures are left out, not reported as 0.
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // Skips the address line at the top, which does not end in " kB".
        if (colon <= 0 || !line.endsWith(" kB")) {
            continue;
        }
        const QByteArray name = line.left(colon);
        if (name == "Rss" || name == "Anonymous" || name == "Shared_Clean" ||
            name == "Private_Clean" || name == "Private_Dirty") {
            // "Rss:    1234 kB" loses its name and the last three characters, and gives smaps_Rss
            // = 1234.
            out.insert(QStringLiteral("smaps_") + QString::fromLatin1(name),
                       line.mid(colon + 1).chopped(3).trimmed().toDouble());
        }
    }
}
#endif

}  // namespace

QJsonObject now() {
    QJsonObject out;
#if defined(__linux__)
    addRollup(out);
#endif
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    // Blocks mapped on their own are not part of uordblks, so hblkhd is added to it.
    out.insert(QStringLiteral("heap_in_use_KiB"), kib(double(heap.uordblks + heap.hblkhd)));
    out.insert(QStringLiteral("heap_free_kept_KiB"), kib(double(heap.fordblks)));
#endif
    const box_store::WarmBoxes& warm = Boxes::store().warmBoxes();
    out.insert(QStringLiteral("warm_boxes"), double(warm.count()));
    out.insert(QStringLiteral("warm_boxes_KiB"), kib(double(warm.heldBytes())));
    out.insert(QStringLiteral("word_search_kept_KiB"),
               kib(double(WordSearchSnapshot::bytesHeld())));
    return out;
}

}  // namespace E2eMemoryReport
