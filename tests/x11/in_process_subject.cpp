/*
 * Runs the look-up in the test process itself, so that its objects can be read directly. start()
 * only checks the platform and starts the service; beginCase() then signs in, downloads and builds
 * a new LookupController over the main window for each test. state() and waitUntilDrawn()
 * dereference that controller, so they need a beginCase() that returned true and no endCase()
 * since.
 */
#include "x11/in_process_subject.h"

#include <QGuiApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "app/e2e/e2e_lookup_state.h"
#include "app/lookup_controller.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/app_config_database.h"
#include "page/config_page/config_page.h"
#include "page/config_page/lookup_settings.h"
#include "page/lookup_popup/lookup_popup.h"
#include "platform/global_shortcuts.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/ui_actions.h"

InProcessSubject::InProcessSubject() = default;

// Defined here, where LookupController is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
InProcessSubject::~InProcessSubject() = default;

bool InProcessSubject::start(const XvfbServer&) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        !GlobalShortcuts::isAvailable()) {
        error_ =
            QStringLiteral("no global keys on the platform ") + QGuiApplication::platformName();
        return false;
    }
    if (!app_.startService()) {
        error_ = app_.errorString();
        return false;
    }
    return true;
}

bool InProcessSubject::beginCase() {
    app_.beginCase();
    app_.storeSession(app_.signIn(QStringLiteral("09127770035")));
    if (app_.downloadEveryCategory() <= 0) {
        return false;
    }
    lookup_ = std::make_unique<LookupController>(app_.window());
    app_.window().hide();
    return true;
}

// The controller was built on app_.window(), so it goes before the harness ends the case.
void InProcessSubject::endCase() {
    lookup_.reset();  // lets go of the keys
    app_.endCase();
}

QJsonObject InProcessSubject::state() {
    return E2eLookupState::of(*lookup_);
}

void InProcessSubject::waitUntilDrawn() {
    LookupPopup* popup = lookup_->popup();
    // windowHandle() is null until the popup has a native window, hence the check before
    // isExposed().
    spinUntil([&] { return popup->windowHandle() && popup->windowHandle()->isExposed(); });
    QCoreApplication::processEvents();  // its first frame, drawn and sent
}

QString InProcessSubject::saveLookupKeys(const QString& keys) {
    app_.window().show();
    app_.navigator().push(new Page);
    app_.navigator().push(new ConfigPage);
    ConfigPage* page = app_.waitForTop<ConfigPage>();
    if (!page || !spinUntil([&] { return page->lookupSettings() != nullptr; })) {
        QTest::qFail("the settings did not open", __FILE__, __LINE__);
        return {};
    }
    LookupSettings* settings = page->lookupSettings();
    // A failed check leaves only this lambda, so the steps below still run.
    [&] { QVERIFY2(!settings->shortcutsNote(), "this desktop gives global keys"); }();
    settings->lookupEdit()->setKeySequence(QKeySequence::fromString(keys));
    page->onSave();
    QLabel* message = settings->messageFor(GlobalShortcuts::Slot::lookup);
    const bool shown = spinUntil([&] { return message->isVisible(); });
    [&] {
        QCOMPARE(app_.navigator().top(), page);  // left open to choose other keys
        QVERIFY(!sl<AppConfigDatabase>().getAppConfig().lookupShortcut);
    }();
    app_.screenshot(QStringLiteral("x11_shortcut_taken"));
    // Text in a label that did not become visible in time does not count as a message.
    return shown ? message->text() : QString();
}
