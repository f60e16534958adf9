/*
 * Drives the sign-in page through key and mouse events and reads the outcome from two sides: the
 * notices shown in a window and the calls the service received. The helpers share the one harness
 * behind accountHarness(), so its service must be running before they query it. A page from
 * openLoginPage() goes to requestCode(), which builds on typeInto() and tap(). A ToastLog records
 * from its construction on, so it must exist before the action whose notices matter.
 */
#include "support/account_support.h"

#include <QCheckBox>
#include <QEvent>
#include <QJsonArray>
#include <QTest>

#include "page/common/digits_field.h"
#include "page/login/ui/login_page.h"
#include "page/login/ui/sms_verify_dialog.h"
#include "shell/navigator.h"
#include "widget/buttons/custom_button.h"
#include "widget/toasts/toast_widget.h"

UiHarness& accountHarness() {
    static UiHarness harness;
    return harness;
}

ToastLog::ToastLog(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

bool ToastLog::eventFilter(QObject* watched, QEvent* event) {
    // A notice is polished when it first shows, after its text was set.
    if (watched == window_ && event->type() == QEvent::ChildPolished) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (auto* toast = qobject_cast<ToastWidget*>(child)) {
            // The kind is read from the background colour: kWarning makes a warning, and any other
            // colour lands in successes().
            entries_.append(
                {toast->text(), toast->background() == QColor::fromRgba(ToastWidget::kWarning)});
        }
    }
    // The base filter returns false, so the window still gets the event.
    return QObject::eventFilter(watched, event);
}

QStringList ToastLog::texts() const {
    QStringList all;
    for (const Entry& e : entries_) {
        all << e.text;
    }
    return all;
}

QStringList ToastLog::warnings() const {
    QStringList all;
    for (const Entry& e : entries_) {
        if (e.warning) {
            all << e.text;
        }
    }
    return all;
}

QStringList ToastLog::successes() const {
    QStringList all;
    for (const Entry& e : entries_) {
        if (!e.warning) {
            all << e.text;
        }
    }
    return all;
}

// A path missing from the counts gives 0; compare the values before and after an action, as
// earlier calls count too.
int requestCount(const QString& path) {
    const QJsonDocument counts =
        accountHarness().service().dev("GET", QStringLiteral("/dev/requests"));
    return counts.object().value("paths").toObject().value(path).toInt();
}

QString lastRequestHeader(const QString& name) {
    const QJsonObject headers =
        accountHarness().service().lastRequest().value("headers").toObject();
    // QJsonObject lookup is case-sensitive, hence the scan.
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            return it.value().toString();
        }
    }
    return QString();
}

QJsonObject lastRequestPart(const QString& name) {
    const QJsonArray parts = accountHarness().service().lastRequest().value("parts").toArray();
    for (const QJsonValue& part : parts) {
        if (part.toObject().value("name").toString() == name) {
            return part.toObject();
        }
    }
    return QJsonObject();
}

LoginPage* openLoginPage(std::chrono::milliseconds tick) {
    accountHarness().navigator().pushAndRemoveAll(new LoginPage(tick));
    return accountHarness().waitForTop<LoginPage>();
}

void typeInto(QWidget* field, const QString& text) {
    field->setFocus();
    // QTest::keyClicks sends Latin-1 only; a Persian keyboard sends the
    // characters themselves.
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

SmsVerifyDialog* requestCode(LoginPage* page, const QString& phone) {
    page->rulesCheckBox()->setChecked(true);
    page->numberField()->clear();
    typeInto(page->numberField(), phone);
    // Counted before the tap so that a dialog already open is not taken for the new one: with 1
    // open, the wait ends at 2.
    const int before = page->openDialogCount();
    tap(page->sendButton());
    // Runs the event loop for up to 5 s without failing the test itself; the caller sees null
    // instead.
    QTRY_LOOP_IMPL(page->openDialogCount() > before, 5000, 20);
    return page->openDialogCount() > before ? page->topDialog() : nullptr;
}
