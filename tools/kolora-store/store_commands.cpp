#include "store_commands.h"

#include "database/box_store/box_check.h"
#include "value_text.h"

using namespace box_store;

namespace {
int exitCodeOf(BoxFileReport::Status status) {
    switch (status) {
        case BoxFileReport::Status::Clean:
            return 0;
        case BoxFileReport::Status::DamagedTail:
        case BoxFileReport::Status::Unreadable:
            return 1;
        case BoxFileReport::Status::Undecodable:
            return 2;
    }
    return 3;
}
}  // namespace

int listBoxes(BoxStore& store, const BoxCipherKey& key, QTextStream& out) {
    int worst = 0;
    for (const QString& name : store.boxNames()) {
        const BoxFileReport r = checkBoxFile(store.boxFilePath(name), key, store.records());
        out << name << '\t' << r.liveKeys << " keys\t" << r.fileSize << " bytes\t"
            << statusName(r.status) << '\n';
        worst = std::max(worst, exitCodeOf(r.status));
    }
    return worst;
}

int checkBox(BoxStore& store, const QString& name, const BoxCipherKey& key, QTextStream& out) {
    const BoxFileReport r = checkBoxFile(store.boxFilePath(name), key, store.records());
    out << "box:            " << BoxStore::normalizeName(name) << '\n'
        << "status:         " << statusName(r.status) << '\n'
        << "file size:      " << r.fileSize << '\n'
        << "good frames:    " << r.goodFrames << '\n'
        << "live keys:      " << r.liveKeys << '\n'
        << "deleted count:  " << r.deletedCount << '\n'
        << "auto-increment: " << r.autoIncrement << '\n';
    if (r.status == BoxFileReport::Status::DamagedTail ||
        r.status == BoxFileReport::Status::Unreadable) {
        out << "damage from:    " << r.damageOffset << '\n';
    }
    if (!r.error.isEmpty()) {
        out << "error:          " << r.error << '\n';
    }
    return exitCodeOf(r.status);
}

int compactBox(BoxStore& store, const QString& name, const BoxCipherKey& key, QTextStream& out) {
    auto box = store.open(name, key);
    const std::uint64_t before = box->fileSize();
    const bool done = box->compact();
    out << box->name() << ": " << before << " -> " << box->fileSize() << " bytes\n";
    box->close();
    return done ? 0 : 3;
}

int dumpBox(BoxStore& store, const QString& name, const BoxCipherKey& key, QTextStream& out) {
    auto box = store.open(name, key);
    for (const IndexEntry& entry : box->entries()) {
        out << entry.key.toDisplayString() << '\t' << valueText(entry.value) << '\n';
    }
    box->close();
    return 0;
}
