/*
 * Draws the next user action, its driver command and the wait after it from one seeded generator.
 * The kind is weighed by a roll of 1 to 100, and the details of the command come from further
 * draws. Since they all advance the same generator, adding, dropping or reordering a draw changes
 * what a given seed produces from there on.
 */
#include "monkey.h"

#include <array>

namespace {

// Words and pieces a user of the dictionary types: Persian with its own and
// Arabic letters, zero-width non-joiners, Latin, digits of three scripts.
const std::array<QString, 14> kPieces = {
    QStringLiteral("سکته"),          QStringLiteral("قلب"),      QStringLiteral("كلیه"),
    QStringLiteral("می‌شود"), QStringLiteral("فشار خون"), QStringLiteral("آنژین صدری"),
    QStringLiteral("heart"),         QStringLiteral("ECG"),      QStringLiteral("0912"),
    QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹"),   QStringLiteral("١٢٣"),      QStringLiteral("  "),
    QStringLiteral("<b>'\";--</b>"), QStringLiteral("ـــ"),
};

const std::array<const char*, 12> kKeys = {
    "Esc",   "Return", "Tab",   "Shift+Tab", "Down",   "Up",
    "Space", "Left",   "Right", "Backspace", "Ctrl+A", "Ctrl+D",
};

}  // namespace

// Both ends are included and low must not exceed high, which is why next() checks for controls and
// fields before it draws an index up to their count minus one.
int Monkey::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool Monkey::chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

QString Monkey::someText() {
    QString text;
    // One text in twenty may run to 60 pieces, the others to 3 at most.
    const int pieces = between(1, chance(0.05) ? 60 : 3);
    for (int i = 0; i < pieces; ++i) {
        if (!text.isEmpty() && chance(0.5)) {
            text += QLatin1Char(' ');
        }
        text += kPieces[between(0, static_cast<int>(kPieces.size()) - 1)];
    }
    return text;
}

Monkey::Action Monkey::next(int controls, const QList<int>& fields) {
    Action action;
    action.pauseMs = between(30, 300);
    const int roll = between(1, 100);
    // A roll whose branch has nothing to act on falls to the next one that fits: with no controls
    // and no fields, a roll of 30 passes tap and type and becomes a key press.
    if (roll <= 55 && controls > 0) {
        action.kind = Kind::tap;
        action.command = {{"cmd", "click"}, {"control", between(0, controls - 1)}};
    } else if (roll <= 70 && !fields.isEmpty()) {
        action.kind = Kind::type;
        action.command = {{"cmd", "type"},
                          {"control", fields[between(0, static_cast<int>(fields.size()) - 1)]},
                          {"text", someText()},
                          {"clear", chance(0.6)}};
    } else if (roll <= 82) {
        action.kind = Kind::key;
        action.command = {{"cmd", "key"},
                          {"key", kKeys[between(0, static_cast<int>(kKeys.size()) - 1)]}};
    } else if (roll <= 87) {
        action.kind = Kind::back;
        action.command = {{"cmd", "back"}};
    } else if (roll <= 96) {
        // Seven scrolls in ten get a negative delta, -120 to -720; the others get 120 to 360.
        action.kind = Kind::scroll;
        action.command = {{"cmd", "scroll"},
                          {"pick", between(0, 7)},
                          {"delta", chance(0.7) ? -120 * between(1, 6) : 120 * between(1, 3)}};
    } else {
        action.kind = Kind::pause;
        action.pauseMs = between(300, 2500);
    }
    return action;
}
