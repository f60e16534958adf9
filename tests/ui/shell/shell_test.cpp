/*
 * Checks the main window, the theme, the splash drawing, the service registry and the page
 * navigator. The navigator tests each build a Navigator of their own, push plain pages and watch
 * its depth, its top page and what is visible. Fades and removals end in the event loop, so their
 * results are mostly polled with the QTRY macros, while what must hold at once is compared
 * directly. The tests share the theme, applied before the first of them, and the one service
 * registry, which its test resets before and after use.
 */
#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "animations/fade_transition_route.h"
#include "api_service/auth_repository.h"
#include "api_service/clients/api_client.h"
#include "api_service/user_repository.h"
#include "app/main_window.h"
#include "app/setup_singletons.h"
#include "core/service_locator.h"
#include "database/app_config_database.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/inbox_list_page/inbox_list_cubit.h"
#include "page/splash_screen_page/splash_screen.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "shell/theme.h"

class ShellTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { Theme::apply(*qApp); }

    void windowHasTitleAndSizeLimits() {
        MainWindow window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("کلورا"));
        // Both sizes lie outside the limits: 100 by 100 is raised to the minimum, 2000 by 2000 is
        // cut to the maximum.
        window.resize(100, 100);
        QCOMPARE(window.size(), QSize(500, 650));
        window.resize(2000, 2000);
        QCOMPARE(window.size(), QSize(550, 950));
        QCOMPARE(qApp->layoutDirection(), Qt::RightToLeft);
    }

    void themeFamiliesResolveToShippedFont() {
        for (const QFont& f : {Theme::titleLarge(), Theme::bodyMedium()}) {
            // QFontInfo describes the font that was really matched, not the one asked for, so a
            // font that failed to load would show up as another family.
            QFontInfo info(f);
            QCOMPARE(info.family(), QStringLiteral("Vazirmatn"));
            QCOMPARE(info.pixelSize(), 16);
        }
        QCOMPARE(QFontInfo(Theme::titleLarge()).weight(), int(QFont::Bold));
    }

    // The expected sides fit 60 per cent of the width with a limit of 450: a width of 500 gives
    // 300, and 750 is where the limit is just reached.
    void splashLogoFollowsWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::newRow("wide") << 800 << 450;
        QTest::newRow("just over") << 751 << 450;
        QTest::newRow("at 750") << 750 << 450;
        QTest::newRow("narrow") << 500 << 300;
    }
    void splashLogoFollowsWindowWidth() {
        QFETCH(int, width);
        QFETCH(int, side);
        QCOMPARE(SplashScreen::logoSide(width), side);
    }

    void splashRendersBackgroundAndLogo() {
        MainWindow window;
        window.resize(500, 800);
        window.show();
        window.navigator()->push(new SplashScreen);
        // Waits a little longer than the fade, so that the grab does not catch a half-transparent
        // page.
        QTest::qWait(FadeTransitionRoute::kDurationMs + 50);
        const QImage shot = window.grab().toImage();
        // The logo's green disc sits in the centre, over the pale background:
        // probe the disc beside its white cross.
        const int side = SplashScreen::logoSide(shot.width());
        // With one device pixel per unit the shot is 500 by 800 and the side 300, so top is 250.
        // The probe then lands at x = 250 - 50 = 200 and y = 250 + 60 = 310.
        const int top = (shot.height() - side) / 2;
        const QColor centre = shot.pixelColor(shot.width() / 2 - side / 6, top + side / 5);
        QVERIFY2(centre.green() > 180 && centre.red() < 140, qPrintable(centre.name()));
        const QColor corner = shot.pixelColor(5, 5);
        QVERIFY2(corner.lightness() > 200, qPrintable(corner.name()));
        if (const QByteArray dir = qgetenv("KOLORA_SCREENSHOT_DIR"); !dir.isEmpty()) {
            shot.save(QString::fromLocal8Bit(dir) + "/splash.png");
        }
    }

    void registryHoldsSharedServicesInOrder() {
        ServiceLocator& locator = ServiceLocator::instance();
        // Starting from an empty registry makes the indexes below count from the first
        // registration.
        locator.reset();
        setupSingletons();
        const auto& order = locator.registrationOrder();
        // Index 18 is read below, so at least 19 entries are needed. More may be registered after
        // them without breaking this test.
        QVERIFY(order.size() >= 19);
        QCOMPARE(order[0], std::type_index(typeid(LoggedInUserCubit)));
        QCOMPARE(order[1], std::type_index(typeid(UserDatabase)));
        QCOMPARE(order[6], std::type_index(typeid(ApiClient)));
        QCOMPARE(order[7], std::type_index(typeid(AuthRepository)));
        QCOMPARE(order[15], std::type_index(typeid(InboxListCubit)));
        QCOMPARE(order[18], std::type_index(typeid(AppConfigDatabase)));
        // Nothing is built at registration; later lookups answer the first object.
        QVERIFY(!locator.isBuilt<ApiClient>());
        QCOMPARE(&sl<LoggedInUserCubit>(), &sl<LoggedInUserCubit>());
        // Two repositories send through the one HTTP client.
        sl<AuthRepository>();
        sl<UserRepository>();
        QVERIFY(locator.isBuilt<ApiClient>());
        QCOMPARE(&sl<ApiClient>().init(), &sl<ApiClient>().init());
        // Drops the services built here, so that they do not reach the tests that follow.
        locator.reset();
    }

    void pushFadesInThenHidesPageBelow() {
        Navigator nav;
        nav.resize(500, 700);
        nav.show();
        auto* first = new Page;
        auto* second = new Page;
        nav.push(first);
        nav.push(second);
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(nav.top(), second);
        // During the fade the page below still shows through.
        QVERIFY(first->isVisible());
        QVERIFY(second->graphicsEffect() != nullptr);
        // The end of the fade does three things, checked in turn: it hides the page below, removes
        // the effect from the new page and leaves that page filling the navigator.
        QTRY_VERIFY_WITH_TIMEOUT(!first->isVisible(), 1000);
        QVERIFY(second->graphicsEffect() == nullptr);
        QCOMPARE(second->geometry(), nav.rect());
    }

    void pushForResultAnswersThePoppedValue() {
        Navigator nav;
        nav.show();
        nav.push(new Page);
        QVariant answer;
        bool done = false;
        // The lambda is kept in a variable because the coroutine reaches its captures through the
        // lambda object. A temporary would be gone by the time the coroutine resumes.
        auto task = [&]() -> QCoro::Task<void> {
            auto pushed = nav.pushForResult(new Page);
            answer = co_await std::move(pushed);
            done = true;
        };
        // A QCoro task runs at once up to its first real wait, so the second page is already
        // pushed when the depth is checked.
        auto running = task();
        QCOMPARE(nav.depth(), 2);
        nav.pop(QStringLiteral("added"));
        QVERIFY(!done);  // heard from the event loop, not inside pop()
        QTRY_VERIFY(done);
        QCOMPARE(answer.toString(), QStringLiteral("added"));
        QTRY_COMPARE(nav.depth(), 1);
    }

    void removedRoutesAnswerWithoutResult() {
        Navigator nav;
        nav.show();
        nav.push(new Page);
        bool done = false;
        // Starts as a valid value, so an invalid one at the end proves that the answer was really
        // delivered.
        QVariant answer = QStringLiteral("unset");
        auto task = [&]() -> QCoro::Task<void> {
            auto pushed = nav.pushForResult(new Page);
            answer = co_await std::move(pushed);
            done = true;
        };
        auto running = task();
        // The QPointer turns null when the page is deleted, which tells a destroyed page from one
        // that is only hidden.
        QPointer<QWidget> old = nav.top();
        auto* fresh = new Page;
        nav.pushAndRemoveAll(fresh);
        QTRY_VERIFY(done);
        QVERIFY(!answer.isValid());
        QTRY_COMPARE(nav.depth(), 1);
        QCOMPARE(nav.top(), fresh);
        QTRY_VERIFY(old.isNull());
    }

    void closingEveryPageEndsTheOpenersWaitingOnThem() {
        Navigator nav;
        nav.show();
        nav.push(new Page);
        // Counts the waiting coroutine's frame.
        struct FrameProbe {
            // A reference to the test's own counter, so it can still be read after the frame is
            // gone: 1 while the opener waits, 0 once its frame is destroyed.
            int& alive;
            explicit FrameProbe(int& count) : alive(count) { ++alive; }
            ~FrameProbe() { --alive; }
        };
        int frames = 0;
        bool resumed = false;
        auto opener = [&]() -> QCoro::Task<void> {
            const FrameProbe probe(frames);
            auto pushed = nav.pushForResult(new Page);
            const QVariant answer = co_await std::move(pushed);
            // True only if the opener went on and also got an invalid answer, so one flag checks
            // both.
            resumed = !answer.isValid();
        };
        auto running = opener();
        QCOMPARE(frames, 1);

        // As at the program's end: every page dropped, the queued calls delivered.
        nav.closeAll();
        QCOMPARE(nav.depth(), 0);
        // Delivers the queued calls by hand, without running an event loop. A null receiver means
        // every object of this thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QVERIFY(resumed);
        QCOMPARE(frames, 0);
    }

    void replacementDropsOnlyTheTop() {
        Navigator nav;
        nav.show();
        auto* root = new Page;
        nav.push(root);
        nav.push(new Page);
        auto* replacement = new Page;
        nav.pushReplacement(replacement);
        QTRY_COMPARE(nav.depth(), 2);
        // Index 0 is the bottom of the stack.
        QCOMPARE(nav.pageAt(0), root);
        QCOMPARE(nav.top(), replacement);
    }

    void lastPageIsNeverPopped() {
        Navigator nav;
        nav.show();
        auto* only = new Page;
        nav.push(only);
        nav.pop();
        nav.maybePop();
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(nav.top(), only);
    }

    void escapeGoesBack() {
        Navigator nav;
        nav.show();
        nav.push(new Page);
        nav.push(new Page);
        QTest::keyClick(&nav, Qt::Key_Escape);
        QTRY_COMPARE(nav.depth(), 1);
    }

    void duringAFadeOnlyTheNewTopPageTakesInput() {
        Navigator nav;
        nav.resize(400, 300);
        nav.show();
        // Keyboard focus needs an active window; without one QApplication::focusWidget() could be
        // null below.
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        // One full-size button on each page, so a click or Space reaches whichever has it.
        auto pageWithButton = [](int& presses) {
            auto* page = new Page;
            auto* button = new QPushButton(QStringLiteral("x"), page);
            button->setGeometry(0, 0, 400, 300);
            QObject::connect(button, &QPushButton::clicked, page, [&presses] { ++presses; });
            return std::pair(page, button);
        };
        int lowerPresses = 0;
        int upperPresses = 0;
        auto [lower, lowerButton] = pageWithButton(lowerPresses);
        nav.push(lower);
        // The first fade has to be over, so that the fading seen below belongs to the second push
        // alone.
        QTRY_VERIFY(!nav.findChild<FadeTransitionRoute*>()->isFading());
        lowerButton->setFocus();

        auto [upper, upperButton] = pageWithButton(upperPresses);
        nav.push(upper);
        // The route pushed last is taken as the last child, so this is the upper page's fade.
        QVERIFY(nav.findChildren<FadeTransitionRoute*>().last()->isFading());
        // The focus has to leave the lower button as soon as the push is made, for the upper page
        // itself or a widget inside it.
        QVERIFY(upper->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == upper);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(lowerPresses, 0);  // the covered page heard nothing

        // Once the lower page is hidden the push's fade has ended, so the pop below starts a fade
        // of its own.
        QTRY_VERIFY(!lower->isVisible());
        upperButton->setFocus();
        nav.pop();
        // Fading out: the keyboard is back on the lower page's button, clicks pass through.
        QCOMPARE(QApplication::focusWidget(), lowerButton);
        // Sent to the window and not to a widget, so Qt picks the receiver under the point as it
        // does for a real click. The point is the middle of the 400 by 300 window, which both
        // buttons cover.
        QTest::mouseClick(nav.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
        QCOMPARE(upperPresses, 0);
        QCOMPARE(lowerPresses, 1);
    }

    void navigationDuringAFadeFinishesItFirst() {
        Navigator nav;
        nav.show();
        auto* a = new Page;
        nav.push(a);
        nav.push(new Page);
        nav.pop();  // before the push's fade ended
        QTRY_COMPARE(nav.depth(), 1);
        QCOMPARE(nav.top(), a);
        // The end of the push's fade hides the page below, so the pop has to make it visible
        // again.
        QTRY_VERIFY(a->isVisible());
    }
};

// Supplies main with a QApplication. The moc file is included because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
