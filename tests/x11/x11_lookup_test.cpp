#include "x11/x11_lookup_test.h"

#include <QDir>
#include <QKeySequence>
#include <QProcess>
#include <QStandardPaths>

#include "model/app_config.h"
#include "page/config_page/config_cubit.h"
#include "page/lookup_popup/lookup_popup.h"
#include "support/ui_actions.h"
#include "support/xvfb_server.h"
#include "x11/lookup_subject.h"

namespace {

const QString kWord = QStringLiteral("آسپرین");
// One letter more than the stored name, as it is often written.
const QString kMisspelt = QStringLiteral("آسپیرین");
const QString kCopiedWhileWatching = QStringLiteral("سرفه");
// Keys the other client holds in the last test.
const QString kHeldKeys = QStringLiteral("Ctrl+Alt+L");

}  // namespace

X11LookupTest::X11LookupTest(XvfbServer& x, LookupSubject& subject) : x_(x), subject_(subject) {}

X11LookupTest::~X11LookupTest() = default;

void X11LookupTest::initTestCase() {
    QVERIFY2(subject_.start(x_), qPrintable(subject_.errorString()));
    QVERIFY2(other_.start(x_), qPrintable(other_.errorString()));
}

void X11LookupTest::cleanupTestCase() {
    other_.stop();
    subject_.stop();
}

void X11LookupTest::init() {
    QVERIFY2(subject_.beginCase(), qPrintable(subject_.errorString()));
    const QJsonObject state = subject_.state();
    QVERIFY(!state.value("shown").toBool());
    QCOMPARE(QKeySequence::fromString(state.value("lookupKeys").toString()),
             QKeySequence(AppConfig::kDefaultLookupShortcut));
    // The other program has the keyboard, as when a person reads a text there.
    bool ok = false;
    x_.run(QStringLiteral("xdotool"), {"windowfocus", "--sync", other_.window()}, &ok);
    QVERIFY(ok);
    QCOMPARE(focusedWindow(), other_.window());
}

void X11LookupTest::cleanup() {
    subject_.endCase();
}

void X11LookupTest::copy(const QString& text) {
    QVERIFY2(x_.copy(text), "xclip did not copy");
}

void X11LookupTest::press(const QString& keys) {
    bool ok = false;
    x_.run(QStringLiteral("xdotool"), {"key", keys}, &ok);
    QVERIFY2(ok, qPrintable(QStringLiteral("xdotool did not press ") + keys));
}

QString X11LookupTest::focusedWindow() {
    return x_.run(QStringLiteral("xdotool"), {"getwindowfocus"});
}

bool X11LookupTest::waitForState(const std::function<bool(const QJsonObject&)>& accept) {
    return spinUntil([&] { return accept(subject_.state()); }, 10000);
}

bool X11LookupTest::waitForEntry(const QString& name) {
    const bool shown = waitForState([&](const QJsonObject& state) {
        return state.value("shown").toBool() && state.value("name").toString() == name;
    });
    if (!shown) {
        qWarning().noquote() << "the look-up shows" << subject_.state();
    }
    return shown;
}

bool X11LookupTest::waitUntilClosed() {
    return waitForState([](const QJsonObject& state) { return !state.value("shown").toBool(); });
}

void X11LookupTest::shortcutShowsTheCopiedWordAndEscapeLeavesTheFocus() {
    copy(kWord);
    press(QStringLiteral("ctrl+alt+k"));
    QVERIFY(waitForEntry(kWord));
    const QJsonObject state = subject_.state();
    QCOMPARE(state.value("found").toString(), QStringLiteral("name"));
    QVERIFY(!state.value("description").toString().isEmpty());
    QVERIFY(!state.value("category").toString().isEmpty());
    QVERIFY(!state.value("nothingShown").toBool());
    // Showing it gave the focus to no window of this program.
    QCOMPARE(focusedWindow(), other_.window());
    if (const QString dir = qEnvironmentVariable("KOLORA_SCREENSHOT_DIR");
        !dir.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty()) {
        subject_.waitUntilDrawn();
        x_.run(QStringLiteral("import"),
               {"-window", "root", QDir(dir).filePath(QStringLiteral("lookup_popup_x11.png"))});
    }

    press(QStringLiteral("Escape"));
    QVERIFY(waitUntilClosed());
    QCOMPARE(focusedWindow(), other_.window());
    // Escape is let go with the window, so that it reaches the other program again.
    QVERIFY(!subject_.state().value("escapeHeld").toBool());
}

void X11LookupTest::misspeltWordShowsSimilarNames() {
    copy(kMisspelt);
    press(QStringLiteral("ctrl+alt+k"));
    QVERIFY(waitForEntry(kWord));
    const QJsonObject state = subject_.state();
    QCOMPARE(state.value("found").toString(), QStringLiteral("similar"));
    QCOMPARE(state.value("othersTitle").toString(), LookupPopup::kSimilarTitle);
    // The shortcut again closes it, the focus still where it was.
    press(QStringLiteral("ctrl+alt+k"));
    QVERIFY(waitUntilClosed());
    QCOMPARE(focusedWindow(), other_.window());
}

void X11LookupTest::clickInTheOtherProgramClosesTheWindow_data() {
    QTest::addColumn<QStringList>("click");
    // Held for a moment, as a person clicks with a mouse.
    QTest::newRow("held") << QStringList{"mousedown", "1", "sleep", "0.2", "mouseup", "1"};
    // Press and release at once, as a touchpad tap gives them: the button is never seen held.
    QTest::newRow("instant") << QStringList{"click", "1"};
}

void X11LookupTest::clickInTheOtherProgramClosesTheWindow() {
    QFETCH(QStringList, click);
    // The window opens beside the pointer, and the click comes where the pointer is: in the
    // other program's text, outside the window.
    bool ok = false;
    x_.run(QStringLiteral("xdotool"), {"mousemove", "300", "300"}, &ok);
    QVERIFY(ok);
    copy(kWord);
    press(QStringLiteral("ctrl+alt+k"));
    QVERIFY(waitForEntry(kWord));
    // The click runs while this process goes on (the look-up may be in it).
    QProcess clicking;
    clicking.start(QStringLiteral("xdotool"), click);
    QVERIFY(waitUntilClosed());
    // Let go before the next test, whose window would see the button still held.
    QVERIFY(spinUntil([&] { return clicking.state() == QProcess::NotRunning; }, 10000));
    QCOMPARE(clicking.exitCode(), 0);
    QCOMPARE(focusedWindow(), other_.window());
}

void X11LookupTest::watchingOpensTheWindowOnACopy() {
    press(QStringLiteral("ctrl+alt+j"));
    QVERIFY(waitForState([](const QJsonObject& s) { return s.value("watching").toBool(); }));
    copy(kCopiedWhileWatching);
    QVERIFY(waitForEntry(kCopiedWhileWatching));
    QCOMPARE(focusedWindow(), other_.window());
    press(QStringLiteral("Escape"));
    QVERIFY(waitUntilClosed());
    press(QStringLiteral("ctrl+alt+j"));
    QVERIFY(waitForState([](const QJsonObject& s) { return !s.value("watching").toBool(); }));
}

void X11LookupTest::shortcutHeldByAnotherProgramGivesTheMessage() {
    QVERIFY(other_.grab(kHeldKeys));
    QCOMPARE(subject_.saveLookupKeys(kHeldKeys), ConfigCubit::kShortcutTaken);
    QVERIFY(!QTest::currentTestFailed());

    // The keys it had still look up.
    copy(kWord);
    press(QStringLiteral("ctrl+alt+k"));
    QVERIFY(waitForEntry(kWord));
    press(QStringLiteral("Escape"));
    QVERIFY(waitUntilClosed());
}
