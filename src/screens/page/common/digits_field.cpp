/*
 * Cleans a number while it is edited: the line edit hands its text and cursor to the validator,
 * which rewrites both in place. Each kept character remembers its index in the given text, so the
 * cursor can be found again after others are dropped. The order matters: filtering comes first,
 * then the country code, then the cursor, and the length limit last, on what is left.
 */
#include "page/common/digits_field.h"

#include <algorithm>
#include <vector>

#include "shell/theme.h"
#include "utils/digits.h"
#include "widget/focus_mark.h"

namespace {

// One character kept, with where it stood in the text as given.
struct Kept {
    QChar c;
    int from;
};

bool startsWith(const std::vector<Kept>& kept, const char* prefix) {
    const size_t n = qstrlen(prefix);
    if (kept.size() < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (kept[i].c != QLatin1Char(prefix[i])) {
            return false;
        }
    }
    return true;
}

// The country code of Iran written before a number, as the national 0.
void nationalPrefix(std::vector<Kept>& kept) {
    for (const char* code : {"+98", "0098"}) {
        if (startsWith(kept, code)) {
            const size_t n = qstrlen(code);
            // The 0 takes the index of the code's last character, so a cursor behind the code ends
            // up behind the 0. "+98912" becomes "0912" with indexes 2 to 5: a cursor at 6 moves to
            // 4, one at 3 moves to 1.
            const int from = kept[n - 1].from;
            kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(n));
            kept.insert(kept.begin(), Kept{QLatin1Char('0'), from});
            return;
        }
    }
}

}  // namespace

DigitsValidator::DigitsValidator(QObject* parent) : QValidator(parent) {}

DigitsValidator::DigitsValidator(Kind kind, QObject* parent) : QValidator(parent), kind_(kind) {}

QValidator::State DigitsValidator::validate(QString& input, int& pos) const {
    const bool phoneNumber = kind_ == Kind::phoneNumber;
    // The indexes stored below are compared with a cursor in input, so the conversion has to give
    // one character for each one it gets.
    const QString ascii = Utils::toAsciiDigits(input);
    std::vector<Kept> kept;
    kept.reserve(static_cast<size_t>(ascii.size()));
    for (int i = 0; i < ascii.size(); ++i) {
        const QChar c = ascii.at(i);
        const bool digit = c.unicode() >= '0' && c.unicode() <= '9';
        // A plus counts only in front of a mobile number's first digit.
        const bool plus = phoneNumber && c == QLatin1Char('+') && kept.empty();
        if (digit || plus) {
            kept.push_back({c, i});
        }
    }
    // Invalid is never returned: unwanted characters are removed instead of the whole edit being
    // refused.
    State state = Acceptable;
    if (phoneNumber) {
        nationalPrefix(kept);
        if (!kept.empty() && kept.front().c == QLatin1Char('+')) {
            // "+" or "+9" as typed on the way to "+98": kept for now.
            const bool onTheWay = kept.size() == 1 || (kept.size() == 2 && kept[1].c == '9');
            if (onTheWay) {
                // The line edit lets such text stand but does not count it as acceptable input, so
                // Enter does not emit returnPressed yet.
                state = Intermediate;
            } else {
                // Any other plus is dropped and its digits stay: "+44" becomes "44".
                kept.erase(kept.begin());
            }
        }
    }
    // The new cursor is the number of kept characters that stood before the old one: in "12-34" a
    // cursor at 3 moves to 2.
    int newPos = static_cast<int>(
        std::count_if(kept.begin(), kept.end(), [pos](const Kept& k) { return k.from < pos; }));
    if (limit_ > 0 && static_cast<int>(kept.size()) > limit_) {
        // What was just put in ends at the cursor: its tail goes first.
        int excess = static_cast<int>(kept.size()) - limit_;
        // With a limit of 5, pasting "999" into the middle of "1234" gives "1299934" and a cursor
        // at 5. The excess of 2 is cut just before the cursor, leaving "12934" and a cursor at 3.
        const int before = std::min(excess, newPos);
        kept.erase(kept.begin() + (newPos - before), kept.begin() + newPos);
        newPos -= before;
        excess -= before;
        // If fewer characters than the excess stood before the cursor, the rest comes off the end.
        kept.resize(kept.size() - static_cast<size_t>(excess));
        newPos = std::min(newPos, static_cast<int>(kept.size()));
    }
    QString result;
    result.reserve(static_cast<qsizetype>(kept.size()));
    for (const Kept& k : kept) {
        result.append(k.c);
    }
    input = result;
    pos = newPos;
    return state;
}

DigitsField::DigitsField(QWidget* parent) : DigitsField(Kind::digits, parent) {}

DigitsField::DigitsField(Kind kind, QWidget* parent)
    : QLineEdit(parent), validator_(new DigitsValidator(kind, this)) {
    setValidator(validator_);
    setAlignment(Qt::AlignCenter);
    setFont(Theme::font(Theme::kIranSans, 16));
    setFixedHeight(kHeight);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #B8B8B8;"
                                 " border-radius: %1px; padding: 0 16px; color: #333333; }"
                                 "QLineEdit:focus { border: 2px solid %2; }")
                      .arg(kHeight / 2)
                      .arg(FocusMark::onLight().name()));
}

void DigitsField::setDigitLimit(int limit) {
    validator_->setLimit(limit);
    // Text already in the field is held to the new limit too.
    QString text = this->text();
    // With the cursor at the end the excess comes off the end: a limit of 4 turns "123456" into
    // "1234". setText runs only on a difference, since it would move the user's cursor.
    int pos = static_cast<int>(text.size());
    validator_->validate(text, pos);
    if (text != this->text()) {
        setText(text);
    }
}

int DigitsField::widthFor(int windowWidth) {
    // Both rules give 525 at a width of 700, so the field does not jump in size there.
    return windowWidth > 700 ? 525 : static_cast<int>(0.75 * windowWidth);
}
