#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/store_error.h"
#include "database/abstract/open_box.h"
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "database/layouts/stored_record.h"
#include "model/json/json_read_error.h"

// A store of records of one type in one box. Every operation opens the box,
// does its work and closes the box again. Records are stored under the box's
// own increasing keys and found by their own fields: the service's `id`, or
// the local `databaseId` that add() and addAll() hand out.
template <class T>
class BaseDatabase {
  public:
    explicit BaseDatabase(QString boxName) : boxName_(std::move(boxName)) {}
    virtual ~BaseDatabase() = default;

    const QString& boxName() const { return boxName_; }

    // Every record, in key order.
    QList<T> getAll() const {
        OpenBox box(boxName_);
        return readAll(*box);
    }

    // The last record whose databaseId equals the given record's.
    T get(const T& record) const {
        OpenBox box(boxName_);
        const auto& entries = box->entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const T& stored = recordOf(it->value);
            if (stored.databaseId == record.databaseId) {
                return stored;
            }
        }
        throw StoreError(boxName_, QStringLiteral("no record with that local number"));
    }

    // Gives the record its databaseId and stores it.
    T add(T record) {
        OpenBox box(boxName_);
        record.databaseId = nextDatabaseId(*box);
        box->add(wrap(record));
        return record;
    }

    // Gives the records consecutive databaseIds, in list order, and stores
    // them with one write.
    void addAll(QList<T>& records) {
        OpenBox box(boxName_);
        qint64 next = nextDatabaseId(*box);
        std::vector<box_store::BoxValue> values;
        values.reserve(static_cast<size_t>(records.size()));
        for (T& record : records) {
            record.databaseId = next++;
            values.push_back(wrap(record));
        }
        box->addAll(std::move(values));
    }

    // Replaces every record of the box with these, numbered 1, 2, ... in list order, in one
    // step: the old records stay until the new ones are all written, and the old ones are
    // never read for this.
    void replaceAll(QList<T>& records) {
        qint64 next = 1;
        std::vector<box_store::BoxValue> values;
        values.reserve(static_cast<size_t>(records.size()));
        for (T& record : records) {
            record.databaseId = next++;
            values.push_back(wrap(record));
        }
        Boxes::store().replaceContents(
            boxName_, box_store::BoxCipherKey::fromString(Boxes::cipherKey()), std::move(values));
    }

    // Replaces the matching record by a copy of the given one made through
    // its JSON form; the copy goes to the end of the key order. Answers the
    // stored copy.
    T update(const T& record) {
        OpenBox box(boxName_);
        const box_store::BoxKey key = matchingKey(*box, record);
        T copy = copyThroughJson(record);
        // One write: a crash never finds the record removed and its copy not yet stored.
        const std::uint32_t newKey = box->moveToEnd(key, wrap(copy));
        return recordOf(*box->find(box_store::BoxKey(newKey)));
    }

    // Deletes the record matching `old` and stores `replacement` with a new databaseId, in
    // one write (a crash never finds the first gone and the second not yet stored).
    T replace(const T& old, T replacement) {
        OpenBox box(boxName_);
        const box_store::BoxKey key = matchingKey(*box, old);
        replacement.databaseId = nextDatabaseId(*box);
        box->moveToEnd(key, wrap(replacement));
        return replacement;
    }

    // Deletes the matching record.
    void remove(const T& record) {
        OpenBox box(boxName_);
        box->remove(matchingKey(*box, record));
    }

    // Empties the box.
    void clear() {
        OpenBox box(boxName_);
        box->clear();
    }

    // A record's copy through its JSON form: every keyed field kept, the
    // fields without a key back at their initial values.
    static T copyThroughJson(const T& record) {
        try {
            QJsonParseError parse;
            const QJsonDocument doc = QJsonDocument::fromJson(record.toJson().serialize(), &parse);
            if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
                // Never an all-empty record in the store's place.
                throw StoreError(QStringLiteral("cannot copy a record: its JSON form does not "
                                                "read back (%1)")
                                     .arg(parse.errorString()));
            }
            return T::fromJson(doc.object());
        } catch (const JsonReadError& e) {
            throw StoreError(QStringLiteral("cannot copy a record: %1").arg(e.what()));
        }
    }

  protected:
    static box_store::BoxValue wrap(const T& record) {
        return box_store::BoxValue(std::make_shared<StoredRecord<T>>(record));
    }

    const StoredRecord<T>& storedOf(const box_store::BoxValue& value) const {
        // Without a shared pointer of its own: queries run this over every record of a box.
        const auto* record = value.get<std::shared_ptr<box_store::BoxRecord>>();
        const auto* stored = record ? dynamic_cast<const StoredRecord<T>*>(record->get()) : nullptr;
        if (!stored) {
            throw StoreError(boxName_, QStringLiteral("holds a value of another kind"));
        }
        return *stored;
    }

    const T& recordOf(const box_store::BoxValue& value) const { return storedOf(value).value; }

    QList<T> readAll(const box_store::Box& box) const {
        QList<T> all;
        all.reserve(static_cast<qsizetype>(box.entries().size()));
        for (const auto& entry : box.entries()) {
            all.append(recordOf(entry.value));
        }
        return all;
    }

    // The next local number: one more than the largest in the box, so that a
    // number still in the box is never handed out again (1 for an empty box).
    qint64 nextDatabaseId(const box_store::Box& box) const {
        qint64 largest = 0;
        for (const auto& entry : box.entries()) {
            const T& stored = recordOf(entry.value);
            if (stored.databaseId) {
                largest = std::max(largest, *stored.databaseId);
            }
        }
        return largest + 1;
    }

    // The first stored record with the record's id when it has one, else the
    // first with its databaseId.
    box_store::BoxKey matchingKey(const box_store::Box& box, const T& record) const {
        for (const auto& entry : box.entries()) {
            const T& stored = recordOf(entry.value);
            const bool matches =
                record.id ? stored.id == record.id : stored.databaseId == record.databaseId;
            if (matches) {
                return entry.key;
            }
        }
        throw StoreError(boxName_, QStringLiteral("no stored record matches"));
    }

    // Whether some stored record has this service id.
    bool containsId(const box_store::Box& box, qint64 id) const {
        return std::any_of(box.entries().begin(), box.entries().end(),
                           [&](const auto& e) { return recordOf(e.value).id == id; });
    }

  private:
    QString boxName_;
};
