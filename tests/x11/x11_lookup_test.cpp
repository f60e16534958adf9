#include "x11/x11_lookup_test.h"

#include <QDir>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QWindow>

#include "app/lookup_controller.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/app_config_database.h"
#include "page/config_page/config_cubit.h"
#include "page/config_page/config_page.h"
#include "page/config_page/lookup_settings.h"
#include "page/lookup_popup/lookup_popup.h"
#include "platform/global_shortcuts.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/ui_actions.h"
#include "support/xvfb_server.h"

namespace {

const QString kWord = QStringLiteral("آسپرین");
// One letter more than the stored name, as it is often written.
const QString kMisspelt = QStringLiteral("آسپیرین");
const QString kCopiedWhileWatching = QStringLiteral("سرفه");
// Keys the other client holds in the last test.
const QString kHeldKeys = QStringLiteral("Ctrl+Alt+L");

}  // namespace

X11LookupTest::X11LookupTest(XvfbServer& x) : x_(x) {}

X11LookupTest::~X11LookupTest() = default;

void X11LookupTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(GlobalShortcuts::isAvailable());
    QVERIFY2(app_.startService(), qPrintable(app_.errorString()));
    QVERIFY2(other_.start(x_), qPrintable(other_.errorString()));
}

void X11LookupTest::cleanupTestCase() {
    other_.stop();
}

void X11LookupTest::init() {
    app_.beginCase();
    app_.storeSession(app_.signIn(QStringLiteral("09127770035")));
    QVERIFY(app_.downloadEveryCategory() > 0);
    lookup_ = std::make_unique<LookupController>(app_.window());
    app_.window().hide();  // as when it waits in the tray; the settings test shows it
    QCOMPARE(lookup_->shortcuts().keys(GlobalShortcuts::Slot::lookup),
             QKeySequence(AppConfig::kDefaultLookupShortcut));
    // The other program has the keyboard, as when a person reads a text there.
    bool ok = false;
    x_.run(QStringLiteral("xdotool"), {"windowfocus", "--sync", other_.window()}, &ok);
    QVERIFY(ok);
    QCOMPARE(focusedWindow(), other_.window());
}

void X11LookupTest::cleanup() {
    lookup_.reset();  // lets go of the keys
    app_.endCase();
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

bool X11LookupTest::waitForEntry(const QString& name) {
    LookupPopup* popup = lookup_->popup();
    return spinUntil([&] { return popup->isVisible() && popup->nameLabel()->text() == name; },
                     10000);
}

void X11LookupTest::shortcutShowsTheCopiedWordAndEscapeLeavesTheFocus() {
    copy(kWord);
    press(QStringLiteral("ctrl+alt+k"));
    LookupPopup* popup = lookup_->popup();
    QVERIFY2(waitForEntry(kWord), qPrintable(popup->nameLabel()->text()));
    QVERIFY(popup->shownWord());
    QVERIFY(!popup->descriptionLabel()->text().isEmpty());
    QVERIFY(!popup->categoryLabel()->text().isEmpty());
    QVERIFY(!popup->nothingLabel()->isVisible());
    // Showing it gave the focus to no window of this program.
    QCOMPARE(focusedWindow(), other_.window());
    if (const QString dir = qEnvironmentVariable("KOLORA_SCREENSHOT_DIR");
        !dir.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty()) {
        QVERIFY(spinUntil([&] { return popup->windowHandle()->isExposed(); }));
        QCoreApplication::processEvents();  // its first frame, drawn and sent
        x_.run(QStringLiteral("import"),
               {"-window", "root", QDir(dir).filePath(QStringLiteral("lookup_popup_x11.png"))});
    }

    press(QStringLiteral("Escape"));
    QVERIFY(spinUntil([&] { return !popup->isVisible(); }, 10000));
    QCOMPARE(focusedWindow(), other_.window());
    // Escape is let go with the window, so that it reaches the other program again.
    QCOMPARE(lookup_->shortcuts().keys(GlobalShortcuts::Slot::escape), QKeySequence());
}

void X11LookupTest::misspeltWordShowsSimilarNames() {
    copy(kMisspelt);
    press(QStringLiteral("ctrl+alt+k"));
    LookupPopup* popup = lookup_->popup();
    QVERIFY2(waitForEntry(kWord), qPrintable(popup->nameLabel()->text()));
    QCOMPARE(popup->lookup().found, WordLookup::Found::similar);
    QCOMPARE(popup->othersTitle()->text(), LookupPopup::kSimilarTitle);
    // The shortcut again closes it, the focus still where it was.
    press(QStringLiteral("ctrl+alt+k"));
    QVERIFY(spinUntil([&] { return !popup->isVisible(); }, 10000));
    QCOMPARE(focusedWindow(), other_.window());
}

void X11LookupTest::watchingOpensTheWindowOnACopy() {
    press(QStringLiteral("ctrl+alt+j"));
    QVERIFY(spinUntil([&] { return lookup_->isWatching(); }, 10000));
    copy(kCopiedWhileWatching);
    QVERIFY2(waitForEntry(kCopiedWhileWatching), qPrintable(lookup_->popup()->nameLabel()->text()));
    QCOMPARE(focusedWindow(), other_.window());
    press(QStringLiteral("Escape"));
    QVERIFY(spinUntil([&] { return !lookup_->popup()->isVisible(); }, 10000));
    press(QStringLiteral("ctrl+alt+j"));
    QVERIFY(spinUntil([&] { return !lookup_->isWatching(); }, 10000));
}

void X11LookupTest::shortcutHeldByAnotherProgramGivesTheMessage() {
    QVERIFY(other_.grab(kHeldKeys));
    app_.window().show();
    app_.navigator().push(new Page);
    app_.navigator().push(new ConfigPage);
    ConfigPage* page = app_.waitForTop<ConfigPage>();
    QVERIFY(page);
    QVERIFY(spinUntil([&] { return page->lookupSettings() != nullptr; }));
    LookupSettings* settings = page->lookupSettings();
    QVERIFY(!settings->shortcutsNote());  // this desktop gives global keys
    settings->lookupEdit()->setKeySequence(QKeySequence::fromString(kHeldKeys));
    page->onSave();
    QLabel* message = settings->messageFor(GlobalShortcuts::Slot::lookup);
    QVERIFY(spinUntil([&] { return message->isVisible(); }));
    QCOMPARE(message->text(), ConfigCubit::kShortcutTaken);
    QCOMPARE(app_.navigator().top(), page);  // left open to choose other keys
    QVERIFY(!sl<AppConfigDatabase>().getAppConfig().lookupShortcut);
    app_.screenshot(QStringLiteral("x11_shortcut_taken"));

    // The keys it had still look up.
    copy(kWord);
    press(QStringLiteral("ctrl+alt+k"));
    QVERIFY(waitForEntry(kWord));
    press(QStringLiteral("Escape"));
    QVERIFY(spinUntil([&] { return !lookup_->popup()->isVisible(); }, 10000));
}
