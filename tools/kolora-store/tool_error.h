#pragma once

#include <QString>
#include <stdexcept>

// A failure that ends a kolora-store command with its message and exit code.
class ToolError : public std::runtime_error {
  public:
    ToolError(int exitCode, const QString& message)
        : std::runtime_error(message.toStdString()), exitCode_(exitCode), message_(message) {}

    int exitCode() const { return exitCode_; }
    const QString& message() const { return message_; }

  private:
    int exitCode_;
    QString message_;
};
