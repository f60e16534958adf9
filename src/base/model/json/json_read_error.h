#pragma once

#include <QString>
#include <stdexcept>

// A JSON value of the wrong type (or a required key missing) while reading a record.
// `path` names the offending key, dotted through nested records ("parent.parent.id");
// array elements appear as "results[3]".
class JsonReadError : public std::runtime_error {
  public:
    JsonReadError(const QString& path, const QString& reason)
        : std::runtime_error(QStringLiteral("JSON key \"%1\": %2").arg(path, reason).toStdString()),
          path_(path),
          reason_(reason) {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

    // The same failure seen from one level further out: `outer` is prefixed to the path.
    JsonReadError nestedIn(const QString& outer) const {
        const bool index = path_.startsWith(QLatin1Char('['));
        return JsonReadError(index ? outer + path_ : outer + QLatin1Char('.') + path_, reason_);
    }

  private:
    QString path_;
    QString reason_;
};
