#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <mutex>

#include "database/box_store/box.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/record_registry.h"

namespace box_store {

// The boxes of one store home. Within a process every opening of an open box returns the
// same Box; between processes a lock file keeps a box to one of them.
class BoxStore {
  public:
    // The home is Utils::getDatabasesPath(), resolved at the first opening.
    BoxStore();
    // An explicit home: a trailing separator is dropped, and the folder is created with its
    // parents when it is missing.
    explicit BoxStore(QString home);
    // Closes every box that is still open.
    ~BoxStore();
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    // Registers the adapter of a record type under `typeId` (0 .. 223). Only before the first
    // box is opened; throws StoreError otherwise, or for an id out of range or taken.
    void registerAdapter(int typeId, std::unique_ptr<RecordAdapter> adapter);
    const RecordRegistry& records() const { return records_; }

    // The open box of that name, opening it first when it is not open. Throws StoreError when
    // the box is locked by another process, a frame that passed its checksum cannot be
    // decoded, or a file cannot be read or written.
    std::shared_ptr<Box> open(const QString& name, const BoxCipherKey& key);
    // As above, with the key as its 32-character string (refused when malformed).
    std::shared_ptr<Box> open(const QString& name, const QString& key);
    bool isOpen(const QString& name) const;
    // Keeps the box of that name to the calling thread until the answer is released: take it
    // before opening and release it after closing. Within one thread it may be taken again.
    // The user-interface thread and a worker (a large save, a read of every word) can then
    // need the same box without ever using it at the same time; the later one waits.
    std::unique_lock<std::recursive_mutex> claim(const QString& name);
    // Replaces the whole contents of the box (see Box::replaceAll), holding its claim. A box
    // that is not open is not read for this: its old file is only replaced, and it is closed
    // again afterwards.
    void replaceContents(const QString& name, const BoxCipherKey& key,
                         std::vector<BoxValue> values);

    // What closed boxes leave for their next opening (see WarmBox), within a memory budget
    // of WarmBoxes::kDefaultBudget unless set here; 0 keeps nothing.
    void setWarmBudget(std::uint64_t bytes) { warm_.setBudget(bytes); }
    const WarmBoxes& warmBoxes() const { return warm_; }

    // The home folder, created when missing.
    QString home() const;
    // Box file path of a box of that name.
    QString boxFilePath(const QString& name) const;
    // Names of the boxes that have a box file in the home, sorted.
    QStringList boxNames() const;

    // The lower-cased name; throws StoreError for a name that cannot name a file in the home
    // (empty, "." or "..", or holding a path separator or a NUL).
    static QString normalizeName(const QString& name);

  private:
    QString explicitHome_;
    RecordRegistry records_;
    // Guards open_ and opened_: a box may be opened and closed on a worker thread (a large
    // save) while the user-interface thread works with other boxes. One box is still used
    // by one thread at a time.
    mutable std::mutex mutex_;
    std::map<QString, std::shared_ptr<Box>> open_;
    std::map<QString, std::unique_ptr<std::recursive_mutex>> claims_;
    bool opened_ = false;
    WarmBoxes warm_;
};

}  // namespace box_store
