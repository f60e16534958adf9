/*
 * Exports the words stored in the local boxes as JSON or CSV. The words are first gathered into
 * memory, grouped by category, and one of two writers then streams the groups to the output. Both
 * writers take the same list, so they agree on order and content, except that a category without
 * words shows up only in the JSON.
 */
#include "word_export.h"

#include <QFileInfo>

#include "csv_writer.h"
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "exit_codes.h"
#include "model/json/json_value.h"
#include "store_commands.h"
#include "tool_error.h"

namespace {

struct CategoryWords {
    Category category;
    QList<Dictionary> words;
};

bool hasBoxFile(const QString& boxName) {
    return QFileInfo(Boxes::store().boxFilePath(boxName)).isFile();
}

// What DictionaryDatabase::getAllDictionaries gives, kept by category. The boxes are opened
// only when they exist, so that exporting never leaves empty boxes behind for categories whose
// words were never downloaded.
QList<CategoryWords> downloadedWords() {
    QList<CategoryWords> all;
    const CategoryDatabase categories;
    // This check has to come before getAll, which reads the box; without the file the export is
    // simply empty.
    if (!hasBoxFile(categories.boxName())) {
        return all;
    }
    for (const Category& category : categories.getAll()) {
        // The id is tested first because the box name is built from it, and dereferencing an empty
        // optional is undefined.
        if (!category.id || !hasBoxFile(DictionaryDatabase::boxNameFor(*category.id))) {
            continue;
        }
        all.append(CategoryWords{category, DictionaryDatabase(*category.id).getAll()});
    }
    return all;
}

// A missing id becomes an empty cell, which keeps it distinct from a real 0.
QString optionalNumber(const std::optional<qint64>& n) {
    return n ? QString::number(*n) : QString();
}

void writeJson(const QList<CategoryWords>& all, QTextStream& out) {
    out << '[';
    bool first = true;
    for (const CategoryWords& group : all) {
        JsonArray words;
        for (const Dictionary& word : group.words) {
            words.append(word.toJson());
        }
        const JsonObject object{
            {QStringLiteral("category"), group.category.toJson()},
            {QStringLiteral("words"), std::move(words)},
        };
        // The separator goes before each object, so no comma trails the last one. No groups give
        // [] on one line; otherwise each object has its own line.
        out << (first ? "\n" : ",\n") << object.serialize();
        first = false;
    }
    out << (first ? "]\n" : "\n]\n");
}

void writeCsv(const QList<CategoryWords>& all, QTextStream& out) {
    // One flag per column, in the order of the header and the rows below: the two ids are not
    // text. Adding or moving a column means changing all three lists together.
    const QList<bool> isText{false, true, false, true, true};
    // The byte order mark only counts as one at the very start of the output.
    out << QChar(0xFEFF);
    out << csvRecord(
        {QStringLiteral("category_id"), QStringLiteral("category_title"), QStringLiteral("word_id"),
         QStringLiteral("name"), QStringLiteral("description")},
        isText);
    for (const CategoryWords& group : all) {
        for (const Dictionary& word : group.words) {
            out << csvRecord({optionalNumber(group.category.id),
                              group.category.title.value_or(QString()), optionalNumber(word.id),
                              word.name.value_or(QString()), word.description.value_or(QString())},
                             isText);
        }
    }
}

}  // namespace

int exportWords(const StoreContext& context, const QString& format, QTextStream& out) {
    // Throwing here, before any writer runs, leaves the output untouched.
    if (!QFileInfo(context.home).isDir()) {
        throw ToolError(ExitCode::kFailure, QStringLiteral("no store home %1").arg(context.home));
    }
    const QList<CategoryWords> all = downloadedWords();
    if (format == QLatin1String("csv")) {
        writeCsv(all, out);
    } else {
        // Any format other than exactly csv ends up as JSON.
        writeJson(all, out);
    }
    return ExitCode::kOk;
}
