#include <simdjson.h>

#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/dictionary.h"
#include "model/json/json_read_error.h"

namespace {

// Values nested deeper than this are left to the general reader.
constexpr int kDeepest = 64;

// Text the general reader reads the same way: a byte order mark is the one
// sequence its decoding may treat otherwise.
bool plainString(std::string_view text) {
    return text.find("\xEF\xBB\xBF") == std::string_view::npos;
}

// An integer token as the general reader keeps it exactly: digits with an
// optional minus, no leading zero, no fraction or exponent, at most 18 digits.
bool exactInteger(std::string_view token) {
    std::size_t i = 0;
    if (i < token.size() && token[i] == '-')
        ++i;
    const std::size_t first = i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i;
    const std::size_t digits = i - first;
    if (digits == 0 || digits > 18 || (digits > 1 && token[first] == '0'))
        return false;
    // What follows the number is whitespace or the next structural character.
    return i == token.size() || token[i] == ' ' || token[i] == '\t' || token[i] == '\n' ||
           token[i] == '\r' || token[i] == ',' || token[i] == '}' || token[i] == ']';
}

// Whether the general reader takes a number that reads as `value`: it refuses
// one too large for a double and one too small, that is a number rounded to zero
// although a digit before its exponent is not zero.
bool readsAsDouble(std::string_view token, double value) {
    if (!std::isfinite(value))
        return false;
    if (value != 0)
        return true;
    for (const char c : token) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return false;
    }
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

using Value = simdjson::ondemand::value;

// Nested records of one answer, by their exact text: the words of a category carry
// the same category object and one of a few author objects, so most are found here
// by one comparison of bytes and never read again.
template <class Record>
class NestedRecords {
  public:
    static constexpr std::size_t kCapacity = 16;

    // Reads null or an object into `out`.
    bool read(Value value, SharedRecord<Record>& out) {
        simdjson::ondemand::json_type type;
        if (value.type().get(type))
            return false;
        if (type == simdjson::ondemand::json_type::null) {
            bool null = false;
            if (value.is_null().get(null) || !null)
                return false;
            out = std::nullopt;
            return true;
        }
        simdjson::ondemand::object object;
        std::string_view text;
        if (value.get_object().get(object) || object.raw_json().get(text))
            return false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (QByteArrayView(text.data(), qsizetype(text.size())) == entry.text) {
                out = entry.record;
                // The most recently used comes first.
                std::rotate(entries_.begin(), entries_.begin() + qsizetype(i),
                            entries_.begin() + qsizetype(i) + 1);
                return true;
            }
        }
        // A record not seen before is read by the general reader, which checks
        // every value in it.
        const QByteArray bytes(text.data(), qsizetype(text.size()));
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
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
        entries_.insert(entries_.begin(), Entry{bytes, record});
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

bool isNull(Value& value, bool& null) {
    simdjson::ondemand::json_type type;
    if (value.type().get(type))
        return false;
    null = type == simdjson::ondemand::json_type::null;
    if (null) {
        bool really = false;
        return !value.is_null().get(really) && really;
    }
    return true;
}

bool readString(Value& value, QString& out) {
    std::string_view text;
    if (value.get_string().get(text) || !plainString(text))
        return false;
    out = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return true;
}

bool readText(Value value, std::optional<QString>& out) {
    bool null = false;
    if (!isNull(value, null))
        return false;
    if (null) {
        out.reset();
        return true;
    }
    QString text;
    if (!readString(value, text))
        return false;
    out = std::move(text);
    return true;
}

bool readInteger(Value value, std::optional<qint64>& out) {
    bool null = false;
    if (!isNull(value, null))
        return false;
    if (null) {
        out.reset();
        return true;
    }
    // Only an integer written as one (no fraction, no exponent) that the general
    // reader keeps exactly.
    if (!exactInteger(value.raw_json_token()))
        return false;
    int64_t number = 0;
    if (value.get_int64().get(number))
        return false;
    out = number;
    return true;
}

bool readBool(Value value, std::optional<bool>& out) {
    bool null = false;
    if (!isNull(value, null))
        return false;
    if (null) {
        out.reset();
        return true;
    }
    bool flag = false;
    if (value.get_bool().get(flag))
        return false;
    out = flag;
    return true;
}

// Checks a value this reader does not keep as the general reader would read it.
bool skip(Value value, int depth) {
    if (depth > kDeepest)
        return false;
    simdjson::ondemand::json_type type;
    if (value.type().get(type))
        return false;
    switch (type) {
        case simdjson::ondemand::json_type::object: {
            simdjson::ondemand::object object;
            if (value.get_object().get(object))
                return false;
            for (auto field : object) {
                std::string_view key;
                Value inner;
                if (field.unescaped_key().get(key) || !plainString(key) ||
                    field.value().get(inner) || !skip(inner, depth + 1))
                    return false;
            }
            return true;
        }
        case simdjson::ondemand::json_type::array: {
            simdjson::ondemand::array array;
            if (value.get_array().get(array))
                return false;
            for (auto element : array) {
                Value inner;
                if (element.get(inner) || !skip(inner, depth + 1))
                    return false;
            }
            return true;
        }
        case simdjson::ondemand::json_type::number: {
            const std::string_view token = value.raw_json_token();
            double number = 0;
            return !value.get_double().get(number) && readsAsDouble(token, number);
        }
        case simdjson::ondemand::json_type::string: {
            std::string_view text;
            return !value.get_string().get(text) && plainString(text);
        }
        case simdjson::ondemand::json_type::boolean: {
            bool flag = false;
            return !value.get_bool().get(flag);
        }
        case simdjson::ondemand::json_type::null: {
            bool null = false;
            return !value.is_null().get(null) && null;
        }
    }
    return false;
}

struct ListReaders {
    NestedRecords<User> users;
    NestedRecords<Category> categories;
};

bool readField(Value value, Field field, Dictionary& word, ListReaders& nested) {
    switch (field) {
        case Field::id:
            return readInteger(value, word.id);
        case Field::createdAt:
            return readText(value, word.createdAt);
        case Field::updatedAt:
            return readText(value, word.updatedAt);
        case Field::user:
            return nested.users.read(value, word.user);
        case Field::category:
            return nested.categories.read(value, word.category);
        case Field::name:
            return readText(value, word.name);
        case Field::description:
            return readText(value, word.description);
        case Field::isVisible:
            return readBool(value, word.isVisible);
        case Field::databaseId:
            return readInteger(value, word.databaseId);
        case Field::other:
            return skip(value, 2);
    }
    return false;
}

bool readWord(Value value, ListReaders& nested, Dictionary& word) {
    simdjson::ondemand::object object;
    if (value.get_object().get(object))
        return false;
    unsigned seen = 0;
    for (auto entry : object) {
        std::string_view key;
        Value inner;
        if (entry.unescaped_key().get(key) || !plainString(key) || entry.value().get(inner))
            return false;
        const Field field = fieldOf(QByteArrayView(key.data(), qsizetype(key.size())));
        if (field != Field::other) {
            // A repeated key is left to the general reader's rule.
            const unsigned bit = 1u << unsigned(field);
            if (seen & bit)
                return false;
            seen |= bit;
        }
        if (!readField(inner, field, word, nested))
            return false;
    }
    return true;
}

std::optional<QList<Dictionary>> readList(simdjson::padded_string_view text) {
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    simdjson::ondemand::array array;
    if (parser.iterate(text).get(document) || document.get_array().get(array))
        return std::nullopt;
    QList<Dictionary> words;
    ListReaders nested;
    for (auto element : array) {
        Value value;
        Dictionary word;
        if (element.get(value) || !readWord(value, nested, word))
            return std::nullopt;
        words.append(std::move(word));
    }
    // Nothing may follow the list: past the end there is no location left.
    const char* after = nullptr;
    if (!document.current_location().get(after))
        return std::nullopt;
    return words;
}

}  // namespace

std::optional<QList<Dictionary>> Dictionary::readPlainList(const QByteArray& text) {
    // The reader looks up to SIMDJSON_PADDING bytes past the end: read in place when
    // the text was given the room, else from a copy that has it.
    std::unique_ptr<simdjson::padded_string> copy;
    simdjson::padded_string_view view;
    if (text.capacity() - text.size() >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        view = simdjson::padded_string_view(text.constData(), std::size_t(text.size()),
                                            std::size_t(text.capacity()));
    } else {
        copy =
            std::make_unique<simdjson::padded_string>(text.constData(), std::size_t(text.size()));
        view = simdjson::padded_string_view(*copy);
    }
    return readList(view);
}
