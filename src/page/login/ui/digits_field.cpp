/*
 * Turns whatever is entered into ASCII digits instead of refusing it, and styles the line edit
 * that uses this validator.
 */
#include "page/login/ui/digits_field.h"

#include "app/theme.h"
#include "utils/digits.h"

QValidator::State DigitsValidator::validate(QString& input, int& pos) const {
    const QString ascii = Utils::toAsciiDigits(input);
    QString digits;
    digits.reserve(ascii.size());
    int newPos = 0;
    for (int i = 0; i < ascii.size(); ++i) {
        // isDigit() also accepts digits of other scripts, hence the limit to ASCII.
        if (ascii.at(i).isDigit() && ascii.at(i).unicode() < 128) {
            digits.append(ascii.at(i));
            // The cursor moves to the number of digits kept before it: "1a2" with the cursor at 3
            // becomes "12" with the cursor at 2.
            if (i < pos) {
                ++newPos;
            }
        }
    }
    input = digits;
    pos = newPos;
    return Acceptable;
}

DigitsField::DigitsField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new DigitsValidator(this));
    setAlignment(Qt::AlignCenter);
    setFont(Theme::font(Theme::kIranSans, 16));
    setFixedHeight(kHeight);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #B8B8B8;"
                                 " border-radius: %1px; padding: 0 16px; color: #333333; }"
                                 "QLineEdit:focus { border-color: #44CBAA; }")
                      .arg(kHeight / 2));
}

// Both branches meet at 700, where three quarters is 525.
int DigitsField::widthFor(int windowWidth) {
    return windowWidth > 700 ? 525 : static_cast<int>(0.75 * windowWidth);
}
