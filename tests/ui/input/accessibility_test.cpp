/*
 * Checks the interface through Qt's accessibility tree, the way a screen reader meets it, instead
 * of through pixels or mouse events. One table-driven test opens each screen and compares two
 * views of it: the controls that Tab stops at, and the whole tree from the window down. A second
 * invokes the press action on chosen controls and waits for what a click would bring. The last
 * follows a single menu button while a drawer and then a question cover it and give it back. All
 * of them start from openScreen(), whose holder is the layer in front: the page itself, or a
 * dialog or drawer over it.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "input_support.h"
#include "input_test.h"
#include "page/categories/categories_page.h"
#include "page/common/digits_field.h"
#include "page/inbox_list_page/inbox_list_page.h"
#include "page/list_articles_page/list_articles_page.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/login/ui/login_page.h"
#include "page/login/ui/sms_verify_dialog.h"
#include "page/login/ui/terms_dialog.h"
#include "page/menu_page/menu_page.h"
#include "shell/navigator.h"
#include "support/ui_actions.h"
#include "utils/r.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/drawer/drawer_entry.h"
#include "widget/drawer/drawer_widget.h"

namespace {

// Qt keeps the returned interface in its own cache, so callers must not delete it. The result is
// null where Qt has no interface to give.
QAccessibleInterface* interfaceOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// What a screen reader is told of a control, for failure messages.
QString told(QAccessibleInterface* iface) {
    // Null is accepted because the message may be about a lookup that found nothing.
    if (!iface) {
        return QStringLiteral("(nothing)");
    }
    // Reads like: QPushButton "Save" role 43. An element with no object behind it, such as a
    // list's row, gets an empty class name.
    return QStringLiteral("%1 \"%2\" role %3")
        .arg(iface->object() ? QString::fromLatin1(iface->object()->metaObject()->className())
                             : QString(),
             iface->text(QAccessible::Name))
        .arg(static_cast<int>(iface->role()));
}

// Every object a screen reader can reach from the window down, leaving out
// what says it is hidden (and all under it).
void reachable(QAccessibleInterface* iface, QList<QAccessibleInterface*>& found) {
    // Stopping here drops the whole subtree, so a visible child of a hidden parent does not count
    // as reachable. A null child is skipped in the same way.
    if (!iface || iface->state().invisible) {
        return;
    }
    found.append(iface);
    for (int i = 0; i < iface->childCount(); ++i) {
        reachable(iface->child(i), found);
    }
}

// Starts at the window and not at the top page, so that whatever lies behind a dialog or drawer is
// found as well if it is still exposed.
QList<QAccessibleInterface*> reachableInWindow() {
    QList<QAccessibleInterface*> found;
    reachable(interfaceOf(harness().navigator().window()), found);
    return found;
}

bool isInside(QAccessibleInterface* iface, QWidget* holder) {
    // A list's rows are no widgets: they stand where their list stands.
    while (iface && !iface->object()) {
        iface = iface->parent();
    }
    // The climb may end without finding an object, and an object need not be a widget. Both cases
    // count as not inside.
    auto* widget = iface ? qobject_cast<QWidget*>(iface->object()) : nullptr;
    return widget && (widget == holder || holder->isAncestorOf(widget));
}

// The described control inside `holder` that a screen reader calls `name`.
QWidget* controlNamed(QWidget* holder, const QString& name) {
    // Searches all depths and takes the first match in child order. The holder itself is not among
    // the candidates.
    for (auto* w : holder->findChildren<QWidget*>()) {
        QAccessibleInterface* iface = interfaceOf(w);
        // isVisible() is the widget's own state, not the accessible one, so a control that is
        // merely covered by a drawer can still be found.
        if (w->isVisible() && iface && iface->text(QAccessible::Name) == name) {
            return w;
        }
    }
    return nullptr;
}

// The roles that must offer a press action. Others, such as text fields and check boxes, are
// reached by Tab too but are not held to this.
bool pressable(QAccessible::Role role) {
    return role == QAccessible::Button || role == QAccessible::Link ||
           role == QAccessible::ButtonMenu;
}

}  // namespace

void InputTest::screenReaderSeesEveryControl_data() {
    QTest::addColumn<QString>("screen");
    for (const char* screen :
         {"sign-in",        "sign-in code",   "profile",   "menu",        "drawer",
          "download",       "sub-categories", "word list", "word search", "recent words",
          "marked words",   "word detail",    "add word",  "edit word",   "suggestion list",
          "inbox",          "inbox message",  "articles",  "font size",   "about us",
          "about us failed"}) {
        // The screen's name serves both as the row's label and as the key given to openScreen(),
        // so a failure names the screen directly.
        QTest::newRow(screen) << QString::fromLatin1(screen);
    }
}

void InputTest::screenReaderSeesEveryControl() {
    QFETCH(QString, screen);
    const Screen shown = openScreen(screen);
    QVERIFY(shown.page && shown.holder);
    // The Tab walk starts from the focused widget, so focus is first put on the layer in front.
    shown.holder->setFocus();

    // Each control the keyboard reaches has its true role, a name, and a press action where a
    // click acts.
    for (const Stop& stop : tabWalk()) {
        QAccessibleInterface* iface = interfaceOf(stop.control);
        QVERIFY2(iface && iface->isValid(), qPrintable(told(iface)));
        // Client is the role Qt gives a plain QWidget. A custom-drawn control that does not
        // declare its own role is caught here.
        QVERIFY2(iface->role() != QAccessible::Client && iface->role() != QAccessible::NoRole,
                 qPrintable(told(iface) + " has no role of its own"));
        QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                 qPrintable(told(iface) + " has no name"));
        QVERIFY2(iface->state().focusable && !iface->state().invisible, qPrintable(told(iface)));
        if (pressable(iface->role())) {
            QAccessibleActionInterface* actions = iface->actionInterface();
            QVERIFY2(actions &&
                         actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(told(iface) + " cannot be pressed"));
        }
    }

    // The page is a pane named after its screen, no focus stop; a dialog or drawer in front is
    // a modal dialog, and nothing behind it can be reached or focused.
    QAccessibleInterface* page = interfaceOf(shown.page);
    QCOMPARE(page->role(), QAccessible::Pane);
    QVERIFY(!page->text(QAccessible::Name).isEmpty());
    QVERIFY(!page->state().focusable);
    // The holder differs from the page only when a dialog or drawer is in front, so plain pages
    // skip these checks.
    if (shown.holder != shown.page) {
        QAccessibleInterface* layer = interfaceOf(shown.holder);
        QCOMPARE(layer->role(), QAccessible::Dialog);
        QVERIFY(layer->state().modal);
        QVERIFY(!layer->text(QAccessible::Name).isEmpty());
    }
    // Unlike the Tab walk, this covers the whole tree, so it also finds elements that the keyboard
    // never stops at but a screen reader would still offer.
    for (QAccessibleInterface* iface : reachableInWindow()) {
        // Only focusable elements must lie within the front layer. Panes and the window itself,
        // which enclose it, are not judged by place.
        if (iface->state().focusable) {
            QVERIFY2(isInside(iface, shown.holder),
                     qPrintable(told(iface) + " is reachable behind " +
                                told(interfaceOf(shown.holder))));
        }
        // Applies to anything with a press action, focusable or not, since a nameless one would be
        // announced without saying what it does.
        QAccessibleActionInterface* actions = iface->actionInterface();
        if (actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                     qPrintable(told(iface) + " can be pressed but has no name"));
        }
    }
}

// Each row gives the screen, the control's accessible name and role, and a keyword for the result,
// which the test turns into a check. Names from R::strings() follow the program's own texts.
void InputTest::pressActionActsAsAClick_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("outcome");
    const auto& ui = R::strings().ui;
    QTest::newRow("sign-in button")
        << "sign-in" << ui.sendActivationCode << int(QAccessible::Button) << "code dialog";
    // The link row leaves the name out, as the test finds this control by its role.
    QTest::newRow("terms link") << "sign-in" << QString() << int(QAccessible::Link)
                                << "terms dialog";
    QTest::newRow("code dialog's cancel")
        << "sign-in code" << ui.cancel << int(QAccessible::Button) << "holder gone";
    QTest::newRow("download on the menu")
        << "menu"
        << "دانلود مطالب" << int(QAccessible::Button) << "download page";
    // "menu tiles" is no screen of its own: the test stores words for this category and then opens
    // the menu.
    QTest::newRow("category tile")
        << "menu tiles" << kKidney << int(QAccessible::Button) << "word list page";
    QTest::newRow("drawer entry") << "drawer"
                                  << "مقاله های علمی" << int(QAccessible::Button)
                                  << "articles page";
    QTest::newRow("sort button") << "word list"
                                 << "مرتب‌سازی" << int(QAccessible::ButtonMenu)
                                 << "sort menu";
}

void InputTest::pressActionActsAsAClick() {
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, outcome);
    // The words must be stored before the menu opens, so that the category's tile is there to be
    // found.
    if (screen == QStringLiteral("menu tiles")) {
        storeWords(7, kKidney, kKidneyWords);
        screen = QStringLiteral("menu");
    }
    const Screen shown = openScreen(screen);
    QVERIFY(shown.page && shown.holder);
    // Cancelling may delete the dialog, and a guarded pointer then turns null instead of dangling.
    // The "holder gone" check accepts either a deleted or a hidden dialog.
    QPointer<QWidget> holder = shown.holder;
    QWidget* control = nullptr;
    // Looks through the labels of the whole page for one with the link role. If there is none,
    // control stays null and the check below fails.
    if (role == QAccessible::Link) {
        for (auto* label : shown.page->findChildren<QLabel*>()) {
            if (interfaceOf(label)->role() == QAccessible::Link) {
                control = label;
            }
        }
    } else {
        control = controlNamed(shown.holder, name);
    }
    QVERIFY2(control, qPrintable(name));
    QAccessibleInterface* iface = interfaceOf(control);
    QCOMPARE(int(iface->role()), role);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    // Null on every screen but sign-in. It is used only for the "code dialog" outcome, whose row
    // opens that screen.
    auto* login = qobject_cast<LoginPage*>(shown.page);
    // The rules are accepted and a number is filled in before the press, so that the form is ready
    // to be sent and the outcome depends on the press action alone.
    if (outcome == QStringLiteral("code dialog")) {
        login->rulesCheckBox()->setChecked(true);
        login->numberField()->setText(QStringLiteral("09151110004"));
    }
    // Goes through the accessible action and sends no mouse or key event, so a control that
    // handles only real clicks would fail here.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    if (outcome == QStringLiteral("code dialog")) {
        QVERIFY(spinUntil([&] { return login->topDialog() != nullptr; }));
    } else if (outcome == QStringLiteral("terms dialog")) {
        // The dialog may not exist yet when the waiting begins, so it is looked up again on each
        // try and must also be visible.
        QVERIFY(spinUntil([&] {
            auto* dialog = shown.page->findChild<TermsDialog*>();
            return dialog && dialog->isVisible();
        }));
    } else if (outcome == QStringLiteral("holder gone")) {
        QVERIFY(spinUntil([&] { return !holder || !holder->isVisible(); }));
    } else if (outcome == QStringLiteral("download page")) {
        QVERIFY(harness().waitForTop<CategoriesPage>());
    } else if (outcome == QStringLiteral("word list page")) {
        QVERIFY(harness().waitForTop<ListDictionariesPage>());
    } else if (outcome == QStringLiteral("articles page")) {
        QVERIFY(harness().waitForTop<ListArticlesPage>());
    } else if (outcome == QStringLiteral("sort menu")) {
        // The menu must be open as soon as the press action returns, so this outcome is checked
        // without waiting.
        auto* sort = qobject_cast<MenuDropDownButton*>(control);
        QVERIFY(sort && sort->shownMenu());
        // Opened as the keyboard opens it: its first entry chosen.
        QCOMPARE(sort->shownMenu()->activeAction(), sort->shownMenu()->actions().constFirst());
        // Closed by hand so that the popup does not stay open into the next case.
        sort->shownMenu()->close();
    } else {
        // A misspelt outcome in the table fails the row instead of letting it pass with nothing
        // checked.
        QFAIL(qPrintable("unknown outcome " + outcome));
    }
}

void InputTest::coveredControlsStayInert() {
    // The menu behind the open drawer: hidden from a screen reader, and its press does nothing.
    const Screen drawer = openScreen(QStringLiteral("drawer"));
    QVERIFY(drawer.page && drawer.holder);
    auto* menu = qobject_cast<MenuPage*>(drawer.page);
    QWidget* download = controlNamed(menu, QStringLiteral("دانلود مطالب"));
    QVERIFY(download);
    // This one interface is kept for the whole test and asked again after each change, so its
    // state has to follow what covers the button at that moment.
    QAccessibleInterface* covered = interfaceOf(download);
    QVERIFY(covered->state().invisible);
    QVERIFY(!covered->state().focusable);
    // Offering no actions is not enough: the press is still invoked by name below, as a caller
    // holding an old action list might do, and it must have no effect.
    QVERIFY(covered->actionInterface()->actionNames().isEmpty());
    covered->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Gives a wrongly accepted press time to open the download page. There is no event to wait for
    // when nothing should happen.
    QTest::qWait(50);
    QCOMPARE(harness().navigator().top(), drawer.page);

    // The inbox entry says its unread count with its label.
    menu->drawer()->setUnreadCount(3);
    DrawerEntry* inbox = menu->drawer()->entry(DrawerWidget::Entry::inbox);
    QVERIFY(interfaceOf(inbox)->text(QAccessible::Name).contains(inbox->label()));
    QVERIFY(interfaceOf(inbox)->text(QAccessible::Name).contains(QStringLiteral("3")));
    menu->drawer()->setUnreadCount(0);
    QCOMPARE(interfaceOf(inbox)->text(QAccessible::Name), inbox->label());

    // Closed, the drawer gives the menu back.
    menu->drawer()->close();
    // Closing takes time, so the drawer is waited for up to 2000 ms. Asking the covered button
    // earlier could still find it hidden.
    QVERIFY(spinUntil([&] { return menu->drawer()->isHidden(); }, 2000));
    QVERIFY(!covered->state().invisible);
    QVERIFY(covered->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    // A question over the window hides the whole stack of pages, and shows as a modal dialog
    // whose buttons press.
    bool confirmed = false;
    // The callback writes to a local variable of this test, which is why the test waits below
    // until it has run.
    askThen(menu, QStringLiteral("پرسش"), [&confirmed]() { confirmed = true; });
    AlertDialogSimple* question = AlertDialogSimple::showing(menu);
    QVERIFY(question);
    QAccessibleInterface* dialog = interfaceOf(question);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("پرسش"));
    QVERIFY(covered->state().invisible);
    // The stack must both say it is hidden and report no children, so that a reader walking the
    // tree without looking at the state finds no pages either.
    QAccessibleInterface* stack = interfaceOf(&harness().navigator());
    QVERIFY(stack->state().invisible);
    QCOMPARE(stack->childCount(), 0);
    // The last button is the one that confirms. Pressing it must run the callback given to
    // askThen().
    QAccessibleInterface* confirm = interfaceOf(question->buttons().last());
    confirm->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(spinUntil([&] { return confirmed; }));
    // Once the question is gone the menu's button must be exposed again, so the hiding lasts only
    // as long as the layer in front.
    QVERIFY(spinUntil([&] { return !covered->state().invisible; }));
}
