#pragma once

#include <QString>
#include <stdexcept>

// Failure of a local store operation: which box (when known), what went wrong, and what
// kind of failure it is, so that the user can be told what to do about it.
class StoreError : public std::runtime_error {
  public:
    enum class Kind {
        other,
        // Another program (or another store in this process) has the box open.
        locked,
        // The disk (or the user's quota) is full.
        diskFull,
        // The system refuses to let this user read or write the store's files.
        noPermission,
        // A box file cannot be read at all and cannot be moved aside either.
        unreadable,
    };

    explicit StoreError(const QString& message, Kind kind = Kind::other)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}
    StoreError(const QString& box, const QString& message, Kind kind = Kind::other)
        : std::runtime_error(QStringLiteral("box \"%1\": %2").arg(box, message).toStdString()),
          box_(box),
          message_(QStringLiteral("box \"%1\": %2").arg(box, message)),
          kind_(kind) {}

    const QString& box() const { return box_; }
    // Developer detail, in English: for the log, never for the user (see userMessage()).
    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }

  private:
    QString box_;
    QString message_;
    Kind kind_ = Kind::other;
};
