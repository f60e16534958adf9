/*
 * Launches the kolora executable as a child process and steers it with JSON commands, one
 * connection per command. A Setup prepares the folders and the driver's address; start() keeps
 * that address and the token, which send() reads afterwards, so start() has to come before any
 * other command. The page, text, click and typing helpers all end in send(), several of them
 * through the polling in sendUntil(). The child's output gathers in one string that send() also
 * tops up.
 */
#include "e2e/kolora_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

namespace {

// Compared with whole entries of the "texts" answer and used as the click target, so it must match
// the program's label exactly.
const QString kSkipTour = QStringLiteral("رد کردن همه");

QJsonObject failure(const QString& error) {
    return {{"ok", false}, {"error", error}};
}

}  // namespace

std::optional<KoloraProcess::Setup> KoloraProcess::Setup::inFolder(const QString& root,
                                                                   const QString& serviceUrl,
                                                                   const QString& caFile) {
    QFile key(root + "/box.key");
    // The key file comes first, so `root` must already exist: opening a file creates no folders,
    // while mkpath() does.
    if (!key.open(QIODevice::WriteOnly) || key.write("0123456789abcdef0123456789abcdef\n") < 0 ||
        !QDir(root).mkpath("store") || !QDir(root).mkpath("user")) {
        return std::nullopt;
    }
    // The values follow the field order of Setup. The last one, the empty string, is the token;
    // `platform` is not listed and so keeps its default, "offscreen".
    Setup setup{serviceUrl,        caFile,         root + "/store",
                root + "/box.key", root + "/user", root + "/driver.sock",
                QString()};
    if (qEnvironmentVariable("KOLORA_E2E_TRANSPORT") == QLatin1String("tcp")) {
        // A free port now; the program takes it a moment later.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost)) {
            return std::nullopt;
        }
        setup.socketPath = QStringLiteral("tcp:127.0.0.1:%1").arg(probe.serverPort());
        QByteArray secret(16, Qt::Uninitialized);
        // Four 32-bit words fill exactly the 16 bytes, so the two numbers must change together.
        // The token is their 32 hex digits.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()), 4);
        setup.token = QString::fromLatin1(secret.toHex());
    }
    return setup;
}

KoloraProcess::~KoloraProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool KoloraProcess::start(const Setup& setup) {
    socketPath_ = setup.socketPath;
    token_ = setup.token;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (setup.platform.isEmpty()) {
        // Removed, not just left unset here, because the child would otherwise inherit the value
        // the test itself runs with.
        env.remove("QT_QPA_PLATFORM");
    } else {
        env.insert("QT_QPA_PLATFORM", setup.platform);
    }
    env.insert("KOLORA_E2E_SOCKET", setup.socketPath);
    if (!setup.token.isEmpty()) {
        env.insert("KOLORA_E2E_TOKEN", setup.token);
    }
    // The user's own data is reached only through --user-data; Qt's runtime folder stays apart.
    env.insert("XDG_RUNTIME_DIR", setup.userHome + "/runtime");
    QDir(setup.userHome).mkpath("runtime");
    // Qt expects the runtime folder to be open to its owner alone.
    QFile::setPermissions(setup.userHome + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QString program = qEnvironmentVariable("KOLORA_E2E_PROGRAM");
    if (program.isEmpty()) {
        program = QStringLiteral(KOLORA_EXECUTABLE);
    }
    process_.start(program, {"--service-url", setup.serviceUrl, "--ca-file", setup.caFile,
                             "--store-home", setup.storeHome, "--cipher-key-file",
                             setup.cipherKeyFile, "--user-data", setup.userHome});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("kolora did not start: ") + process_.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Failed sends are normal until the driver listens. An early end of the program stops the wait
    // at once and puts its output in the error.
    while (clock.elapsed() < 20000) {
        if (process_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("kolora ended at start: ") + output();
            return false;
        }
        if (send({{"cmd", "top"}}).value("ok").toBool()) {
            return true;
        }
        // Runs the event loop while waiting, which is how QProcess notices that the child has
        // ended; a plain sleep would leave state() stale.
        QTest::qWait(100);
    }
    error_ = QStringLiteral("the test driver never answered");
    return false;
}

bool KoloraProcess::askToQuit(int waitMs) {
    send({{"cmd", "quit"}});
    // waitForFinished() also returns false when the process had already ended, hence the second
    // check.
    return process_.waitForFinished(waitMs) || process_.state() == QProcess::NotRunning;
}

bool KoloraProcess::endedCleanly() const {
    // The exit code means something only after a normal exit, so the status is tested first.
    return process_.state() == QProcess::NotRunning &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

// Also false when the program ended by itself but crashed or returned a non-zero code.
bool KoloraProcess::quit() {
    if (askToQuit(15000)) {
        return endedCleanly();
    }
    process_.kill();
    process_.waitForFinished(5000);
    qWarning().noquote() << "the program did not end after quit; its last output:"
                         << output().right(3000);
    return false;
}

// On Unix a program that quit() had to kill reads as "crashed" too, since QProcess reports an end
// by signal as CrashExit.
QString KoloraProcess::howItEnded() const {
    return process_.exitStatus() == QProcess::CrashExit
               ? QStringLiteral("crashed")
               : QStringLiteral("exit code %1").arg(process_.exitCode());
}

QString KoloraProcess::output() {
    // readAll() empties the pipe, so the text is appended and each call returns everything since
    // the start.
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

QJsonObject KoloraProcess::send(const QJsonObject& command) {
    std::unique_ptr<QIODevice> connection;
    static const QLatin1String kTcp("tcp:");
    if (socketPath_.startsWith(kTcp)) {
        const QString hostAndPort = socketPath_.mid(kTcp.size());
        const qsizetype colon = hostAndPort.lastIndexOf(QLatin1Char(':'));
        auto tcp = std::make_unique<QTcpSocket>();
        tcp->connectToHost(hostAndPort.left(colon), hostAndPort.mid(colon + 1).toUShort());
        if (!tcp->waitForConnected(2000)) {
            return failure(QStringLiteral("not connected: ") + tcp->errorString());
        }
        connection = std::move(tcp);
    } else {
        auto local = std::make_unique<QLocalSocket>();
        local->connectToServer(socketPath_);
        if (!local->waitForConnected(2000)) {
            return failure(QStringLiteral("not connected: ") + local->errorString());
        }
        connection = std::move(local);
    }
    QJsonObject withToken = command;
    if (!token_.isEmpty()) {
        withToken.insert("token", token_);
    }
    QIODevice& socket = *connection;
    // Compact JSON holds no line breaks, so the newline marks the end of the command; indented
    // JSON would be cut into pieces.
    socket.write(QJsonDocument(withToken).toJson(QJsonDocument::Compact) + '\n');
    QElapsedTimer clock;
    clock.start();
    // Waits in short slices until a whole line is there, since an answer may arrive in parts.
    while (!socket.canReadLine() && clock.elapsed() < 10000) {
        socket.waitForReadyRead(100);
    }
    if (!socket.canReadLine()) {
        return failure(QStringLiteral("no answer"));
    }
    const QJsonDocument answer = QJsonDocument::fromJson(socket.readLine());
    output();  // keeps the pipe from filling up
    return answer.isObject() ? answer.object() : failure(QStringLiteral("answer not JSON"));
}

bool KoloraProcess::sendUntil(const QJsonObject& command,
                              const std::function<bool(const QJsonObject&)>& accept,
                              int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // Tries at least once, even with a timeout of 0. The limit is checked only between tries, so a
    // slow send() can overrun it.
    do {
        const QJsonObject answer = send(command);
        if (answer.value("ok").toBool() && accept(answer)) {
            return true;
        }
        QTest::qWait(100);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

QString KoloraProcess::topPage() {
    // A failed command has no "page", so the result is then an empty string.
    return send({{"cmd", "top"}}).value("page").toString();
}

QStringList KoloraProcess::texts() {
    QStringList all;
    // A failed command gives an empty list, the same as a page without texts.
    for (const QJsonValue& v : send({{"cmd", "texts"}}).value("texts").toArray()) {
        all << v.toString();
    }
    return all;
}

bool KoloraProcess::waitForTop(const QString& pageClass, int timeoutMs) {
    return sendUntil(
        {{"cmd", "top"}},
        [&](const QJsonObject& a) {
            // The right page alone is not enough: polling goes on until the driver also reports it
            // settled.
            return a.value("page").toString() == pageClass && a.value("settled").toBool();
        },
        timeoutMs);
}

bool KoloraProcess::waitForText(const QString& text, int timeoutMs) {
    // A guided tour may show sample content over the page: skip it on the way.
    return sendUntil(
        {{"cmd", "texts"}},
        [&](const QJsonObject& a) {
            const QJsonArray texts = a.value("texts").toArray();
            // When the awaited text is the tour's own label, as in skipTourIfShown(), it must be
            // found and not clicked away. After a click this answer is out of date, so false makes
            // sendUntil() fetch the texts again.
            if (text != kSkipTour && texts.contains(kSkipTour)) {
                send({{"cmd", "click"}, {"text", kSkipTour}});
                return false;
            }
            return texts.contains(text);
        },
        timeoutMs);
}

bool KoloraProcess::click(const QJsonObject& selector) {
    QJsonObject command = selector;
    command.insert("cmd", "click");
    // The widget may still be on its way (a fade, a load): try for a while.
    const bool sent = sendUntil(
        command, [](const QJsonObject&) { return true; }, 5000);
    QTest::qWait(150);
    return sent;
}

// Sent once, without the retries of click(), so the target must already be there.
bool KoloraProcess::type(const QJsonObject& selector, const QString& text) {
    QJsonObject command = selector;
    command.insert("cmd", "type");
    command.insert("text", text);
    command.insert("clear", true);
    return send(command).value("ok").toBool();
}

void KoloraProcess::skipTourIfShown(int waitMs) {
    // Without a tour this spends the whole `waitMs` and then does nothing.
    if (waitForText(kSkipTour, waitMs)) {
        click({{"text", kSkipTour}});
        // Waits for the label to go, so that the next command does not meet a tour still on
        // screen.
        sendUntil(
            {{"cmd", "texts"}},
            [](const QJsonObject& a) { return !a.value("texts").toArray().contains(kSkipTour); },
            3000);
    }
}

void KoloraProcess::screenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("KOLORA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        send({{"cmd", "shot"}, {"path", QDir(dir).filePath(name + ".png")}});
    }
}
