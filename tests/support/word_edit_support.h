#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "model/category.h"
#include "model/dictionary.h"
#include "model/dictionary_suggestion.h"
#include "support/ui_actions.h"
#include "support/ui_harness.h"

class AlertDialogSimple;

// What the word screen tests share: one harness (one development service),
// a signed-in case with a downloaded category, and small waits.
UiHarness& wordHarness();

// The seeded user whose comments the tests look at: "سارا احمدی".
inline const QString kOwnPhone = QStringLiteral("09121111111");
// A category with commented words, and the word with one comment of the
// signed-in user and one of another user.
inline const QString kCardiology = QStringLiteral("قلب و عروق");
inline const QString kInfectious = QStringLiteral("بیماری‌های عفونی");
inline const QString kHypertension = QStringLiteral("فشار خون بالا");

// Begins a case signed in as `phone`, with the service's categories stored.
void beginSignedInCase(const QString& phone = kOwnPhone, bool toursSeen = true);
void endWordCase();
// Waits until only the plain page under the tested screens is left.
bool backToBase();

// A stored category by title, and its words fetched from the service and
// stored (each with its local number), in store order.
Category storedCategory(const QString& title);
QList<Dictionary> downloadWords(const Category& category);
// The stored word of the category with that name.
std::optional<Dictionary> storedWord(const Category& category, const QString& name);
QList<Dictionary> storedWords(const Category& category);
QList<DictionarySuggestion> keptSuggestions();
// Writes a comment of the signed-in user on the word at the service.
bool postComment(const Dictionary& word, const QString& text);

// Pushes page over a plain page; the result it closes with lands in *result
// (an invalid QVariant when it closed without one).
struct Opened {
    std::shared_ptr<std::optional<QVariant>> result = std::make_shared<std::optional<QVariant>>();
    bool closed() const { return result->has_value(); }
};
Opened openForResult(QWidget* page);

AlertDialogSimple* showingDialog();
bool pressDialogButton(const QString& text);
bool toastIsWarning();
// Calls the service received on paths starting with prefix.
int requestsTo(const QString& prefix);
