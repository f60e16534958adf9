/*
 * Ties each stored record type to its type id, its name and two functions, one that writes a
 * record as JSON and one that imports lines. kindOf instantiates jsonOf and importAs for a C++
 * type and puts their addresses in kKinds, so callers can handle a record type chosen at run time
 * through plain function pointers. The lookups scan that table and hand out pointers into it. A
 * line that fails to parse leaves through badLine as a ToolError.
 */
#include "record_kinds.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <array>

#include "database/abstract/base_database.h"
#include "database/layouts/record_layouts.h"
#include "database/layouts/stored_record.h"
#include "exit_codes.h"
#include "model/app_config.h"
#include "model/category.h"
#include "model/comment.h"
#include "model/dictionary.h"
#include "model/dictionary_suggestion.h"
#include "model/download_intent.h"
#include "model/inbox_message.h"
#include "model/json/json_read_error.h"
#include "model/settings.h"
#include "model/user.h"
#include "model/word_mark.h"
#include "tool_error.h"

namespace {

[[noreturn]] void badLine(const InputLine& line, const QString& why) {
    throw ToolError(ExitCode::kBadInput,
                    QStringLiteral("line %1: %2; nothing was stored").arg(line.number).arg(why));
}

template <class T>
T parseLine(const InputLine& line, const char* typeName) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line.text, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser counts from 0 and the message from 1: an error at offset 0 is reported at
        // character 1.
        badLine(line, QStringLiteral("not JSON (%1 at character %2)")
                          .arg(error.errorString())
                          .arg(error.offset + 1));
    }
    if (!doc.isObject()) {
        badLine(line, QStringLiteral("not a JSON object"));
    }
    try {
        return T::fromJson(doc.object());
    } catch (const JsonReadError& e) {
        badLine(line, QStringLiteral("not a %1 record: %2")
                          .arg(QLatin1String(typeName), QString::fromStdString(e.what())));
    }
}

template <class T>
JsonValue jsonOf(const box_store::BoxRecord& record) {
    // The cast is unchecked, so the record must really hold a T. value_json.cpp ensures this by
    // looking the kind up from the record's own type id.
    return static_cast<const StoredRecord<T>&>(record).value.toJson();
}

// Name is a template parameter because the importLines signature has no place to pass it.
template <class T, const char* Name>
qsizetype importAs(const QString& boxName, std::span<const InputLine> lines) {
    QList<T> records;
    records.reserve(static_cast<qsizetype>(lines.size()));
    for (const InputLine& line : lines) {
        records.append(parseLine<T>(line, Name));
    }
    // Input without records returns 0 and does not touch the database.
    if (!records.isEmpty()) {
        BaseDatabase<T>(boxName).addAll(records);
    }
    return records.size();
}

// Named arrays, because a string literal cannot be a template argument for a const char*
// parameter.
constexpr char kUser[] = "User";
constexpr char kInboxMessage[] = "InboxMessage";
constexpr char kDictionarySuggestion[] = "DictionarySuggestion";
constexpr char kDictionary[] = "Dictionary";
constexpr char kComment[] = "Comment";
constexpr char kCategory[] = "Category";
constexpr char kSettings[] = "Settings";
constexpr char kAppConfig[] = "AppConfig";
constexpr char kDownloadIntent[] = "DownloadIntent";
constexpr char kWordMark[] = "WordMark";

template <class T, const char* Name>
constexpr RecordKind kindOf(int typeId) {
    return RecordKind{typeId, Name, &jsonOf<T>, &importAs<T, Name>};
}

// Keep the size in step with the rows. An extra row does not compile, but a missing one leaves an
// entry with null name and function pointers, which the name lookup would then use.
const std::array<RecordKind, 10> kKinds{
    kindOf<User, kUser>(RecordTypeId::kUser),
    kindOf<InboxMessage, kInboxMessage>(RecordTypeId::kInboxMessage),
    kindOf<DictionarySuggestion, kDictionarySuggestion>(RecordTypeId::kDictionarySuggestion),
    kindOf<Dictionary, kDictionary>(RecordTypeId::kDictionary),
    kindOf<Comment, kComment>(RecordTypeId::kComment),
    kindOf<Category, kCategory>(RecordTypeId::kCategory),
    kindOf<Settings, kSettings>(RecordTypeId::kSettings),
    kindOf<AppConfig, kAppConfig>(RecordTypeId::kAppConfig),
    kindOf<DownloadIntent, kDownloadIntent>(RecordTypeId::kDownloadIntent),
    kindOf<WordMark, kWordMark>(RecordTypeId::kWordMark),
};

}  // namespace

std::span<const RecordKind> recordKinds() {
    return kKinds;
}

const RecordKind* recordKindById(int typeId) {
    for (const RecordKind& kind : kKinds) {
        if (kind.typeId == typeId) {
            return &kind;
        }
    }
    return nullptr;
}

const RecordKind* recordKindByName(const QString& name) {
    for (const RecordKind& kind : kKinds) {
        if (name.compare(QLatin1String(kind.name), Qt::CaseInsensitive) == 0) {
            return &kind;
        }
    }
    return nullptr;
}

QString recordKindNames() {
    QStringList names;
    for (const RecordKind& kind : kKinds) {
        names.append(QLatin1String(kind.name));
    }
    return names.join(QStringLiteral(", "));
}
