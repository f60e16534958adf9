/*
 * Runs the service as a child process and talks to it over HTTPS on the loopback address. start()
 * makes the certificates, launches the executable and reads its output until the chosen port
 * appears; the addresses and calls are then built from that port and the CA file in the temporary
 * folder. dev(), lastRequest(), injectFault() and signIn() all go through call(), which blocks
 * until the answer is in. Start the service before useForThisProcess(), which copies the current
 * address into the settings.
 */
#include "support/dev_service_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "core/app_settings.h"
#include "core/tls.h"
#include "support/child_lifetime.h"
#include "support/test_certificates.h"

DevServiceProcess::DevServiceProcess() = default;

DevServiceProcess::~DevServiceProcess() {
    stop();
}

// A non-empty KOLORA_DEV_SERVICE wins over the path compiled in.
QString DevServiceProcess::executable() {
    const QByteArray fromEnvironment = qgetenv("KOLORA_DEV_SERVICE");
    if (!fromEnvironment.isEmpty()) {
        return QString::fromLocal8Bit(fromEnvironment);
    }
    return QStringLiteral(KOLORA_DEV_SERVICE_EXECUTABLE);
}

bool DevServiceProcess::makeCertificates(const QString& folder, QString* error) {
    *error = TestCertificates::writeInto(folder);
    return error->isEmpty();
}

bool DevServiceProcess::start(const Options& options) {
    // Ends a running service before its folder goes: assigning folder_ below deletes the earlier
    // folder with its certificates.
    stop();
    // A new run: the address printed by an earlier one is no longer listened on.
    output_.clear();
    error_.clear();
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid() || !makeCertificates(folder_->path(), &error_)) {
        // A certificate failure has already filled error_; it is still empty when the folder
        // itself could not be made.
        if (error_.isEmpty()) {
            error_ = QStringLiteral("no temporary folder");
        }
        return false;
    }
    // The service stops when its standard input closes (stop()): a way that reaches a console
    // program on Windows too, and lets it write its state file on the way out.
    QStringList arguments{"--stop-at-input-end",
                          "--port",
                          "0",
                          "--cert",
                          folder_->filePath("server.pem"),
                          "--key",
                          folder_->filePath("server.key")};
    if (!options.fixedCode.isEmpty()) {
        arguments << "--fixed-code" << options.fixedCode;
    }
    arguments << options.extraArguments;
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // Must precede start(), because the tie is set up through hooks that take effect as the child
    // starts.
    endWithThisProcess(*process_);
    process_->start(executable(), arguments);
    if (!process_->waitForStarted(10000)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(executable(), process_->errorString());
        return false;
    }
    return waitForListening();
}

bool DevServiceProcess::waitForListening() {
    static const QRegularExpression listening(
        QStringLiteral("listening on https://127\\.0\\.0\\.1:(\\d+)/api/"));
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        // Appended, not replaced, since one read may end in the middle of the line.
        output_ += QString::fromUtf8(process_->readAllStandardOutput());
        const QRegularExpressionMatch match = listening.match(output_);
        if (match.hasMatch()) {
            port_ = match.captured(1).toInt();
            return true;
        }
        if (process_->state() == QProcess::NotRunning) {
            break;
        }
        // Short waits let the loop notice an early exit or the 20 s deadline even when nothing is
        // printed.
        process_->waitForReadyRead(100);
    }
    error_ = QStringLiteral("the service did not start: %1 %2")
                 .arg(output_, QString::fromLocal8Bit(process_->readAllStandardError()));
    return false;
}

// Closing standard input asks the service to end by itself; it is killed after 10 s without an
// exit. folder_ and output_ stay until the next start(), so caFile() and output() still answer
// afterwards, while port_ goes back to 0.
void DevServiceProcess::stop() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->closeWriteChannel();
        if (!process_->waitForFinished(10000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
    process_.reset();
    port_ = 0;
}

bool DevServiceProcess::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

QUrl DevServiceProcess::baseUrl() const {
    return QUrl(origin() + QStringLiteral("/api/"));
}

QString DevServiceProcess::origin() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(port_);
}

QString DevServiceProcess::caFile() const {
    return folder_ ? folder_->filePath("ca.pem") : QString();
}

QString DevServiceProcess::output() {
    if (process_) {
        output_ += QString::fromUtf8(process_->readAllStandardOutput());
    }
    return output_;
}

void DevServiceProcess::useForThisProcess() const {
    // Changes a copy of the current settings, so the other fields keep their values.
    AppSettings settings = AppSettings::current();
    settings.serviceBaseUrl = baseUrl();
    settings.extraCaFile = caFile();
    AppSettings::setCurrent(settings);
    Tls::trustExtraCaFile(caFile());
}

QJsonDocument DevServiceProcess::call(const QByteArray& method, const QString& path,
                                      const QByteArray& body, int* status) const {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(origin() + path));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The CA is added for this request alone, so calls work without useForThisProcess().
    tls.addCaCertificates(QSslCertificate::fromPath(caFile()));
    request.setSslConfiguration(tls);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply has already finished, its signal will not come again and the loop would never
    // quit.
    if (!reply->isFinished()) {
        loop.exec();
    }
    // Without an HTTP answer, as on a dropped connection, the attribute is empty and the status
    // becomes 0.
    if (status) {
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
    delete reply;
    return answer;
}

QJsonDocument DevServiceProcess::dev(const QByteArray& method, const QString& path,
                                     const QJsonObject& body, int* status) const {
    // An empty object is sent as no body at all, not as "{}".
    return call(method, path, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(), status);
}

QJsonObject DevServiceProcess::lastRequest() const {
    return dev("GET", QStringLiteral("/dev/last-request")).object();
}

bool DevServiceProcess::injectFault(const QJsonObject& fault) const {
    int status = 0;
    dev("POST", QStringLiteral("/dev/faults"), fault, &status);
    return status == 201;
}

// Follows the real sign-in: asks for a code, reads it back from the service by phone number, then
// trades it for a token. Reading it back means this also works when options.fixedCode is empty. An
// answer without "access" gives an empty string.
QString DevServiceProcess::signIn(const QString& phone) const {
    int status = 0;
    call("POST", QStringLiteral("/api/auth/sendVerifyCode/"),
         QJsonDocument(QJsonObject{{"phone", phone}}).toJson(), &status);
    const QString code = dev("GET", QStringLiteral("/dev/codes")).object().value(phone).toString();
    if (status != 200 || code.isEmpty()) {
        return QString();
    }
    const QJsonDocument token =
        call("POST", QStringLiteral("/api/oauth/token/"),
             QJsonDocument(QJsonObject{{"username", phone}, {"password", code}}).toJson());
    return token.object().value("access").toString();
}
