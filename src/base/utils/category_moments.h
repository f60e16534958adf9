#pragma once

#include <QString>
#include <optional>

// Moments of a category: the service's content_updated_at and the local
// savedInDatabaseAt, compared to the microsecond.
namespace CategoryMoments {

// Microseconds since the epoch (UTC) of a date-time text: "YYYY-MM-DD",
// then optionally "T" or a space and "HH:MM", ":SS" and a fraction of up to
// six digits (more are cut), then optionally "Z" or an offset "±HH:MM" /
// "±HHMM". Without a zone the text is local time. Nothing when the text is
// not such a date-time or names a moment that does not exist.
std::optional<qint64> parse(const QString& text);

// A moment written as local time "YYYY-MM-DD HH:MM:SS.mmm", with three more
// digits when the microseconds are not 0; parse() reads it back.
QString format(qint64 microsSinceEpoch);

// Now, to the microsecond.
qint64 nowMicros();

// Whether a stored category is out of date: saved strictly before the
// content changed. A moment that is absent or cannot be read counts as out
// of date, so that the user can always download again.
bool isOutOfDate(const std::optional<QString>& savedInDatabaseAt,
                 const std::optional<QString>& contentUpdatedAt);

}  // namespace CategoryMoments
