/*
 * Keeps a table of open boxes by lower-cased name, so that a name already open yields the same
 * Box. An opening looks in the table under mutex_, releases it while Box::open works, then takes
 * it again to add the box; the callback handed to Box::open removes the entry. Claims are separate
 * mutexes, one per name, that callers hold around opening and closing. Replacing contents takes
 * the claim itself and keeps a box it had to open out of the table.
 */
#include "database/box_store/box_store.h"

#include <QDir>

#include "core/store_error.h"
#include "database/box_store/format.h"
#include "utils/paths.h"

namespace box_store {

namespace {
QString cleanHome(const QString& path) {
    QString home = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // Stops at one character, so the root "/" is not chopped to an empty path.
    while (home.size() > 1 && home.endsWith(QLatin1Char('/'))) {
        home.chop(1);
    }
    return home;
}
}  // namespace

BoxStore::BoxStore() = default;

BoxStore::BoxStore(QString home) : explicitHome_(cleanHome(home)) {
    // home() reads an empty explicitHome_ as the default location, so an empty path must not get
    // through here.
    if (explicitHome_.isEmpty()) {
        throw StoreError(QStringLiteral("the box store home is empty"));
    }
}

BoxStore::~BoxStore() {
    // Nothing is opened again: the boxes closed below leave nothing behind.
    warm_.setBudget(0);
    // The boxes are closed from a local table without mutex_ held: the callback given to Box::open
    // locks that non-recursive mutex and erases from open_, which would deadlock or disturb the
    // loop.
    std::map<QString, std::shared_ptr<Box>> open;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open.swap(open_);
    }
    for (auto& [name, box] : open) {
        box->close();
    }
}

void BoxStore::registerAdapter(int typeId, std::unique_ptr<RecordAdapter> adapter) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (opened_) {
        throw StoreError(QStringLiteral("record type id %1: record types must be registered "
                                        "before the first box is opened")
                             .arg(typeId));
    }
    records_.registerAdapter(typeId, std::move(adapter));
}

QString BoxStore::normalizeName(const QString& name) {
    // The result is both part of a file path and the key of the tables, so "Words" and "words"
    // give one box.
    const QString lower = name.toLower();
    if (lower.isEmpty() || lower == QLatin1String(".") || lower == QLatin1String("..") ||
        lower.contains(QLatin1Char('/')) || lower.contains(QLatin1Char('\\')) ||
        lower.contains(QChar(0))) {
        throw StoreError(QStringLiteral("\"%1\" cannot name a box").arg(name));
    }
    return lower;
}

QString BoxStore::home() const {
    if (explicitHome_.isEmpty()) {
        return cleanHome(Utils::getDatabasesPath());
    }
    // mkpath also succeeds when the folder already exists, so repeated calls are fine.
    if (!QDir().mkpath(explicitHome_)) {
        throw StoreError(QStringLiteral("cannot create the store folder %1").arg(explicitHome_));
    }
    return explicitHome_;
}

QString BoxStore::boxFilePath(const QString& name) const {
    return home() + QLatin1Char('/') + normalizeName(name) +
           QString::fromLatin1(format::kBoxFileExtension);
}

QStringList BoxStore::boxNames() const {
    QStringList names;
    const QString suffix = QString::fromLatin1(format::kBoxFileExtension);
    for (const QString& file :
         QDir(home()).entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name)) {
        names.append(file.chopped(suffix.size()));
    }
    return names;
}

std::shared_ptr<Box> BoxStore::open(const QString& name, const QString& key) {
    return open(name, BoxCipherKey::fromString(key));
}

std::shared_ptr<Box> BoxStore::open(const QString& name, const BoxCipherKey& key) {
    const QString lower = normalizeName(name);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = open_.find(lower); it != open_.end()) {
            return it->second;
        }
        // Box::open uses records_ without mutex_, so registration ends here, even if this opening
        // then fails.
        opened_ = true;
    }
    const QString folder = home();
    // Opening reads the whole file: other boxes are not held up meanwhile.
    std::shared_ptr<Box> box = Box::open(
        lower, folder, key, records_,
        [this, lower] {
            std::lock_guard<std::mutex> lock(mutex_);
            open_.erase(lower);
        },
        &warm_);
    // Reached only when the opening succeeded; a failed one leaves no entry behind.
    std::lock_guard<std::mutex> lock(mutex_);
    open_.emplace(lower, box);
    return box;
}

void BoxStore::replaceContents(const QString& name, const BoxCipherKey& key,
                               std::vector<BoxValue> values) {
    const QString lower = normalizeName(name);
    // Held until the return, so it covers the closing too. A thread that already holds the claim
    // can still call this.
    const std::unique_lock<std::recursive_mutex> claimed = claim(lower);
    std::shared_ptr<Box> box;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = open_.find(lower); it != open_.end()) {
            box = it->second;
        }
        opened_ = true;
    }
    if (box) {
        box->replaceAll(std::move(values));
        return;
    }
    // Held by this call alone, outside the table of open boxes: the lock file keeps any
    // other opening out until it is closed.
    // Once replaced, what it holds is the box's new contents: they are left warm at closing.
    box = Box::open(lower, home(), key, records_, {}, &warm_, Box::Contents::skipped);
    try {
        box->replaceAll(std::move(values));
    } catch (...) {
        // This box is not in open_, so the store's destructor would not close it.
        box->close();
        throw;
    }
    box->close();
}

std::unique_lock<std::recursive_mutex> BoxStore::claim(const QString& name) {
    const QString lower = normalizeName(name);
    std::recursive_mutex* boxMutex = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::unique_ptr<std::recursive_mutex>& slot = claims_[lower];
        if (!slot) {
            slot = std::make_unique<std::recursive_mutex>();
        }
        // The pointer stays valid after mutex_ is released, because slots are heap objects that
        // are not erased while the store lives. Waiting for the box outside mutex_ keeps other
        // boxes usable meanwhile.
        boxMutex = slot.get();
    }
    return std::unique_lock<std::recursive_mutex>(*boxMutex);
}

bool BoxStore::isOpen(const QString& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A name that normalizeName refuses gives false here, not an exception.
    return open_.count(name.toLower()) > 0;
}

}  // namespace box_store
