#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "core/service_locator.h"
#include "input_support.h"
#include "input_test.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/common/words_list_body.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/edit_dictionary_page/edit_top_bar.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/list_suggestions_page/list_suggestions_page.h"
#include "page/menu_page/menu_page.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/ui_actions.h"
#include "utils/tips_utils.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/drawer/drawer_entry.h"
#include "widget/drawer/drawer_widget.h"
#include "widget/pull_to_refresh.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {

// The tour showing now, once it shows (waits out the screens' second).
TourOverlay* shownTour(int ms = 3000) {
    spinUntil([] { return VideoTargetGuide::instance().overlay() != nullptr; }, ms);
    return VideoTargetGuide::instance().overlay();
}

bool seen(const QString& tip) {
    return sl<TipsUtils>().isWatched(tip);
}

// A case where no tour has been seen, or only these.
void beginCaseWithToursUnseen(const QStringList& seenAlready = {}) {
    harness().endCase();
    beginSignedInCase(false);
    for (const QString& tip : seenAlready) {
        sl<TipsUtils>().watched(tip);
    }
}

}  // namespace

void InputTest::questionKeepsTheKeyboard() {
    auto* edit = qobject_cast<EditDictionaryPage*>(openScreen(QStringLiteral("edit word")).page);
    QVERIFY(edit);
    QTest::mouseClick(edit->topBar()->editSaveButton(), Qt::LeftButton);
    QPlainTextEdit* description = edit->body()->fields()->descriptionField();
    QVERIFY(spinUntil([&] { return !description->isReadOnly(); }));
    description->setFocus();
    QTest::keyClicks(description, "x");
    const QString typed = description->toPlainText();
    const int depth = app.navigator().depth();

    for (int round = 0; round < 2; ++round) {
        // A back request with a change asks; "تایید" has the keyboard.
        pressKey(Qt::Key_Escape);
        AlertDialogSimple* question = nullptr;
        QVERIFY(spinUntil([&] { return (question = AlertDialogSimple::showing(&app.window())); }));
        const QList<QPushButton*> buttons = question->buttons();
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(QApplication::focusWidget(), buttons[2]);
        app.screenshot(QStringLiteral("question_focus"));
        // Tab goes round the three buttons right to left and stays in the question.
        for (int i = 0; i < 6; ++i) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), buttons[i % 3]);
        }
        pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), buttons[1]);
        pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), buttons[0]);
        pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), buttons[2]);
        // The page behind taking the focus does not take the keyboard away.
        description->setFocus();
        QVERIFY(question->isAncestorOf(QApplication::focusWidget()));
        // Escape (then, the second time, the mouse's back button) is "لغو": the
        // question closes, the page stays, the text stays for the next try.
        QPointer<AlertDialogSimple> guard(question);
        if (round == 0) {
            pressKey(Qt::Key_Escape);
        } else {
            clickMouseBack(buttons[0]);
        }
        QVERIFY(spinUntil([&] { return guard.isNull() || !guard->isVisible(); }));
        QCOMPARE(app.navigator().depth(), depth);
        QCOMPARE(app.navigator().top(), edit);
        QCOMPARE(description->toPlainText(), typed);
        QCOMPARE(QApplication::focusWidget(), description);  // back where it was
    }
}

void InputTest::tourTakesTheKeyboard_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("way");
    for (const char* screen : {"word list", "suggestion list"}) {
        for (const char* way :
             {"Escape", "mouse back button", "Alt+Left", "Enter", "Space", "Left arrow"}) {
            QTest::addRow("%s, %s", screen, way) << screen << way;
        }
    }
}

void InputTest::tourTakesTheKeyboard() {
    QFETCH(QString, screen);
    QFETCH(QString, way);
    beginCaseWithToursUnseen();
    const Screen shown = openScreen(screen);
    QVERIFY(shown.page);
    const QString tip = screen == QStringLiteral("word list") ? TipsUtils::kDictionariesListTip
                                                              : TipsUtils::kSendSuggestionsTip;
    TourOverlay* tour = shownTour();
    QVERIFY(tour);
    QVERIFY(tour->hasFocus());
    QPointer<TourOverlay> guard(tour);
    const int depth = app.navigator().depth();
    PullToRefresh* pull = shown.page->findChild<PullToRefresh*>();
    QSignalSpy reloads(pull, &PullToRefresh::refreshRequested);

    // Nothing reaches the page under the tour; Tab goes to its skip button and back.
    pressKey(Qt::Key_F5);
    QCOMPARE(reloads.size(), 0);
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tour->skipButton());
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tour);

    if (way == QStringLiteral("Escape")) {
        pressKey(Qt::Key_Escape);
    } else if (way == QStringLiteral("mouse back button")) {
        clickMouseBack(tour);
    } else if (way == QStringLiteral("Alt+Left")) {
        pressAltLeft();
    } else {
        // Each press moves one target on, to the end.
        const int key = way == QStringLiteral("Enter")   ? Qt::Key_Return
                        : way == QStringLiteral("Space") ? Qt::Key_Space
                                                         : Qt::Key_Left;
        for (int step = 0; step < 10 && guard && !guard->hasEnded(); ++step) {
            const int before = guard->currentIndex();
            pressKey(key);
            QVERIFY(!guard || guard->hasEnded() || guard->currentIndex() > before);
        }
    }
    QVERIFY(spinUntil([&] { return guard.isNull() || guard->hasEnded(); }));
    QCOMPARE(app.navigator().depth(), depth);
    QCOMPARE(app.navigator().top(), shown.page);
    QVERIFY(seen(tip));
}

void InputTest::coveredTourIsNotMarkedSeen_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("tip");
    QTest::newRow("menu") << "menu" << TipsUtils::kMenuPageTip;
    QTest::newRow("word list") << "word list" << TipsUtils::kDictionariesListTip;
    QTest::newRow("suggestion list") << "suggestion list" << TipsUtils::kSendSuggestionsTip;
}

void InputTest::coveredTourIsNotMarkedSeen() {
    QFETCH(QString, screen);
    QFETCH(QString, tip);
    for (int visit = 0; visit < 2; ++visit) {
        if (visit == 0) {
            beginCaseWithToursUnseen();
        }
        const Screen shown = openScreen(screen);
        QVERIFY(shown.page);
        if (visit == 1) {
            // Another visit, in front this time: the tour shows then.
            TourOverlay* tour = shownTour();
            QVERIFY(tour);
            QTest::mouseClick(tour->skipButton(), Qt::LeftButton);
            QVERIFY(seen(tip));
            break;
        }
        // Covered by another screen within its second: the tour never shows.
        open(new Page);
        QTest::qWait(1500);
        QVERIFY(VideoTargetGuide::instance().overlay() == nullptr);
        QVERIFY(!seen(tip));
        app.navigator().pop();
        app.navigator().pop();
        QVERIFY(spinUntil([&] { return app.navigator().depth() == 1; }));
    }
}

void InputTest::tourAskedDuringAnotherWaits() {
    auto* page = open(new Page);
    QVERIFY(page);
    auto* column = new QVBoxLayout(page);
    auto* first = new QPushButton(QStringLiteral("یک"));
    auto* second = new QPushButton(QStringLiteral("دو"));
    column->addWidget(first);
    column->addWidget(second);
    QVERIFY(spinUntil([&] { return second->isVisible(); }));
    VideoTargetGuide& guide = VideoTargetGuide::instance();
    QList<bool> menuEnds;
    QList<bool> listEnds;
    QList<bool> againEnds;

    guide.showTutorialMenuPage(page, first, second, [&](bool s) { menuEnds << s; });
    TourOverlay* running = guide.overlay();
    QVERIFY(running && running->isVisible());
    // Asked for while the first shows: it waits, and the first goes on.
    guide.showTutorialDictionariesList(page, first, second, [&](bool s) { listEnds << s; });
    QCOMPARE(guide.overlay(), running);
    QVERIFY(menuEnds.isEmpty());
    QCOMPARE(guide.waiting(), 1);
    // The same tour asked for again while it waits is asked once.
    guide.showTutorialDictionariesList(page, first, second, [&](bool s) { againEnds << s; });
    QCOMPARE(guide.waiting(), 1);
    QCOMPARE(againEnds, QList<bool>{false});

    QTest::mouseClick(running->skipButton(), Qt::LeftButton);
    QCOMPARE(menuEnds, QList<bool>{true});
    TourOverlay* next = nullptr;
    QVERIFY(spinUntil([&] { return (next = guide.overlay()) && next != running; }));
    QVERIFY(listEnds.isEmpty());
    pressKey(Qt::Key_Escape);
    QCOMPARE(listEnds, QList<bool>{true});
    QCOMPARE(guide.waiting(), 0);
}

void InputTest::oneSkipEndsTheSuggestionTour() {
    // The drawer's tour is asked for one second after the drawer opens; the
    // entry chosen just before then opens the suggestion list over it.
    beginCaseWithToursUnseen({TipsUtils::kMenuPageTip});
    auto* menu = qobject_cast<MenuPage*>(openScreen(QStringLiteral("menu")).page);
    QVERIFY(menu);
    menu->drawer()->open();
    QTest::qWait(850);
    QTest::mouseClick(menu->drawer()->entry(DrawerWidget::Entry::sendChanges), Qt::LeftButton);
    auto* page = app.waitForTop<ListSuggestionsPage>();
    QVERIFY(page);

    TourOverlay* tour = shownTour();
    QVERIFY(tour);
    QCOMPARE(VideoTargetGuide::instance().targets().size(), size_t(5));  // the list's own
    QPointer<TourOverlay> guard(tour);
    QTest::mouseClick(tour->skipButton(), Qt::LeftButton);
    QVERIFY(guard.isNull() || guard->hasEnded());
    QVERIFY(spinUntil([page] { return !page->isShowingTour(); }));
    // No other tour comes up in its place.
    QTest::qWait(1500);
    QVERIFY(VideoTargetGuide::instance().overlay() == nullptr);
    QVERIFY(seen(TipsUtils::kSendSuggestionsTip));
    // The drawer's tour never stood in front of the user.
    QVERIFY(!seen(TipsUtils::kDrawerTip));
}
