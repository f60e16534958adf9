#include <QJsonDocument>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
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
    // By length first: one comparison of bytes at most.
    auto is = [key](QByteArrayView name) {
        return std::memcmp(key.data(), name.data(), std::size_t(name.size())) == 0;
    };
    switch (key.size()) {
        case 2:
            return is("id") ? Field::id : Field::other;
        case 4:
            return is("user") ? Field::user : is("name") ? Field::name : Field::other;
        case 8:
            return is("category") ? Field::category : Field::other;
        case 10:
            if (is("created_at"))
                return Field::createdAt;
            if (is("updated_at"))
                return Field::updatedAt;
            if (is("is_visible"))
                return Field::isVisible;
            return is("databaseId") ? Field::databaseId : Field::other;
        case 11:
            return is("description") ? Field::description : Field::other;
        default:
            return Field::other;
    }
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

// How a run of words separated by commas ended.
enum class RunEnd {
    closed,   // the list's ']' was taken
    reached,  // the next word starts where the run was to stop
    failed,   // not in the plain form, or given up
};

// Where a list read in two pieces is cut, and whether the second piece still counts.
struct Cut {
    const char* at = nullptr;  // where the second piece starts
    // Set once the first piece has failed or gone past `at` without meeting it: the
    // second piece can stop.
    std::atomic<bool> secondUseless{false};
};

// Reads words from the scanner's position: a word, then ',' and a word again, until ']'.
// `until` given (the first piece): stops when the next word after a comma starts exactly at
// the cut; once past the cut without meeting it, says so and reads on to the end alone.
// `watched` given (the second piece): gives up once the cut says the piece is useless.
RunEnd readWords(Json::Scanner& scanner, QList<Dictionary>& words, Cut* until, const Cut* watched) {
    ListReaders nested;
    for (;;) {
        if (watched && watched->secondUseless.load(std::memory_order_relaxed))
            return RunEnd::failed;
        Dictionary word;
        if (!readWord(scanner, nested, word))
            return RunEnd::failed;
        words.append(std::move(word));
        if (!scanner.take(','))
            return scanner.take(']') ? RunEnd::closed : RunEnd::failed;
        if (until) {
            const char* next = scanner.rest().data();
            if (next == until->at)
                return RunEnd::reached;
            if (next > until->at) {
                until->secondUseless = true;
                until = nullptr;
            }
        }
    }
}

// Answers of at least this many bytes are read in two pieces at once.
constexpr qsizetype kTwoPieceBytes = 4 * 1024 * 1024;

// A place near the middle of the list where a word probably starts: a '{' after a '}'
// and a comma. It may as well lie inside a text or a nested list; the reader of the first
// half then never meets it and reads on alone.
const char* likelyWordStart(QByteArrayView text) {
    const char* const end = text.data() + text.size();
    const char* p = text.data() + text.size() / 2;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '}', std::size_t(end - p)));
        if (!p)
            return nullptr;
        const char* q = p + 1;
        while (q < end && Json::Scanner::isWhitespace(*q))
            ++q;
        if (q < end && *q == ',') {
            ++q;
            while (q < end && Json::Scanner::isWhitespace(*q))
                ++q;
            if (q < end && *q == '{')
                return q;
        }
        p = q;
    }
    return nullptr;
}

// The words of both pieces in one list made at its final size. (Reserving room in a list that
// already holds words would copy them all.)
QList<Dictionary> joined(QList<Dictionary>&& first, QList<Dictionary>&& second) {
    QList<Dictionary> all;
    all.reserve(first.size() + second.size());
    all.append(std::move(first));
    all.append(std::move(second));
    return all;
}

}  // namespace

std::optional<QList<Dictionary>> Dictionary::readPlainList(QByteArrayView text) {
    Json::Scanner scanner(text);
    if (!scanner.take('['))
        return std::nullopt;
    QList<Dictionary> words;
    if (scanner.take(']'))
        return scanner.atEnd() ? std::optional(std::move(words)) : std::nullopt;

    // A large list is read in two pieces at once, the second from a likely word start near
    // the middle. The second piece counts only when the first ends exactly there, at a word
    // boundary of the list, so the result is what one reading gives (the pieces only share
    // fewer nested records).
    Cut cut;
    if (text.size() >= kTwoPieceBytes && std::thread::hardware_concurrency() > 1)
        cut.at = likelyWordStart(text);
    QList<Dictionary> secondWords;
    bool secondRead = false;
    std::exception_ptr secondFailure;
    std::thread second;
    if (cut.at) {
        try {
            second = std::thread([&] {
                try {
                    Json::Scanner rest(QByteArrayView(cut.at, text.data() + text.size() - cut.at));
                    secondRead = readWords(rest, secondWords, nullptr, &cut) == RunEnd::closed &&
                                 rest.atEnd();
                } catch (...) {
                    secondFailure = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            cut.at = nullptr;  // no thread to be had: one reading
        }
    }
    RunEnd first = RunEnd::failed;
    try {
        first = readWords(scanner, words, cut.at ? &cut : nullptr, nullptr);
    } catch (...) {
        cut.secondUseless = true;
        if (second.joinable())
            second.join();
        throw;
    }
    if (second.joinable()) {
        if (first != RunEnd::reached)
            cut.secondUseless = true;
        second.join();
    }
    switch (first) {
        case RunEnd::failed:
            return std::nullopt;
        case RunEnd::closed:  // one reading (or the cut was no word boundary)
            if (!scanner.atEnd())
                return std::nullopt;
            return words;
        case RunEnd::reached:
            if (secondFailure)
                std::rethrow_exception(secondFailure);
            if (!secondRead)
                return std::nullopt;
            return joined(std::move(words), std::move(secondWords));
    }
    return std::nullopt;
}
