#pragma once

#include "core/store_error.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "database/box_store/box_cipher.h"
#include "database/box_store/box_file.h"
#include "database/box_store/box_index.h"
#include "database/box_store/box_key.h"
#include "database/box_store/box_value.h"
#include "database/box_store/file_lock.h"
#include "database/box_store/format.h"
#include "database/box_store/warm_boxes.h"

namespace box_store {

class RecordRegistry;
struct BoxFileReport;

// An open box: a named, encrypted key-value file, read whole at opening and appended to on
// every change. Reads are served from memory; every change is one write to the file. Boxes
// are made by BoxStore::open. Every operation on a closed box throws StoreError; so does any
// failed write, after undoing itself.
//
// A box that closes leaves what it read with its store's warm boxes; the next opening of the
// box takes that instead of reading the file again, when the file is still the one the box
// let go of (see WarmBox).
class Box : public std::enable_shared_from_this<Box> {
  public:
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // The lower-cased name.
    const QString& name() const { return name_; }
    bool isOpen() const { return open_; }
    QString path() const { return basePath_ + QLatin1String(format::kBoxFileExtension); }

    // Reads.
    std::size_t length() const;
    std::vector<BoxValue> values() const;
    std::vector<BoxKey> keys() const;
    // The value at `position` in key order; throws StoreError outside 0 .. length - 1.
    const BoxValue& valueAt(std::size_t position) const;
    std::optional<BoxValue> get(const BoxKey& key) const;
    // The value of `key` without a copy, or null. Valid until the next change.
    const BoxValue* find(const BoxKey& key) const;
    bool containsKey(const BoxKey& key) const { return find(key) != nullptr; }
    // The live entries in key order (key, value, frame offset and length).
    const std::vector<IndexEntry>& entries() const;

    // A value a reader made from the live values and left with the box under `tag` (the
    // reader's own name for it), or null. It is kept until the contents change: every change
    // drops it, and it goes with the box's warm copy when the box closes. Kept values must
    // never change, as other openings share them.
    template <class T>
    std::shared_ptr<const T> memo(std::string_view tag) const {
        const BoxMemo* kept = findMemo(tag);
        if (!kept || kept->type != typeid(T)) {
            return nullptr;
        }
        return std::static_pointer_cast<const T>(kept->value);
    }
    // `bytes`: the memory the value holds beside the box's values.
    template <class T>
    void keepMemo(std::string tag, std::shared_ptr<const T> value, std::uint64_t bytes) {
        keepMemo(BoxMemo{std::move(tag), typeid(T), std::move(value), bytes});
    }

    // Changes.
    void put(const BoxKey& key, BoxValue value);
    // Stores the value under the next auto-increment key and returns that key.
    std::uint32_t add(BoxValue value);
    // Stores the value under the next auto-increment key and removes `old`, in one write (the
    // new frame first: a write cut short can leave both, never neither). Returns the new key.
    std::uint32_t moveToEnd(const BoxKey& old, BoxValue value);
    // Stores the values in order under consecutive auto-increment keys, in one write.
    std::vector<std::uint32_t> addAll(std::vector<BoxValue> values);
    // Removes the key; writes nothing when it is absent.
    void remove(const BoxKey& key);
    // Removes every key and truncates the file; returns how many keys were removed.
    std::size_t clear();
    // Replaces every key and value with these values under the keys 0, 1, ... in order, as
    // one change: the values are written to a new file that then takes the box file's place,
    // so a failure or a crash at any point leaves either the old contents or the new ones.
    void replaceAll(std::vector<BoxValue> values);
    // Rewrites the file with the live frames only. Returns false (and leaves the box on its
    // old file) when that failed; does nothing and returns true when nothing was deleted.
    bool compact();
    // Closes the box and deletes its lock file; nothing happens when it is closed already.
    void close();

    // Bookkeeping.
    std::uint64_t deletedCount() const { return deletedCount_; }
    std::int64_t autoIncrement() const { return autoIncrement_; }
    std::uint64_t fileSize() const { return writePosition_; }

  private:
    friend class BoxStore;
    struct Write {
        BoxKey key;
        std::optional<BoxValue> value;  // none: delete
    };

    enum class Contents { read, skipped };

    Box(QString name, QString basePath, const BoxCipherKey& key, const RecordRegistry& records);
    // Opens the box files in the store home; see BoxStore::open. With Contents::skipped the
    // box file is not read, and replaceAll is the only operation allowed until it succeeds.
    // `warm` (may be null) is where the box looks for what it left at its last closing, and
    // leaves it again when it closes.
    static std::shared_ptr<Box> open(const QString& name, const QString& home,
                                     const BoxCipherKey& key, const RecordRegistry& records,
                                     std::function<void()> onClose, WarmBoxes* warm,
                                     Contents contents = Contents::read);
    void releaseFiles();
    void ensureOpen() const;
    const BoxMemo* findMemo(std::string_view tag) const;
    void keepMemo(BoxMemo memo);

    // Opening and recovery (box_opening.cpp).
    void load();
    // Takes what the box left at its last closing when the file is still as it was then.
    bool takeWarm(const FileStamp& stamp);
    // What the box leaves for its next opening, or nothing when its file is not in a state
    // it can vouch for.
    std::unique_ptr<WarmBox> leaveWarm();
    IoStatus readTail(std::uint64_t size, std::vector<std::uint8_t>& tail) const;
    // What is done about damage the reading of the box file found.
    void cutDamagedTail(const BoxFileReport& report);
    void moveAsideUnreadableFile(const BoxFileReport& report);

    // Appended changes (box_writes.cpp).
    void writeBatch(std::vector<Write>& batch);
    // Encodes the batch's frames and writes them to `file` from `at` on, a few megabytes at a
    // time; `written` counts the bytes handed to the file so far, also when it throws.
    // Answers each write's frame length (0: no frame).
    std::vector<std::uint32_t> writeFrames(BoxFile& file, std::uint64_t at,
                                           std::vector<Write>& batch, std::uint64_t& written);
    std::uint32_t nextKey();
    void compactIfWorthIt();

    [[noreturn]] void fail(const QString& what,
                           StoreError::Kind kind = StoreError::Kind::other) const;
    // A failure of a system call: `what` with %1 taking the system's words.
    [[noreturn]] void failIo(const QString& what, const IoStatus& status) const;
    // "box <name>:", the start of every diagnostic line.
    QString boxLabel() const { return QStringLiteral("box %1:").arg(name_); }

    QString name_;
    // The name its records are told (see BoxRecord).
    const QString& placeName_;
    QString basePath_;  // home/name, without extension
    const RecordRegistry* records_;
    BoxCipher cipher_;
    BoxFile file_;
    FileLock lock_;
    std::function<void()> onClose_;
    WarmBoxes* warm_ = nullptr;
    bool open_ = false;
    bool contentsRead_ = true;

    BoxIndex index_;
    std::uint64_t writePosition_ = 0;
    // The file may hold bytes past writePosition_ from a write that failed half-way and could
    // not be cut back; they are cut before the next write.
    bool tailToCut_ = false;
    std::uint64_t deletedCount_ = 0;
    std::int64_t autoIncrement_ = -1;
    // The largest integer key of the value frames in the file, -1 when there is none: the
    // auto-increment counter that the next opening starts from.
    std::int64_t fileLargestKey_ = -1;
    std::vector<std::uint8_t> plaintext_;
    std::vector<BoxMemo> memos_;
};

}  // namespace box_store
