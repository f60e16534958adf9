/*
 * Turns date-time texts into microseconds since the epoch and back, and uses that to decide
 * whether a stored category is stale. QDateTime only resolves milliseconds, so parse and format
 * carry the finer digits separately as integers. isOutOfDate parses both texts and compares the
 * numbers, which lets texts in different zones be compared.
 */
#include "utils/category_moments.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <chrono>

namespace CategoryMoments {

std::optional<qint64> parse(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?)"
        R"(\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Missing time parts count as 0, so a date alone means midnight in its zone.
    const int hours = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minutes = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int seconds = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    const QTime time(hours, minutes, seconds);
    // The pattern checks only digit counts; 2023-02-30 or 25:00 gets through it and is rejected
    // here.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // Padding then cutting to six digits scales the fraction to microseconds: "5" becomes 500000,
    // "1234567" becomes 123456, and no fraction becomes 0.
    const QString fraction = (m.captured(7) + QStringLiteral("000000")).left(6);
    const qint64 micros = fraction.toLongLong();

    const QString zone = m.captured(8);
    QDateTime moment;
    if (zone.isEmpty()) {
        moment = QDateTime(date, time, Qt::LocalTime);
        // A local time skipped by a daylight-saving change does not exist.
        if (!moment.isValid() || moment.time() != time) {
            return std::nullopt;
        }
    } else if (zone.compare(QStringLiteral("Z"), Qt::CaseInsensitive) == 0) {
        moment = QDateTime(date, time, Qt::UTC);
    } else {
        // Dropping the sign and colon gives "+03:30" and "+0330" the same digits, 0330; "+03" has
        // no minutes and gets 0.
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int offsetHours = digits.left(2).toInt();
        const int offsetMinutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        moment = QDateTime(date, time, Qt::OffsetFromUTC,
                           sign * (offsetHours * 3600 + offsetMinutes * 60));
    }
    if (!moment.isValid()) {
        return std::nullopt;
    }
    // The moment was built from whole seconds, so adding the fraction here does not count it
    // twice.
    return moment.toMSecsSinceEpoch() * 1000 + micros;
}

QString format(qint64 microsSinceEpoch) {
    // Rounds down for negative values too, keeping the remainder within 0 to 999: -1 gives millis
    // -1 and micros 999, where plain division would give 0 and -1.
    const qint64 millis =
        microsSinceEpoch >= 0 ? microsSinceEpoch / 1000 : (microsSinceEpoch - 999) / 1000;
    const int micros = static_cast<int>(microsSinceEpoch - millis * 1000);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
    QString text = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (micros != 0) {
        // Zero-padded to three places, so 7 is appended as "007" and reads as microseconds after
        // the milliseconds.
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    }
    return text;
}

qint64 nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

bool isOutOfDate(const std::optional<QString>& savedInDatabaseAt,
                 const std::optional<QString>& contentUpdatedAt) {
    const std::optional<qint64> saved =
        savedInDatabaseAt ? parse(*savedInDatabaseAt) : std::nullopt;
    const std::optional<qint64> changed =
        contentUpdatedAt ? parse(*contentUpdatedAt) : std::nullopt;
    if (!saved || !changed) {
        return true;
    }
    // Equal moments count as up to date.
    return *saved < *changed;
}

}  // namespace CategoryMoments
