/*
 * Runs a private X server and the X command-line tools as child processes. start launches Xvfb and
 * reads the display number it prints; run and copy hand that display to each tool, so they need a
 * successful start first. copy leaves an xclip running as the clipboard's owner, which the next
 * copy or stop ends. The calls block on process waits with time limits and need no event loop.
 */
#include "support/xvfb_server.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "support/child_lifetime.h"

XvfbServer::~XvfbServer() {
    stop();
}

QStringList XvfbServer::missingTools() {
    QStringList missing;
    for (const char* tool : {"Xvfb", "xdotool", "xclip"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            missing << QString::fromLatin1(tool);
        }
    }
    return missing;
}

bool XvfbServer::start() {
    // A second start replaces the running server, and the error of an earlier try is cleared.
    stop();
    error_.clear();
    // -displayfd: the server takes the first free display number and writes it to its
    // standard output once it accepts clients.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    endWithThisProcess(process_);
    // Tools connect and leave one after another; without -noreset the server would reset itself
    // when its last client goes.
    process_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x800x24",
                                            "-nolisten", "tcp", "-noreset"});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("Xvfb did not start: ") + process_.errorString();
        return false;
    }
    QDeadlineTimer deadline(20000);
    QByteArray printed;
    // The number may arrive in pieces, so reading goes on to the newline: "9" could be the start
    // of "99". The short waits let the loop notice a server that has exited.
    while (!printed.contains('\n') && !deadline.hasExpired()) {
        if (process_.state() == QProcess::NotRunning) {
            break;
        }
        process_.waitForReadyRead(100);
        printed += process_.readAllStandardOutput();
    }
    bool number = false;
    const int display = printed.trimmed().toInt(&number);
    // A number without its newline may be cut short and is refused like text that is no number;
    // "99\n" becomes ":99" below.
    if (!printed.contains('\n') || !number) {
        error_ = QStringLiteral("Xvfb named no display: ") +
                 QString::fromLocal8Bit(process_.readAllStandardError()).right(2000);
        stop();
        return false;
    }
    display_ = QStringLiteral(":%1").arg(display);
    return true;
}

void XvfbServer::stop() {
    // The clipboard owner is a client of this server, so it goes first.
    endClipboardOwner();
    if (process_.state() != QProcess::NotRunning) {
        // Asked to terminate, the server can remove its lock file and socket; kill follows only
        // after 5 s.
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    display_.clear();
}

QString XvfbServer::run(const QString& program, const QStringList& arguments, bool* ok) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    // A tool that reads its standard input sees the end at once and does not wait out the time
    // limit.
    tool.closeWriteChannel();
    const bool ended = tool.waitForStarted(5000) && tool.waitForFinished(10000);
    if (!ended) {
        // Killed and waited for, so that the QProcess is not destroyed while its program still
        // runs.
        tool.kill();
        tool.waitForFinished(2000);
    }
    // Output printed before a timeout is returned all the same, so only *ok tells success from
    // failure.
    if (ok) {
        *ok = ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

bool XvfbServer::copy(const QString& text) {
    endClipboardOwner();
    // -quiet: xclip stays in the foreground (a child of this process, ended and reaped here)
    // while it offers the text, and ends by itself once another program copies.
    clipboardOwner_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    clipboardOwner_->setProcessEnvironment(env);
    clipboardOwner_->setStandardOutputFile(QProcess::nullDevice());
    endWithThisProcess(*clipboardOwner_);
    clipboardOwner_->start(QStringLiteral("xclip"), {"-quiet", "-selection", "clipboard"});
    if (!clipboardOwner_->waitForStarted(5000)) {
        return false;
    }
    clipboardOwner_->write(text.toUtf8());
    // xclip reads its input to the end before it offers the text, so the channel must be closed.
    clipboardOwner_->closeWriteChannel();
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        bool ok = false;
        const QString offered =
            run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}, &ok);
        // run trims what it read, so the text is trimmed for the comparison too: "a\n" counts as
        // offered once "a" comes back.
        if (ok && offered == text.trimmed()) {
            return true;
        }
        // Paces the tries, and also lets QProcess send text still waiting to be written, as no
        // event loop runs here.
        clipboardOwner_->waitForFinished(50);
    }
    return false;
}

void XvfbServer::endClipboardOwner() {
    // An xclip that has already ended, because another program copied, is only dropped.
    if (clipboardOwner_ && clipboardOwner_->state() != QProcess::NotRunning) {
        clipboardOwner_->kill();
        clipboardOwner_->waitForFinished(5000);
    }
    clipboardOwner_.reset();
}
