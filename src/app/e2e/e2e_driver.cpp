/*
 * Reads JSON commands line by line from a socket, acts on the program's widgets and writes an
 * answer for each. startIfRequested() makes the driver, listen() opens one of two servers, serve()
 * ties each connection to onReadyRead(), and that hands parsed commands to handle(). handle()
 * first deals with commands that need no single target, then finds one target for reading,
 * clicking, typing and keys. Clicks, keys, wheel turns and quitting are posted with zero timers,
 * so they happen after their answer is written; typing is done before it. A client that waits for
 * an effect has to ask again.
 */
#include "app/e2e/e2e_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "app/e2e/e2e_lookup_state.h"
#include "app/e2e/e2e_memory_report.h"
#include "app/e2e/e2e_platform.h"
#include "app/e2e/e2e_widget_finder.h"
#include "app/lookup_controller.h"
#include "shell/navigator.h"

Q_LOGGING_CATEGORY(lcE2e, "kolora.e2e")

namespace {

QJsonObject failure(const QString& error) {
    return {{"ok", false}, {"error", error}};
}

QJsonObject success(QJsonObject fields = {}) {
    // Inserted last, so it replaces any "ok" among the given fields.
    fields.insert("ok", true);
    return fields;
}

void typeInto(QWidget* field, const QString& text) {
    // Characters outside Latin-1 go as the text of the key event, as a
    // Persian keyboard sends them.
    for (const QChar c : text) {
        // A newline or tab is not printable, so it also goes the second way, as an unknown key
        // carrying that character, and not as a press of Return or Tab.
        if (c.unicode() < 128 && c.isPrint()) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void clickOn(const E2eTarget& target) {
    if (target.view != nullptr) {
        // Scrolling comes first: visualRect() is in viewport coordinates and would lie outside the
        // viewport for a row that is out of sight. The click goes to the viewport because that is
        // the widget which receives an item view's mouse events.
        target.view->scrollTo(target.row);
        QWidget* viewport = target.view->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                          target.view->visualRect(target.row).center());
        return;
    }
    QTest::mouseClick(target.widget, Qt::LeftButton, Qt::NoModifier, target.clickPoint());
}

// How a log names a target: its class and the text it shows, cut short.
QString describe(const E2eTarget& target) {
    const QString text = target.view ? target.row.data(Qt::DisplayRole).toString()
                                     : E2eWidgetFinder::textOf(target.widget);
    // The widget is read for rows too, so it must be set even when the target has a view. The
    // third-from-top row of a list named "words" reads: QListView#words[row 2] "its text", with at
    // most 40 characters of text.
    QString name = QString::fromLatin1(target.widget->metaObject()->className());
    if (!target.widget->objectName().isEmpty()) {
        name += QLatin1Char('#') + target.widget->objectName();
    }
    if (target.view) {
        name += QStringLiteral("[row %1]").arg(target.row.row());
    }
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text.left(40) + QLatin1Char('"');
}

QJsonArray describeAll(const QList<E2eTarget>& targets) {
    QJsonArray all;
    for (const E2eTarget& target : targets) {
        // Tells a client which controls take typed text. inherits() compares class names, so
        // subclasses of the two text editors count as well.
        const bool field = qobject_cast<QLineEdit*>(target.widget) != nullptr ||
                           target.widget->inherits("QTextEdit") ||
                           target.widget->inherits("QPlainTextEdit");
        all.append(QJsonObject{{"what", describe(target)}, {"field", field}});
    }
    return all;
}

// The widget keys go to: the focus widget, or else the window that takes input.
QWidget* keyReceiver() {
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus;
    }
    return E2eWidgetFinder::inputWindow();
}

// A wheel turn over the middle of `widget`: negative deltas scroll down.
void turnWheel(QWidget* widget, int delta) {
    const QPointF local = QRectF(widget->rect()).center();
    // The pixel delta is empty, so the turn is given by the angle delta alone, in eighths of a
    // degree: -120 is 15 degrees, one notch of a common wheel, downwards. sendEvent() delivers
    // before it returns, which is why the event can live on the stack.
    QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

}  // namespace

E2eDriver* E2eDriver::startIfRequested(QObject* parent, LookupController& lookup) {
    const QString path = qEnvironmentVariable("KOLORA_E2E_SOCKET");
    if (path.isEmpty()) {
        return nullptr;
    }
    auto* driver = new E2eDriver(parent, lookup);
    if (!driver->listen(path)) {
        // Takes along the server that listen() may have made, since that is the driver's child.
        delete driver;
        return nullptr;
    }
    // Installed only once the driver listens; a run without a driver, or with one that failed to
    // start, keeps the desktop versions.
    useE2ePlatformStandIns();
    return driver;
}

E2eDriver::E2eDriver(QObject* parent, LookupController& lookup)
    : QObject(parent), lookup_(lookup) {}

bool E2eDriver::listen(const QString& address) {
    static const QLatin1String kTcp("tcp:");
    if (address.startsWith(kTcp)) {
        const QString hostAndPort = address.mid(kTcp.size());
        // The last colon parts host and port, so IPv6 works: "tcp:::1:5000" leaves "::1:5000",
        // which gives "::1" and 5000. Without a colon the index is -1, and the check below refuses
        // the address.
        const qsizetype colon = hostAndPort.lastIndexOf(QLatin1Char(':'));
        const QHostAddress host(hostAndPort.left(colon));
        bool portOk = false;
        const quint16 port = hostAndPort.mid(colon + 1).toUShort(&portOk);
        // Read only for TCP. On the local socket token_ stays empty, and onReadyRead() then asks
        // for none.
        token_ = qgetenv("KOLORA_E2E_TOKEN");
        if (colon < 0 || !portOk || !host.isLoopback()) {
            qCWarning(lcE2e) << "KOLORA_E2E_SOCKET" << address
                             << "is not tcp:LOOPBACK-ADDRESS:PORT; the test driver is off";
            return false;
        }
        // An unset variable gives an empty token and is refused here too, so a listening TCP
        // driver has a token to compare.
        if (token_.size() < 16) {
            qCWarning(lcE2e) << "a TCP test driver needs KOLORA_E2E_TOKEN (16 characters or "
                                "more); the test driver is off";
            return false;
        }
        tcpServer_ = new QTcpServer(this);
        if (!tcpServer_->listen(host, port)) {
            qCWarning(lcE2e) << "cannot listen on" << address << tcpServer_->errorString();
            return false;
        }
        connect(tcpServer_, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = tcpServer_->nextPendingConnection()) {
                // Each socket removes itself after it disconnects; deleteLater() waits until the
                // signal's handlers have returned.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                serve(socket);
            }
        });
    } else {
        localServer_ = new QLocalServer(this);
        // Must be set before listen(), which creates the socket with these access rights.
        localServer_->setSocketOptions(QLocalServer::UserAccessOption);
        // Clears a socket file left by a run that ended without closing it; on Unix listen() would
        // otherwise find the address in use.
        QLocalServer::removeServer(address);
        if (!localServer_->listen(address)) {
            qCWarning(lcE2e) << "cannot listen on" << address << localServer_->errorString();
            return false;
        }
        connect(localServer_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = localServer_->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                serve(socket);
            }
        });
    }
    qCInfo(lcE2e) << "test driver listening on" << address;
    return true;
}

void E2eDriver::serve(QIODevice* connection) {
    // Both socket kinds are QIODevices, so one reader serves them. With `this` as context the
    // connection ends when the driver is destroyed.
    connect(connection, &QIODevice::readyRead, this,
            [this, connection] { onReadyRead(connection); });
}

void E2eDriver::onReadyRead(QIODevice* connection) {
    // Several commands may arrive together and are answered in order; a half-received line stays
    // in the device's buffer until a later readyRead.
    while (connection->canReadLine()) {
        const QByteArray line = connection->readLine().trimmed();
        // A blank line gets no answer, so a client must not wait for one.
        if (line.isEmpty()) {
            continue;
        }
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        QJsonObject answer;
        // Catches text that does not parse as well as valid JSON of another kind, such as an
        // array.
        if (!doc.isObject()) {
            answer = failure(QStringLiteral("not a JSON object"));
        } else if (!token_.isEmpty() && doc.object().value("token").toString().toUtf8() != token_) {
            answer = failure(QStringLiteral("refused: no or a wrong token"));
        } else {
            answer = handle(doc.object());
        }
        // Compact JSON contains no raw line breaks, those within strings being escaped, so the
        // added one marks the end of the answer.
        connection->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
    }
}

QJsonObject E2eDriver::handle(const QJsonObject& command) {
    const QString cmd = command.value("cmd").toString();
    if (cmd == "top") {
        QWidget* top = Navigator::instance() ? Navigator::instance()->top() : nullptr;
        if (top == nullptr) {
            return success({{"page", QString()}, {"settled", false}});
        }
        // A page counts as settled when it carries no graphics effect.
        return success({{"page", QString::fromLatin1(top->metaObject()->className())},
                        {"settled", top->graphicsEffect() == nullptr}});
    }
    if (cmd == "memory") {
        return success(E2eMemoryReport::now());
    }
    if (cmd == "texts") {
        return success({{"texts", QJsonArray::fromStringList(E2eWidgetFinder::visibleTexts())}});
    }
    if (cmd == "count") {
        return success({{"count", static_cast<int>(E2eWidgetFinder::find(command).size())}});
    }
    if (cmd == "shot") {
        QWidget* window = Navigator::instance() ? Navigator::instance()->window() : nullptr;
        // save() picks the image format from the path's ending, so an ending it does not know is
        // answered as a failure, like a missing window.
        if (window == nullptr || !window->grab().save(command.value("path").toString())) {
            return failure(QStringLiteral("screenshot not saved"));
        }
        return success();
    }
    if (cmd == "lookup") {
        return success(E2eLookupState::of(lookup_));
    }
    if (cmd == "window") {
        // A command without "show" reads as false and hides the window.
        if (command.value("show").toBool()) {
            lookup_.showWindow();
        } else {
            lookup_.hideWindow();
        }
        return success();
    }
    if (cmd == "quit") {
        // Posted, so that this command's answer is written before the event loop is told to end.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return success();
    }
    if (cmd == "controls") {
        return success({{"controls", describeAll(E2eWidgetFinder::controls())}});
    }
    if (cmd == "back") {
        // The mouse's back button, over the window that takes input.
        QPointer<QWidget> window = keyReceiver() ? keyReceiver()->window() : nullptr;
        if (window == nullptr) {
            return failure(QStringLiteral("no window"));
        }
        // The window is also the timer's context: if it is destroyed before the timer fires, the
        // click is dropped.
        QTimer::singleShot(0, window, [window] {
            QTest::mouseClick(window, Qt::BackButton, Qt::NoModifier, window->rect().center());
        });
        return success();
    }
    if (cmd == "scroll") {
        QList<QAbstractScrollArea*> areas;
        for (QWidget* w : E2eWidgetFinder::visibleWidgets()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->isEnabled()) {
                areas.append(area);
            }
        }
        if (areas.isEmpty()) {
            return failure(QStringLiteral("nothing scrolls"));
        }
        const qsizetype n = areas.size();
        // Brings "pick" into range from both sides: with three areas 5 gives 2, and -1 gives (-1 +
        // 3) % 3 = 2, the last one. A missing "pick" means the first.
        QPointer<QWidget> viewport =
            areas[((command.value("pick").toInt() % n) + n) % n]->viewport();
        const int delta = command.value("delta").toInt(-120);
        QTimer::singleShot(0, viewport, [viewport, delta] { turnWheel(viewport, delta); });
        return success();
    }
    // A key command that has one of these four fields goes on to the target search below instead.
    if (cmd == "key" && !command.contains("class") && !command.contains("name") &&
        !command.contains("text") && !command.contains("control")) {
        const QKeySequence sequence = QKeySequence::fromString(command.value("key").toString());
        QPointer<QWidget> receiver = keyReceiver();
        if (sequence.isEmpty() || receiver == nullptr) {
            return failure(QStringLiteral("no key or nothing takes keys"));
        }
        // Only the first combination of a sequence is sent: "Ctrl+K, Ctrl+B" presses Ctrl+K. The
        // check above ensures that there is one.
        const QKeyCombination key = sequence[0];
        QTimer::singleShot(0, receiver, [receiver, key] {
            QTest::keyClick(receiver, key.key(), key.keyboardModifiers());
        });
        return success();
    }

    QString error;
    // "type" and "key" name their selector's text as "text" for the typed text;
    // the selector then uses "field" for the widget's own text.
    QJsonObject selector = command;
    // Typing "x" into the widget named "code" must search by name alone; with "text" left in, it
    // would look for a widget that already shows "x".
    if (cmd == "type") {
        selector.remove("text");
        if (command.contains("field")) {
            selector.insert("text", command.value("field"));
        }
    }
    const E2eTarget target = E2eWidgetFinder::findOne(selector, &error);
    if (!target.isValid()) {
        return failure(error);
    }
    if (cmd == "read") {
        const QString text = target.view ? target.row.data(Qt::DisplayRole).toString()
                                         : E2eWidgetFinder::textOf(target.widget);
        QJsonObject answer{{"text", text}};
        // "checked" is present only for checkable buttons, so its absence does not mean unchecked.
        if (auto* button = qobject_cast<QAbstractButton*>(target.widget);
            button && button->isCheckable()) {
            answer.insert("checked", button->isChecked());
        }
        return success(answer);
    }
    if (cmd == "click") {
        // After the answer: a click may open a dialog that runs its own loop.
        QTimer::singleShot(0, target.widget.data(), [target] {
            // The widget may have gone between the answer and this call; its QPointer is null
            // then.
            if (target.isValid()) {
                clickOn(target);
            }
        });
        return success({{"target", describe(target)}});
    }
    if (cmd == "type") {
        QWidget* field = target.widget;
        // Other editors are cleared through a slot found by name. Where a widget has none, the
        // call does nothing and the text is typed into what is there.
        if (command.value("clear").toBool()) {
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                edit->clear();
            } else {
                QMetaObject::invokeMethod(field, "clear");
            }
        }
        field->setFocus(Qt::OtherFocusReason);
        typeInto(field, command.value("text").toString());
        return success({{"target", describe(target)}});
    }
    if (cmd == "key") {
        const QKeySequence sequence = QKeySequence::fromString(command.value("key").toString());
        if (sequence.isEmpty()) {
            return failure(QStringLiteral("unknown key"));
        }
        const QKeyCombination key = sequence[0];
        QPointer<QWidget> widget = target.widget;
        QTimer::singleShot(0, widget, [widget, key] {
            QTest::keyClick(widget, key.key(), key.keyboardModifiers());
        });
        return success({{"target", describe(target)}});
    }
    // Reached only with a valid target: an unknown command whose selector finds nothing gets the
    // search's error instead.
    return failure(QStringLiteral("unknown command ") + cmd);
}
