#include <QJsonDocument>
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/dictionary.h"
#include "model/json/json_read_error.h"
#include "model/json/json_scanner.h"

namespace {

// Nested records of one answer, by their exact text: the words of a category carry
// the same category object and one of a few author objects, so most are found here
// by one comparison of bytes and never parsed again.
template <class Record>
class NestedRecords {
  public:
    static constexpr std::size_t kCapacity = 16;

    // Reads null or an object into `out`.
    bool read(Json::Scanner& scanner, SharedRecord<Record>& out) {
        if (scanner.peek() != Json::Scanner::Kind::Object) {
            if (!scanner.readNull())
                return false;
            out = std::nullopt;
            return true;
        }
        const QByteArrayView rest = scanner.rest();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (rest.size() >= entry.text.size() &&
                std::memcmp(rest.data(), entry.text.constData(), entry.text.size()) == 0) {
                scanner.advance(entry.text.size());
                out = entry.record;
                // The most recently used comes first.
                std::rotate(entries_.begin(), entries_.begin() + qsizetype(i),
                            entries_.begin() + qsizetype(i) + 1);
                return true;
            }
        }
        const char* start = scanner.position();
        if (!scanner.skipValue())
            return false;
        const QByteArray text(start, scanner.position() - start);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return false;
        std::shared_ptr<const Record> record;
        try {
            record = std::make_shared<const Record>(Record::fromJson(document.object()));
        } catch (const JsonReadError&) {
            return false;
        }
        if (entries_.size() == kCapacity)
            entries_.pop_back();
        entries_.insert(entries_.begin(), Entry{text, record});
        out = std::move(record);
        return true;
    }

  private:
    struct Entry {
        QByteArray text;
        std::shared_ptr<const Record> record;
    };
    std::vector<Entry> entries_;
};

bool readText(Json::Scanner& scanner, std::optional<QString>& out) {
    if (scanner.readNull()) {
        out.reset();
        return true;
    }
    QString text;
    if (!scanner.readString(text))
        return false;
    out = std::move(text);
    return true;
}

bool readInteger(Json::Scanner& scanner, std::optional<qint64>& out) {
    if (scanner.readNull()) {
        out.reset();
        return true;
    }
    qint64 value = 0;
    if (!scanner.readInteger(value))
        return false;
    out = value;
    return true;
}

bool readBool(Json::Scanner& scanner, std::optional<bool>& out) {
    if (scanner.readNull()) {
        out.reset();
        return true;
    }
    bool value = false;
    if (!scanner.readBool(value))
        return false;
    out = value;
    return true;
}

enum class Field {
    id,
    createdAt,
    updatedAt,
    user,
    category,
    name,
    description,
    isVisible,
    databaseId,
    other
};

Field fieldOf(QByteArrayView key) {
    static constexpr std::pair<QByteArrayView, Field> kFields[] = {
        {"id", Field::id},
        {"created_at", Field::createdAt},
        {"updated_at", Field::updatedAt},
        {"user", Field::user},
        {"category", Field::category},
        {"name", Field::name},
        {"description", Field::description},
        {"is_visible", Field::isVisible},
        {"databaseId", Field::databaseId},
    };
    for (const auto& [name, field] : kFields) {
        if (key == QByteArrayView(name))
            return field;
    }
    return Field::other;
}

struct ListReaders {
    NestedRecords<User> users;
    NestedRecords<Category> categories;
};

bool readField(Json::Scanner& scanner, Field field, Dictionary& word, ListReaders& nested) {
    switch (field) {
        case Field::id:
            return readInteger(scanner, word.id);
        case Field::createdAt:
            return readText(scanner, word.createdAt);
        case Field::updatedAt:
            return readText(scanner, word.updatedAt);
        case Field::user:
            return nested.users.read(scanner, word.user);
        case Field::category:
            return nested.categories.read(scanner, word.category);
        case Field::name:
            return readText(scanner, word.name);
        case Field::description:
            return readText(scanner, word.description);
        case Field::isVisible:
            return readBool(scanner, word.isVisible);
        case Field::databaseId:
            return readInteger(scanner, word.databaseId);
        case Field::other:
            return scanner.skipValue();
    }
    return false;
}

bool readWord(Json::Scanner& scanner, ListReaders& nested, Dictionary& word) {
    if (!scanner.take('{'))
        return false;
    if (scanner.take('}'))
        return true;
    unsigned seen = 0;
    do {
        QByteArrayView key;
        if (!scanner.readKey(key))
            return false;
        const Field field = fieldOf(key);
        if (field != Field::other) {
            // A repeated key is left to the general reader's rule.
            const unsigned bit = 1u << unsigned(field);
            if (seen & bit)
                return false;
            seen |= bit;
        }
        if (!readField(scanner, field, word, nested))
            return false;
    } while (scanner.take(','));
    return scanner.take('}');
}

}  // namespace

std::optional<QList<Dictionary>> Dictionary::readPlainList(QByteArrayView text) {
    Json::Scanner scanner(text);
    if (!scanner.take('['))
        return std::nullopt;
    QList<Dictionary> words;
    if (!scanner.take(']')) {
        ListReaders nested;
        do {
            Dictionary word;
            if (!readWord(scanner, nested, word))
                return std::nullopt;
            words.append(std::move(word));
        } while (scanner.take(','));
        if (!scanner.take(']'))
            return std::nullopt;
    }
    if (!scanner.atEnd())
        return std::nullopt;
    return words;
}
