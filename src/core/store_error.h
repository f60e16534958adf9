#pragma once

#include <QString>
#include <stdexcept>

// Failure of a local store operation: which box (when known) and what went wrong.
class StoreError : public std::runtime_error {
  public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    StoreError(const QString& box, const QString& message)
        : std::runtime_error(QStringLiteral("box \"%1\": %2").arg(box, message).toStdString()),
          box_(box),
          message_(QStringLiteral("box \"%1\": %2").arg(box, message)) {}

    const QString& box() const { return box_; }
    const QString& message() const { return message_; }

  private:
    QString box_;
    QString message_;
};
