#pragma once

// What the input tests share: a signed-in case with the data the screens
// show, the screens opened as a user reaches them, and the keyboard and
// mouse as a user works them.

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "model/category.h"
#include "model/dictionary.h"
#include "shell/navigator.h"
#include "support/ui_harness.h"

class QWidget;

// The harness of the running test (set once by initTestCase).
UiHarness& harness();
void setHarness(UiHarness& app);

// Begins a case with a user of its own signed in and a plain page at the
// bottom of the stack (the navigator never pops its last page).
void beginSignedInCase(bool toursSeen = true);

// A category of this device with words of these names.
Category storeWords(qint64 id, const QString& title, const QStringList& names);
// One of the stored words of `category`.
Dictionary storedWord(const Category& category, const QString& name);
// A word added on this device to `category`, kept as a suggestion not sent.
void keepAddition(const Category& category, const QString& name);
// The service's categories, each as the service gives it, by title.
QList<Category> serviceCategories();

// A screen as a user comes to it, its content shown: the page, and the part
// of it that holds the keyboard (the page itself, or a dialog or drawer open
// over it). Names: "sign-in", "sign-in code", "profile", "menu", "drawer",
// "download", "sub-categories", "word list", "word search", "word detail",
// "add word", "edit word", "suggestion list", "inbox", "inbox message",
// "articles", "font size", "about us", "about us failed" (no copy kept, the
// service unavailable). The word screens show the category kKidney with kKidneyWords;
// the suggestion list one addition kept on this device.
struct Screen {
    QWidget* page = nullptr;
    QWidget* holder = nullptr;
};
Screen openScreen(const QString& name);

inline const QString kKidney = QStringLiteral("کلیه");
inline const QStringList kKidneyWords = {QStringLiteral("دیالیز"), QStringLiteral("سنگ کلیه"),
                                         QStringLiteral("نفریت")};

// Pushes `page` and answers it once its fade ended, or null.
template <class T>
T* open(T* page);

// The mouse's back button clicked over `widget` (as a mouse sends it).
void clickMouseBack(QWidget* widget);
// Alt+Left pressed where the keyboard focus is.
void pressAltLeft();
// A key pressed where the keyboard focus is (the window when none has it).
void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The wheel turned `notches` notches away from the user over `widget`.
void turnWheelUp(QWidget* widget, int notches);

// The controls Tab reaches from where the focus is now, in order, until it
// comes round; each with its place in the window when it had the focus.
struct Stop {
    QPointer<QWidget> control;
    QRect place;
    // Where it stands in the content of the list it scrolls in (its place
    // with the list scrolled to its top); its place when in no list.
    QRect inContent;
    QWidget* list = nullptr;
};
QList<Stop> tabWalk();
// Whether the window around `control` looks different with and without its
// focus (the ring or other mark that shows which control has it).
bool showsFocusMark(QWidget* control);
// What a screen reader calls the control.
QString nameOf(QWidget* control);

template <class T>
T* open(T* page) {
    QPointer<T> pushed(page);
    harness().navigator().push(page);
    return harness().waitForTop<T>() == pushed ? pushed.data() : nullptr;
}
