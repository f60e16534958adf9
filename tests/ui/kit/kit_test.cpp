/*
 * Exercises the shared widgets in real windows, along with the helpers for links, sharing, the
 * push identifier and the remembered tour flags. A test typically builds its own MainWindow,
 * drives it with synthetic mouse and key events, and reads the result back from the widgets. The
 * current notice and the tour overlay are reached through shared accessors, currentToast() and
 * VideoTargetGuide::instance(), so a test looks them up after triggering them and lets them finish
 * before it relies on their absence. Checks that depend on timers or later deletion poll with
 * QTRY_VERIFY, while the others expect the effect as soon as the triggering call returns.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "platform/file_secure_store.h"
#include "platform/push_identifier.h"
#include "platform/url_launcher.h"
#include "shell/theme.h"
#include "support/platform_fakes.h"
#include "support/ui_actions.h"
#include "utils/small_device.h"
#include "utils/tips_utils.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/custom_button.h"
#include "widget/buttons/custom_text_button.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/curve_clipper.h"
#include "widget/custom_container.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/loading_view.h"
#include "widget/text_fields/search_field.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {

// Writes a picture only when KOLORA_SCREENSHOT_DIR is set, so ordinary runs leave no files. The
// result of save() is not checked: a directory that does not exist costs the picture, not the
// test.
void saveShot(QWidget& w, const QString& name) {
    const QByteArray dir = qgetenv("KOLORA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
}

// Types text as a Persian keyboard would (QTest::keyClicks knows only ASCII).
void typeText(QWidget* target, const QString& text) {
    // One press and release per UTF-16 unit, which is enough for Persian letters since each is a
    // single unit. The key code is 0, so the field has only the event's text to go by. sendEvent
    // delivers directly to the target, which therefore needs no keyboard focus.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Searches all descendants, not just direct children. A notice that has been hidden but not yet
// deleted would still be found, so visibility decides what counts.
QList<ToastWidget*> visibleToasts(QWidget& window) {
    QList<ToastWidget*> shown;
    for (auto* t : window.findChildren<ToastWidget*>()) {
        if (t->isVisible()) {
            shown.append(t);
        }
    }
    return shown;
}

}  // namespace

// QTest runs the private slots in the order they are declared. A slot named like a test plus _data
// fills the table first; the test then runs once per row and reads its values with QFETCH.
class KitTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before the first test, so the widgets built later already have the application's
    // theme.
    void initTestCase() { Theme::apply(*qApp); }

    void smallDeviceBoundary_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("small");
        // 379 and 380 pin the limit from both sides: 380 itself no longer counts as small, so
        // changing the comparison from < to <= would fail the second row.
        QTest::newRow("379") << 379 << true;
        QTest::newRow("380") << 380 << false;
        QTest::newRow("550") << 550 << false;
    }
    void smallDeviceBoundary() {
        QFETCH(int, width);
        QFETCH(bool, small);
        QCOMPARE(Utils::isSmallDevice(width), small);
    }

    // A second notice must not queue behind the first or stack on it: right after the second call
    // exactly one is visible, with the new text and colour.
    void secondNoticeReplacesFirstAtOnce() {
        MainWindow window;
        window.show();
        showToastSuccess(&window, QStringLiteral("ذخیره شد"));
        QCOMPARE(visibleToasts(window).size(), 1);
        // Lets the first notice use up part of its time, so the replacement happens in the middle
        // of its life rather than at its very start.
        QTest::qWait(500);
        showToastWarning(&window, QStringLiteral("خطا در ارتباط"));
        const auto shown = visibleToasts(window);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->text(), QStringLiteral("خطا در ارتباط"));
        // fromRgba keeps the alpha part of the constant; the plain QColor constructor for a QRgb
        // would make it opaque and the comparison could differ.
        QCOMPARE(shown.first()->background(), QColor::fromRgba(ToastWidget::kWarning));
        // Near the top whatever the window's height: it ends 200 below the top.
        QCOMPARE(shown.first()->geometry().bottom() + 1, ToastWidget::kBottomFromTop);
        saveShot(window, "toast");
        // Two seconds after the second one, nothing is left.
        QTRY_VERIFY_WITH_TIMEOUT(visibleToasts(window).isEmpty(), 2600);
        // Hiding the widget is not enough: the shared pointer to the current notice must be
        // cleared as well, or later callers would be handed a notice that has gone.
        QVERIFY(currentToast() == nullptr);
    }

    void longNoticeIsScaledDownToOneLine() {
        MainWindow window;
        window.show();
        showToastWarning(
            &window, QStringLiteral("خطا در ارتباط با سرور، لطفا دوباره تلاش کنید ").repeated(4));
        // Four copies of the sentence are too wide for one line at the normal size, so the text
        // must be set in a smaller font; under 14 pixels shows that the shrinking took place.
        ToastWidget* toast = currentToast();
        QVERIFY(toast);
        QVERIFY(toast->fittedPixelSize() < 14);
    }

    void swipingDismissesTheNotice() {
        MainWindow window;
        window.show();
        showToastSuccess(&window, QStringLiteral("ذخیره شد"));
        ToastWidget* toast = currentToast();
        QVERIFY(toast);
        // Turns null when the widget is destroyed, so the last check proves the notice was deleted
        // and not merely moved or hidden.
        QPointer<ToastWidget> guard(toast);
        const QPoint c = toast->rect().center();
        QTest::mousePress(toast, Qt::LeftButton, {}, c);
        // Built by hand so that the move carries the held left button: button() is NoButton, as
        // for every move, and buttons() is LeftButton, which makes it a drag. It ends 90 pixels to
        // the right of the press.
        QMouseEvent move(QEvent::MouseMove, QPointF(c + QPoint(90, 0)),
                         QPointF(toast->mapToGlobal(c + QPoint(90, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(toast, &move);
        QTest::mouseRelease(toast, Qt::LeftButton, {}, c + QPoint(90, 0));
        QTRY_VERIFY(guard.isNull());
    }

    void dialogButtonsInOrderAndNothingClosesByItself() {
        MainWindow window;
        window.show();
        int confirmed = 0;
        // The cancel action does nothing and the confirm action dismisses. Closing is thus left to
        // the callbacks, and the two cases below can be told apart.
        AlertDialogSimple* dialog = alertDialogSimple(
            &window, [](AlertDialogSimple&) {},
            [&confirmed](AlertDialogSimple& d) {
                ++confirmed;
                d.dismiss();
            },
            QStringLiteral("آیا از حذف این کلمه اطمینان دارید؟"), {}, false);
        // The factory only builds the dialog; open() is what shows it.
        dialog->open();
        const auto buttons = dialog->buttons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->text(), QStringLiteral("لغو"));
        QCOMPARE(buttons[1]->text(), QStringLiteral("تایید"));
        // Right to left: the first button stands right of the second.
        QVERIFY(buttons[0]->mapTo(&window, QPoint()).x() >
                buttons[1]->mapTo(&window, QPoint()).x());
        saveShot(window, "dialog");

        // Guards the pointer because the dialog deletes itself once dismissed; reading the raw
        // pointer after that would be invalid.
        QPointer<AlertDialogSimple> guard(dialog);
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        // Escape closes an ordinary QDialog, so this dialog has to ignore it as it ignores the
        // empty cancel action.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(guard && guard->isVisible());  // an empty cancel action leaves it open
        QCOMPARE(AlertDialogSimple::showing(&window), dialog);

        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(confirmed, 1);
        // Polled, since the deletion may only happen when control returns to the event loop.
        QTRY_VERIFY(guard.isNull());
    }

    void dialogWithNegativeButtonHasThreeInOrder() {
        MainWindow window;
        window.show();
        bool negative = false;
        // Passing a fifth argument is what adds the third button. The two empty callbacks are
        // acceptable here because neither of their buttons is pressed.
        auto* dialog = alertDialogSimple(&window, {}, {}, QStringLiteral("تغییرات ذخیره شود؟"),
                                         [&negative](AlertDialogSimple&) { negative = true; });
        dialog->open();
        QStringList texts;
        for (auto* b : dialog->buttons()) {
            texts << b->text();
        }
        // The extra button comes first in the list and moves cancel and confirm one place along,
        // so code that picks buttons by index has to know which form of dialog it holds.
        QCOMPARE(texts, (QStringList{"خیر", "لغو", "تایید"}));
        QTest::mouseClick(dialog->buttons()[0], Qt::LeftButton);
        QVERIFY(negative);
        // The negative action above only sets a flag, so the dialog is still open here and has to
        // be closed explicitly.
        dialog->dismiss();
    }

    void searchBarSortMenuAndChanges() {
        MainWindow window;
        window.resize(500, 800);
        QStringList calls;
        // The callbacks are passed as ascending, text change, descending, which differs from the
        // menu's order; each writes its own word so that a mix-up shows in the recorded calls.
        auto* bar = new AppBarSearch([&] { calls << "asc"; },
                                     [&](const QString& t) { calls << "change:" + t; },
                                     [&] { calls << "desc"; }, &window);
        window.show();
        typeText(bar->field(), QStringLiteral("دا"));
        // One call per typed character, each with the whole text so far and not just the new
        // letter.
        QCOMPARE(calls, (QStringList{"change:د", "change:دا"}));
        QCOMPARE(bar->field()->height(), 40);  // 5 % of 800
        QMenu* menu = bar->sortButton()->openMenu();
        const auto actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), AppBarSearch::kAscending);
        QCOMPARE(actions[1]->text(), AppBarSearch::kDescending);
        // Triggered in reverse of the menu's order, so that swapped callbacks would give asc, desc
        // and fail. mid(2) below skips the two change calls made by the typing.
        actions[1]->trigger();
        actions[0]->trigger();
        QCOMPARE(calls.mid(2), (QStringList{"desc", "asc"}));
        menu->close();
    }

    void urlLauncherOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://example.test/a.pdf" << true;
        QTest::newRow("http") << "http://example.test/a.pdf" << true;
        // QUrl lower-cases the scheme while parsing, so capital letters must not cause a refusal.
        QTest::newRow("upper case scheme") << "HTTPS://example.test/a" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "ms-settings:privacy" << false;
        // Three slashes leave the host empty: the scheme alone is not enough to be accepted.
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void urlLauncherOpensOnlyWebAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(UrlLauncher::isAllowed(QUrl(url)), allowed);
        // Only refused addresses go on to the real launcher, so running the tests never opens a
        // browser. It also shows that launch() applies the check itself and does not rely on its
        // caller.
        if (!allowed) {
            DesktopUrlLauncher launcher;
            QVERIFY(!launcher.launch(QUrl(url)));
        }
    }

    void shareSheetAndPushIdentifier() {
        MainWindow window;
        window.show();
        // This share sheet hands the text over through the clipboard, and the line break inside it
        // must arrive unchanged.
        ClipboardShareSheet sheet;
        sheet.shareText(&window, QStringLiteral("کلورا : \nhttps://example.test"));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("کلورا : \nhttps://example.test"));
        QVERIFY(currentToast() != nullptr);  // the user is told where the text went

        // A second identifier built over the same store must return the first one's token, so the
        // token has to be written to the store when it is first made.
        MemoryPreferenceStore preferences;
        DesktopPushIdentifier push(preferences);
        const QString first = push.token();
        QVERIFY(!first.isEmpty());
        QCOMPARE(DesktopPushIdentifier(preferences).token(), first);  // stable per installation
    }

    void tourFlagsAreKeptOnceAndSurviveRestart() {
        QTemporaryDir dir;
        {
            // This store lives only inside the block. The one opened afterwards on the same
            // directory can know the flag only from the file, which stands in for a restart.
            FileSecureStore store(dir.path());
            TipsUtils tips(store);
            QVERIFY(!tips.isWatchedDrawerTip());
            QVERIFY(tips.watchedDrawerTip());
            // Marking the tip a second time succeeds as well and adds no second entry, as the key
            // list below shows.
            QVERIFY(tips.watchedDrawerTip());
            QCOMPARE(store.keys(), QStringList{TipsUtils::kDrawerTip});
            QCOMPARE(store.read(TipsUtils::kDrawerTip), TipsUtils::kDrawerTip);
        }
        FileSecureStore reopened(dir.path());
        TipsUtils tips(reopened);
        QVERIFY(tips.isWatchedDrawerTip());
        QVERIFY(!tips.isWatchedMenuPageTip());
        // Asking about a tip that was not watched must not store anything: the single key is still
        // the one written before the reopening.
        QCOMPARE(reopened.keys().size(), 1);
        // The file holds no readable text.
        QFile raw(dir.filePath("secure_store.dat"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains("DrawerTip"));
    }

    void skippingAtFirstTargetMarksSeenLikeFinishing() {
        // Both ways of ending the tour go through the same steps and the same checks. Each round
        // has its own directory, so the flag set by the first cannot suppress the tour in the
        // second.
        for (bool skipAtFirst : {true, false}) {
            QTemporaryDir dir;
            FileSecureStore store(dir.path());
            TipsUtils tips(store);
            MainWindow window;
            auto* column = new QVBoxLayout;
            auto* add = new QPushButton(QStringLiteral("+"));
            auto* sort = new QPushButton(QStringLiteral("..."));
            column->addWidget(add);
            column->addWidget(sort);
            auto* page = new QWidget(&window);
            page->setLayout(column);
            window.layout()->addWidget(page);
            window.show();
            int ends = 0;
            // Plays the part of a page: it returns early when the flag is set, and stores the flag
            // only if the tour reports itself as seen.
            auto run = [&] {
                if (tips.isWatchedDictionariesListTip()) {
                    return;
                }
                VideoTargetGuide::instance().showTutorialDictionariesList(
                    &window, add, sort, [&](bool seen) {
                        // Counted on every call, so a tour that reported its end twice would be
                        // caught.
                        ++ends;
                        if (seen) {
                            tips.watchedDictionariesListTip();
                        }
                    });
            };
            run();
            TourOverlay* overlay = VideoTargetGuide::instance().overlay();
            QVERIFY(overlay && overlay->isVisible());
            // The tour starts at the first control handed over, with its text placed above that
            // control.
            QCOMPARE(overlay->currentTarget()->control.data(), add);
            QCOMPARE(overlay->currentTarget()->align, TourTarget::ContentAlign::Above);
            saveShot(window, "tour");
            if (skipAtFirst) {
                QTest::mouseClick(overlay->skipButton(), Qt::LeftButton);
            } else {
                // A click on the overlay moves to the next target. With two targets, the first
                // click leads to the sort button and the second ends the tour.
                QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
                QCOMPARE(overlay->currentTarget()->control.data(), sort);
                QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
            }
            QCOMPARE(ends, 1);
            QVERIFY(tips.isWatchedDictionariesListTip());
            run();  // never shown again
            QCOMPARE(ends, 1);
            // The guide is shared by both rounds, and this round's window and buttons are
            // destroyed at the closing brace, so the overlay has to be gone before the next tour
            // starts.
            QTRY_VERIFY(VideoTargetGuide::instance().overlay() == nullptr);
        }
    }

    void targetNotOnScreenIsPassedOver() {
        MainWindow window;
        auto* shown = new QPushButton(QStringLiteral("search"), &window);
        window.show();
        bool ended = false;
        // The download button does not exist on this screen.
        VideoTargetGuide::instance().showTutorialMenuPage(&window, nullptr, shown,
                                                          [&](bool) { ended = true; });
        TourOverlay* overlay = VideoTargetGuide::instance().overlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->currentTarget()->control.data(), shown);
        // The missing control keeps its place among the targets, so the list still holds two, but
        // the overlay opens directly on the second. A single click therefore ends the tour.
        QCOMPARE(VideoTargetGuide::instance().targets().size(), size_t(2));
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(ended);
    }

    void tourKeepsEveryHighlightWholeAndUncovered_data() {
        QTest::addColumn<int>("windowHeight");
        QTest::newRow("smallest window") << 650;
        QTest::newRow("tall window") << 950;
    }

    void tourKeepsEveryHighlightWholeAndUncovered() {
        // Controls where the screens have them: round buttons in the top corners, close
        // to the window's edges, and a wide field along the bottom, where the skip
        // button stands by default.
        QFETCH(int, windowHeight);
        // The window is 500 wide. The left button starts 4 pixels from the edge, and the right one
        // ends at 456 + 40 = 496, also 4 from its edge, so a highlight with a normal margin would
        // run over the border.
        MainWindow window;
        window.resize(500, windowHeight);
        auto* page = new QWidget(&window);
        auto button = [page](const char* name, QPoint at) {
            auto* b = new QPushButton(QString::fromLatin1(name), page);
            b->setObjectName(QString::fromLatin1(name));
            b->setGeometry(QRect(at, QSize(40, 40)));
            return b;
        };
        QPushButton* pencil = button("pencil", {4, 4});
        QPushButton* trash = button("trash", {52, 4});
        QPushButton* share = button("share", {456, 4});
        auto* comment = new QLineEdit(page);
        comment->setObjectName(QStringLiteral("comment"));
        window.show();
        // Placed by hand and raised because the page is not in the window's layout. This comes
        // after show(), when the window has its actual size.
        page->setGeometry(window.rect());
        page->raise();
        // Starting 52 above the bottom with a height of 44 leaves a gap of 8 below, equal to the
        // gaps at the sides.
        comment->setGeometry(8, page->height() - 52, page->width() - 16, 44);
        bool ended = false;
        VideoTargetGuide::instance().showTutorialEditDictionary(
            &window, pencil, trash, share, comment, [&](bool) { ended = true; });
        TourOverlay* overlay = VideoTargetGuide::instance().overlay();
        QVERIFY(overlay && overlay->isVisible());
        QVERIFY(overlay->highlightIsRound());  // shrunk to stay whole, still a circle
        saveShot(window, QStringLiteral("tour_corner_%1").arg(windowHeight));
        // Steps through the whole tour and returns one line of text per problem found. The
        // callback's flag is checked last, so a walk that stopped early would not pass.
        const QStringList problems = walkTourForCoverings(overlay);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(ended);
    }

    void tourCircleBecomesBoxWhenNoCircleFits() {
        // A control flush with the window's corner: no circle inside the window takes
        // it in, so the highlight is a box.
        MainWindow window;
        window.resize(500, 700);
        auto* page = new QWidget(&window);
        auto* corner = new QPushButton(QStringLiteral("x"), page);
        auto* other = new QPushButton(QStringLiteral("y"), page);
        window.show();
        page->setGeometry(window.rect());
        page->raise();
        // Only the first control touches the corner. The second stands well inside the window, so
        // one tour shows both shapes and proves that the choice is made anew for each target.
        corner->setGeometry(0, 0, 60, 30);
        other->setGeometry(200, 300, 60, 30);
        VideoTargetGuide::instance().showTutorialMenuPage(&window, corner, other, [](bool) {});
        TourOverlay* overlay = VideoTargetGuide::instance().overlay();
        QVERIFY(overlay);
        QVERIFY(!overlay->highlightIsRound());
        QVERIFY(overlay->highlight().contains(QRectF(0, 0, 60, 30)));
        overlay->next();
        QVERIFY(overlay->highlightIsRound());  // room enough away from the edges
        // A circle drawn with enough room is centred on its control, here at (230, 315); nothing
        // pushes it aside.
        QCOMPARE(overlay->highlight().center(), QRectF(200, 300, 60, 30).center());
        // Ends the tour while the window and its buttons still exist.
        overlay->skip();
    }

    void gallery() {
        // Every kit view on one page, rendered for a look by eye.
        MainWindow window;
        window.resize(500, 900);
        auto* page = new QWidget(&window);
        auto* column = new QVBoxLayout(page);
        auto* header = new CurvedHeader;
        header->setFixedHeight(140);
        column->addWidget(header);
        auto* menuBar = new AppBarMenuPage;
        column->addWidget(menuBar);
        // Empty callbacks will do, because nothing on this page types into the bar or sorts.
        auto* searchBar = new AppBarSearch({}, {}, {});
        auto* searchBack = new QWidget;
        searchBack->setStyleSheet("background: #44CBAA;");
        auto* searchRow = new QVBoxLayout(searchBack);
        searchRow->addWidget(searchBar);
        column->addWidget(searchBack);
        column->addWidget(new AppBarSimpleBackButton);
        auto* label = new QLabel(QStringLiteral("دانلود مطالب"));
        label->setStyleSheet("color: white;");
        label->setFont(Theme::titleMedium());
        column->addWidget(new CustomButton(label, 50));
        auto* textButtons = new QHBoxLayout;
        textButtons->addWidget(new CustomTextButton(QStringLiteral("ارسال")));
        auto* pressed = new CustomTextButton(QStringLiteral("حذف"));
        textButtons->addWidget(pressed);
        textButtons->addStretch();
        column->addLayout(textButtons);
        auto* cardText = new QLabel(QStringLiteral(
            "آنتی‌بیوتیک: دارویی برای درمان عفونت‌های "
            "باکتریایی"));
        cardText->setWordWrap(true);
        cardText->setContentsMargins(16, 16, 16, 16);
        auto* card = new CustomContainer(cardText);
        card->setMinimumHeight(110);
        column->addWidget(card);
        auto* loadingBack = new QWidget;
        loadingBack->setStyleSheet("background: #52E192;");
        loadingBack->setFixedHeight(70);
        auto* loadingRow = new QVBoxLayout(loadingBack);
        loadingRow->addWidget(new LoadingView);
        column->addWidget(loadingBack);
        column->addStretch();
        window.layout()->addWidget(page);
        window.show();
        // Held down while the picture is taken, so that the pressed look appears beside the normal
        // one; the release follows afterwards.
        QTest::mousePress(pressed, Qt::LeftButton);
        QVERIFY(pressed->isPressed());
        // Gives the event loop time to lay out and paint before the window is grabbed.
        QTest::qWait(50);
        saveShot(window, "gallery");
        QTest::mouseRelease(pressed, Qt::LeftButton);
        QVERIFY(!pressed->isPressed());
        // The curved header's bottom edge bulges to h − 25 in the middle.
        const QPainterPath curve = CurveClipper::path(QSizeF(400, 140));
        // With a height of 140 the edge at the middle lies at 140 − 25 = 115: y = 114 is inside
        // and y = 116 is outside. Near the side, at x = 2, even y = 92 is outside, so the edge
        // climbs towards the sides.
        QVERIFY(curve.contains(QPointF(200, 140 - 26)));
        QVERIFY(!curve.contains(QPointF(200, 140 - 24)));
        QVERIFY(!curve.contains(QPointF(2, 140 - 48)));
    }
};

// Generates main() with a QApplication. The class is declared in this .cpp, so its moc output has
// to be included below for Q_OBJECT to link.
QTEST_MAIN(KitTest)
#include "kit_test.moc"
