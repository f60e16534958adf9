#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "input_support.h"
#include "input_test.h"
#include "page/common/words_list_body.h"
#include "page/edit_dictionary_page/comment_input_row.h"
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/inbox_message_page/inbox_message_page.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/menu_page/menu_page.h"
#include "shell/navigator.h"
#include "support/ui_actions.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/custom_text_button.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/drawer/drawer_widget.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/list_item/inbox_list_item_widget.h"

namespace {

// Whether `b` comes after `a` reading right to left, top to bottom: to its
// left on the same row, or further down.
bool readsAfter(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (overlap > std::min(a.height(), b.height()) / 2) {
        return b.center().x() < a.center().x();
    }
    return b.center().y() > a.center().y();
}

// The same, as the user sees it: in the window, or, for two stops in one
// list that scrolled between them, in the list's content.
bool readsAfter(const Stop& a, const Stop& b) {
    if (a.list && a.list == b.list) {
        return readsAfter(a.inContent, b.inContent);
    }
    return readsAfter(a.place, b.place);
}

QString describe(QWidget* w) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), nameOf(w));
}

}  // namespace

void InputTest::tabReachesEveryControl_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("stops");
    // number, terms link, terms box, send
    QTest::newRow("sign-in") << "sign-in" << 4;
    // code, resend countdown, confirm, cancel (and never the page behind)
    QTest::newRow("sign-in code") << "sign-in code" << 4;
    // back, picture, first name, last name, save
    QTest::newRow("profile") << "profile" << 5;
    // search, drawer, download (no category stored yet)
    QTest::newRow("menu") << "menu" << 3;
    // its eleven entries (and never the menu behind)
    QTest::newRow("drawer") << "drawer" << 11;
    // back, one download button per top-level category (ten), delete all, download all
    QTest::newRow("download") << "download" << 13;
    // back, one tile per child of anatomy (two)
    QTest::newRow("sub-categories") << "sub-categories" << 3;
    // back, search, sort, the list, add
    QTest::newRow("word list") << "word list" << 5;
    // back, search, sort, the list
    QTest::newRow("word search") << "word search" << 4;
    // back, search, clear all, the list
    QTest::newRow("recent words") << "recent words" << 4;
    // back, search, sort, the list
    QTest::newRow("marked words") << "marked words" << 4;
    // back, name, description
    QTest::newRow("word detail") << "word detail" << 3;
    // back, name, description, add
    QTest::newRow("add word") << "add word" << 4;
    // back, star, share, delete, edit, name, description, comment, send
    QTest::newRow("edit word") << "edit word" << 9;
    // back, search, sort, the card's send, view and delete, send all
    QTest::newRow("suggestion list") << "suggestion list" << 7;
    // back, three messages
    QTest::newRow("inbox") << "inbox" << 4;
    // back
    QTest::newRow("inbox message") << "inbox message" << 1;
    // back, search, sort, five download links
    QTest::newRow("articles") << "articles" << 8;
    // back, font size, the two look-up shortcuts, save (the tray choice is off where there is
    // no tray, as under the offscreen platform)
    QTest::newRow("font size") << "font size" << 5;
    // back (the text only reads)
    QTest::newRow("about us") << "about us" << 1;
    // back, try again
    QTest::newRow("about us failed") << "about us failed" << 2;
}

void InputTest::tabReachesEveryControl() {
    QFETCH(QString, screen);
    QFETCH(int, stops);
    const Screen shown = openScreen(screen);
    QVERIFY(shown.page && shown.holder);
    shown.holder->setFocus();

    const QList<Stop> walk = tabWalk();
    QStringList order;
    for (const Stop& stop : walk) {
        order << describe(stop.control);
    }
    QVERIFY2(walk.size() == stops, qPrintable(order.join(QStringLiteral(", "))));
    for (int i = 0; i < walk.size(); ++i) {
        QWidget* control = walk[i].control;
        QVERIFY2(control == shown.holder || shown.holder->isAncestorOf(control),
                 qPrintable(describe(control) + " is outside the screen"));
        QVERIFY2(!nameOf(control).isEmpty(), qPrintable(describe(control) + " has no name"));
        if (i > 0) {
            const auto at = [](const QRect& r) {
                return QStringLiteral("(%1,%2 %3x%4)")
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height());
            };
            QVERIFY2(
                readsAfter(walk[i - 1], walk[i]),
                qPrintable(describe(control) + at(walk[i].place) + " comes out of order after " +
                           describe(walk[i - 1].control) + at(walk[i - 1].place)));
        }
    }
    // Shift+Tab goes the same way back.
    walk.last().control->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(),
             walk.size() > 1 ? walk[walk.size() - 2].control.data() : walk.last().control.data());
    for (int i = 0; i < walk.size(); ++i) {
        QWidget* control = walk[i].control;
        control->setFocus(Qt::TabFocusReason);
        app.screenshot(QStringLiteral("focus_%1_%2").arg(QString(screen).replace(' ', '_')).arg(i));
        QVERIFY2(showsFocusMark(control), qPrintable(describe(control) + " shows no mark"));
    }
}

void InputTest::keysActOnTheFocusedControl_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("sort button, Enter") << "sort button" << int(Qt::Key_Return) << 0;
    QTest::newRow("sort button, Space") << "sort button" << int(Qt::Key_Space) << 0;
    QTest::newRow("sort button, Alt+Down")
        << "sort button" << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("download link, Enter") << "download link" << int(Qt::Key_Return) << 0;
    QTest::newRow("download link, Space") << "download link" << int(Qt::Key_Space) << 0;
    QTest::newRow("word, Enter") << "word" << int(Qt::Key_Return) << 0;
    QTest::newRow("inbox message, Enter") << "inbox message" << int(Qt::Key_Return) << 0;
    QTest::newRow("drawer button, Enter") << "drawer button" << int(Qt::Key_Return) << 0;
    QTest::newRow("comment field, Enter") << "comment field" << int(Qt::Key_Return) << 0;
}

void InputTest::keysActOnTheFocusedControl() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto press = [&](QWidget* target) {
        target->setFocus(Qt::TabFocusReason);
        pressKey(key, Qt::KeyboardModifiers(modifiers));
    };
    if (control == QStringLiteral("sort button")) {
        auto* page = qobject_cast<WordListPageBase*>(openScreen(QStringLiteral("word list")).page);
        QVERIFY(page);
        MenuDropDownButton* sort = page->appBar()->sortButton();
        press(sort);
        QMenu* menu = sort->shownMenu();
        QVERIFY(menu);
        QCOMPARE(menu->activeAction(), menu->actions().constFirst());
        // The arrows and Enter choose in it: descending.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        const auto names = [page] {
            QStringList shown;
            for (int row = 0; row < page->body()->model()->rowCount(); ++row) {
                shown << page->body()
                             ->model()
                             ->index(row)
                             .data(DictionaryItemModel::NameRole)
                             .toString();
            }
            return shown;
        };
        const QStringList descending(kKidneyWords.rbegin(), kKidneyWords.rend());
        QVERIFY(spinUntil([&] { return names() == descending; }));
    } else if (control == QStringLiteral("download link")) {
        QWidget* page = openScreen(QStringLiteral("articles")).page;
        QVERIFY(page);
        const auto links = page->findChildren<CustomTextButton*>();
        QVERIFY(!links.isEmpty());
        press(links.first());
        QVERIFY(spinUntil([&] { return app.urlLauncher().opened.size() == 1; }));
    } else if (control == QStringLiteral("word")) {
        auto* page = qobject_cast<WordListPageBase*>(openScreen(QStringLiteral("word list")).page);
        QVERIFY(page);
        QListView* list = page->body()->list();
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->currentIndex().row(), 0);  // coming in by Tab marks the first row
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key(key));
        auto* edit = app.waitForTop<EditDictionaryPage>();
        QVERIFY(edit);
        QCOMPARE(edit->cubit()->state().dictionary.name.value_or(QString()), kKidneyWords[1]);
        // Back on the list, the page holds the keyboard (no field or list has
        // it) and the row it left from is still the current one.
        pressKey(Qt::Key_Escape);
        QCOMPARE(app.waitForTop<WordListPageBase>(), page);
        QVERIFY(spinUntil([page] { return page->hasFocus(); }, 2000));
        QCOMPARE(list->currentIndex().row(), 1);
    } else if (control == QStringLiteral("inbox message")) {
        QWidget* page = openScreen(QStringLiteral("inbox")).page;
        QVERIFY(page);
        press(page->findChildren<InboxListItemWidget*>().first());
        QVERIFY(app.waitForTop<InboxMessagePage>());
    } else if (control == QStringLiteral("drawer button")) {
        auto* menu = qobject_cast<MenuPage*>(openScreen(QStringLiteral("menu")).page);
        QVERIFY(menu);
        press(menu->appBar()->drawerButton());
        QVERIFY(spinUntil([menu] { return menu->drawer()->isOpen(); }));
    } else if (control == QStringLiteral("comment field")) {
        auto* edit =
            qobject_cast<EditDictionaryPage*>(openScreen(QStringLiteral("edit word")).page);
        QVERIFY(edit);
        QPlainTextEdit* field = edit->commentRow()->field();
        field->setFocus();
        QTest::keyClicks(field, "ab");
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);  // a new line
        QTest::keyClicks(field, "c");
        QCOMPARE(field->toPlainText(), QStringLiteral("ab\nc"));
        QSignalSpy sent(edit->commentRow(), &CommentInputRow::sendRequested);
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().first().toString(), QStringLiteral("ab\nc"));
    }
}
