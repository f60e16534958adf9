#pragma once

#include <QLineEdit>
#include <QValidator>

// Keeps a number as a user pastes or types it, digits only: Persian and
// Arabic-Indic digits become ASCII digits, and whatever else comes with them
// (spaces, dashes, brackets, dots) is dropped. For a mobile number a leading
// country code, +98 or 0098, becomes the 0 of the national form. The length
// limit applies to what is left: characters past it are cut from what was
// just put in, never from what was there before.
class DigitsValidator : public QValidator {
    Q_OBJECT
  public:
    enum class Kind { digits, phoneNumber };

    explicit DigitsValidator(QObject* parent = nullptr);
    DigitsValidator(Kind kind, QObject* parent);

    // At most `limit` digits; 0 for no limit.
    void setLimit(int limit) { limit_ = limit; }
    int limit() const { return limit_; }

    State validate(QString& input, int& pos) const override;

  private:
    Kind kind_ = Kind::digits;
    int limit_ = 0;
};

// The white field with rounded ends of the sign-in screens: centred digits.
class DigitsField : public QLineEdit {
    Q_OBJECT
  public:
    using Kind = DigitsValidator::Kind;
    static constexpr int kHeight = 48;

    explicit DigitsField(QWidget* parent = nullptr);
    DigitsField(Kind kind, QWidget* parent = nullptr);

    // The most digits the field holds (counted after cleaning); 0, the
    // default, for no limit.
    void setDigitLimit(int limit);

    // 525 on a window wider than 700, else three quarters of its width.
    static int widthFor(int windowWidth);

  private:
    DigitsValidator* validator_;
};
