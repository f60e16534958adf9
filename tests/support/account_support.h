#pragma once

// Helpers shared by the account screen tests: one development service for the
// whole program, a record of every notice shown, and short ways to drive the
// sign-in page.

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <chrono>

#include "support/ui_harness.h"

class LoginPage;
class SmsVerifyDialog;

// The harness of this test program; its service is started by main().
UiHarness& accountHarness();

// Every notice shown in the window while it lives, in order, with its kind.
class ToastLog : public QObject {
    Q_OBJECT
  public:
    struct Entry {
        QString text;
        bool warning = false;
    };

    explicit ToastLog(QWidget* window);
    const QList<Entry>& entries() const { return entries_; }
    QStringList texts() const;
    QStringList warnings() const;
    QStringList successes() const;
    bool contains(const QString& text) const { return texts().contains(text); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    QList<Entry> entries_;
};

// How many calls the service received on `path` (for example "/api/auth/sendVerifyCode/").
int requestCount(const QString& path);
// The last /api/ call: a header's value by name, case-insensitively (null when absent).
QString lastRequestHeader(const QString& name);
// The last /api/ call's multipart part named `name`, or an empty object.
QJsonObject lastRequestPart(const QString& name);

// Opens the sign-in page as the only page and waits until it shows.
LoginPage* openLoginPage(std::chrono::milliseconds tick = std::chrono::milliseconds(1000));
// Types into a widget as a keyboard would.
void typeInto(QWidget* field, const QString& text);
// Left click in the middle of a widget.
void tap(QWidget* widget);
// Agrees to the terms, types the number and asks for the code; answers the
// dialog once it opens (null when none opened).
SmsVerifyDialog* requestCode(LoginPage* page, const QString& phone);
