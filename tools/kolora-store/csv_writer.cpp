/*
 * Builds a CSV line by passing each field through csvField and joining the results with commas.
 */
#include "csv_writer.h"

namespace {

bool looksLikeFormula(const QString& field) {
    if (field.isEmpty()) {
        return false;
    }
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    return kFormulaStarts.contains(field.front());
}

QString csvField(QString field, bool isText) {
    // The apostrophe goes in before the quoting check, so it lands inside the quotes: =A1,2 is
    // written as "'=A1,2".
    if (isText && looksLikeFormula(field)) {
        field.prepend(QLatin1Char('\''));
    }
    const bool needsQuotes = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                             field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes) {
        return field;
    }
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

}  // namespace

QString csvRecord(const QStringList& fields, const QList<bool>& isText) {
    QStringList out;
    out.reserve(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // A field with no entry in isText counts as text, so a short list errs towards the
        // apostrophe.
        out.append(csvField(fields[i], isText.value(i, true)));
    }
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}
