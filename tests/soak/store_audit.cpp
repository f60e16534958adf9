/*
 * Audits the store by running the kolora-store tool as a child process and reading its exit codes
 * and text output. run() lists the boxes, checks each listed one, then adds what
 * checkSuggestions() finds, so one list carries both kinds of problem. checkSuggestions() dumps
 * the kept proposals and, for those that add or edit a word, dumps the box of that word's category
 * and compares the two. A failed command becomes an entry in the list instead of ending the audit,
 * except that an absent proposals box counts as no problem.
 */
#include "store_audit.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "model/suggestion_labels.h"

namespace {

// The values of a `dump`, one JSON object a line.
QList<QJsonObject> valuesOf(const QString& dump) {
    QList<QJsonObject> values;
    for (const QString& line : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line that is not valid JSON, or has no object under "value", still adds an empty
        // object, so the list keeps one entry for each non-empty line.
        values.append(QJsonDocument::fromJson(line.toUtf8()).object().value("value").toObject());
    }
    return values;
}

}  // namespace

StoreAudit::ToolRun StoreAudit::tool(const QStringList& arguments) const {
    QProcess process;
    process.start(QStringLiteral(KOLORA_STORE_TOOL),
                  QStringList{"--home", home_, "--key-file", keyFile_} + arguments);
    ToolRun run;
    // Also false when the tool could not be started. run.exitCode then keeps its initial -1, which
    // callers treat as a failure like any nonzero code.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("kolora-store did not finish");
        return run;
    }
    // A crashed tool has no meaningful exit code, so it is reported as -1 too.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList StoreAudit::run(int* boxes) const {
    QStringList problems;
    const ToolRun list = tool({"boxes"});
    if (list.exitCode != 0) {
        problems << QStringLiteral("kolora-store boxes: exit %1\n%2%3")
                        .arg(list.exitCode)
                        .arg(list.out, list.err);
    }
    int checked = 0;
    for (const QString& line : list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString box = line.section(QLatin1Char('\t'), 0, 0);
        const ToolRun check = tool({"check", box});
        ++checked;
        if (check.exitCode != 0) {
            problems << QStringLiteral("kolora-store check %1: exit %2\n%3%4")
                            .arg(box)
                            .arg(check.exitCode)
                            .arg(check.out, check.err);
        }
    }
    if (boxes != nullptr) {
        *boxes = checked;
    }
    return problems + checkSuggestions();
}

QStringList StoreAudit::checkSuggestions() const {
    const ToolRun kept = tool({"dump", "dictionary_suggestion"});
    if (kept.exitCode != 0) {
        // No proposal was ever kept: the box does not exist yet.
        return kept.err.contains(QLatin1String("no such box")) || kept.exitCode == 3
                   ? QStringList()
                   : QStringList{QStringLiteral("dump of the kept proposals failed: ") + kept.err};
    }
    QStringList problems;
    for (const QJsonObject& s : valuesOf(kept.out)) {
        const QString action = s.value("action_type").toString();
        if (action != suggestionActionType[SuggestionActionKey::add] &&
            action != suggestionActionType[SuggestionActionKey::edit]) {
            continue;
        }
        // The id may be a JSON number or a string: 7 and "7" both give the box name "7".
        const QString categoryId =
            s.value("category").toObject().value("id").toVariant().toString();
        const qint64 wordNumber = s.value("dictionaryDatabaseId").toVariant().toLongLong();
        const ToolRun words = tool({"dump", categoryId});
        const QString about = QStringLiteral("kept proposal \"%1\" (%2) of word %3 in box %4")
                                  .arg(s.value("name").toString(), action)
                                  .arg(wordNumber)
                                  .arg(categoryId);
        if (words.exitCode != 0) {
            problems << about + QStringLiteral(": its box cannot be read: ") + words.err;
            continue;
        }
        bool found = false;
        for (const QJsonObject& word : valuesOf(words.out)) {
            if (word.value("databaseId").toVariant().toLongLong() != wordNumber) {
                continue;
            }
            // The loop goes on after a match, so if several words carry the number each of them is
            // compared.
            found = true;
            if (word.value("name") != s.value("name") ||
                word.value("description") != s.value("description")) {
                problems << about + QStringLiteral(": the box holds \"%1\" / \"%2\"")
                                        .arg(word.value("name").toString(),
                                             word.value("description").toString().left(80));
            }
        }
        if (!found) {
            problems << about + QStringLiteral(": no such word in the box");
        }
    }
    return problems;
}
