#pragma once

#include <QLineEdit>
#include <QValidator>

// Accepts digits only. Persian and Arabic-Indic digits, as a Persian keyboard
// types them, become ASCII digits at once; anything else typed or pasted is
// dropped.
class DigitsValidator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The white field with rounded ends of the sign-in screens: centred digits.
class DigitsField : public QLineEdit {
    Q_OBJECT
  public:
    static constexpr int kHeight = 48;

    explicit DigitsField(QWidget* parent = nullptr);

    // 525 on a window wider than 700, else three quarters of its width.
    static int widthFor(int windowWidth);
};
