/*
 * Starts a second X client as a child process and talks to it in lines: the child announces its
 * window, then answers grab requests on its standard output. start() has to succeed before
 * window() and grab() are of use, since it finds the X window and confirms that the focus is
 * there. Closing the child's input tells it to end.
 */
#include "x11/other_client.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include "support/child_lifetime.h"
#include "support/xvfb_server.h"

const QString OtherClient::kTitle = QStringLiteral("Another program");

OtherClient::~OtherClient() {
    stop();
}

bool OtherClient::start(const XvfbServer& x) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    QString program = qEnvironmentVariable("KOLORA_X11_OTHER_CLIENT");
    if (program.isEmpty()) {
        // Here the name is a macro set by the build, not the environment variable read above.
        program = QStringLiteral(KOLORA_X11_OTHER_CLIENT);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        // main() sets this variable to xcb for the tests, and the child would inherit it.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // its system's own
    }
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithThisProcess(process_);
    process_.start(program, {});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("the other client did not start: ") + process_.errorString();
        return false;
    }
    const QString shown = readLine(60000);
    if (!shown.startsWith(QLatin1String("window "))) {
        error_ = QStringLiteral("the other client showed no window: ") + shown;
        return false;
    }
    // Its X window, found by its title: under Wine the program knows only its Windows handle.
    window_ = x.run(QStringLiteral("xdotool"),
                    {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(kTitle)})
                  .section(QLatin1Char('\n'), 0, 0);
    bool ok = false;
    x.run(QStringLiteral("xdotool"), {"windowfocus", "--sync", window_}, &ok);
    const QString focus = x.run(QStringLiteral("xdotool"), {"getwindowfocus"});
    if (!ok || focus != window_) {
        error_ = QStringLiteral("the other client's window did not take the focus (%1)").arg(focus);
        return false;
    }
    return true;
}

void OtherClient::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.closeWriteChannel();  // it quits when its input ends
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

bool OtherClient::grab(const QString& keys) {
    // The child reads whole lines, so the newline completes the request: from "grab Ctrl+Alt+L" it
    // takes the keys after the first five characters. No answer within 10 s reads as an empty
    // string, hence false.
    process_.write(QStringLiteral("grab %1\n").arg(keys).toUtf8());
    return readLine(10000) == QLatin1String("grab set");
}

QString OtherClient::readLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Ends early when the child exits, instead of using up the time. A complete line already
    // buffered is still returned; otherwise the result is an empty string.
    while (!process_.canReadLine() && !deadline.hasExpired() &&
           process_.state() == QProcess::Running) {
        process_.waitForReadyRead(100);
    }
    return process_.canReadLine() ? QString::fromUtf8(process_.readLine()).trimmed() : QString();
}
