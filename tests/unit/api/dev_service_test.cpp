// The development service itself, as scripts/run uses it.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "support/dev_service_process.h"

namespace {

// GET `path` on the service as the holder of `token`; answers the status and the
// parsed answer.
QJsonObject getAs(const DevServiceProcess& service, const QString& path, const QString& token,
                  int* status) {
    // The manager is local, so every call opens its own connection and carries no state from an
    // earlier run of the service.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(service.origin() + path));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The service's own CA joins the default ones. Without it the TLS handshake would fail and the
    // reply would carry no HTTP status.
    tls.addCaCertificates(QSslCertificate::fromPath(service.caFile()));
    request.setSslConfiguration(tls);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A loop entered after finished has been emitted would never be told to quit, hence the check.
    if (!reply->isFinished()) {
        loop.exec();
    }
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // With no HTTP answer the attribute is invalid and toInt() gives 0. A refusal such as 401 is
    // still an answer, so it passes here and the caller judges it.
    if (*status == 0) {
        ADD_FAILURE() << "no answer: " << reply->errorString().toStdString();
    }
    // A body that is not a JSON object gives an empty object, not a failure.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return answer;
}

// exitCode stays -1 unless the process ended by itself, so a crash or a timeout cannot match the
// expected 0 or 2.
struct Ran {
    int exitCode = -1;
    QString output;
};

// Merged channels let a test find its text whether it went to standard output or standard error.
// After a timeout the output holds what had arrived so far.
Ran runService(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(DevServiceProcess::executable(), arguments);
    Ran ran;
    if (process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit) {
        ran.exitCode = process.exitCode();
    }
    ran.output = QString::fromLocal8Bit(process.readAll());
    return ran;
}

TEST(DevService, HelpIsAnAnswerAndABadOptionIsNot) {
    // scripts/run and people read --help; it is not a failure.
    for (const QString& help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Ran ran = runService({help});
        EXPECT_EQ(ran.exitCode, 0) << help.toStdString();
        EXPECT_TRUE(ran.output.contains(QStringLiteral("--state-file")))
            << ran.output.toStdString();
    }
    const Ran unknown = runService({QStringLiteral("--no-such-option"), QStringLiteral("1")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.output.contains(QStringLiteral("unknown option")))
        << unknown.output.toStdString();
}

// One service object is run three times with one token: twice with the state file, then without
// it.
TEST(DevService, AStateFileKeepsTheAccountAndItsSessionAcrossRuns) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stateFile = dir.filePath(QStringLiteral("dev-service-state.json"));
    DevServiceProcess::Options keeping;
    keeping.extraArguments = {QStringLiteral("--state-file"), stateFile};
    const QString phone = QStringLiteral("09351239876");  // not a seeded account

    DevServiceProcess service;
    ASSERT_TRUE(service.start(keeping)) << service.errorString().toStdString();
    const QString token = service.signIn(phone);
    ASSERT_FALSE(token.isEmpty());
    int status = 0;
    const QJsonObject account = getAs(service, QStringLiteral("/api/user/info"), token, &status);
    ASSERT_EQ(status, 200);
    ASSERT_EQ(account.value("phone_number").toString(), phone);
    // The file is looked for only after the stop, so the test does not depend on when during a run
    // it is written.
    service.stop();
    EXPECT_TRUE(QFile::exists(stateFile));

    // The next run, without a new sign-in, still takes the token for the same account.
    ASSERT_TRUE(service.start(keeping)) << service.errorString().toStdString();
    const QJsonObject again = getAs(service, QStringLiteral("/api/user/info"), token, &status);
    EXPECT_EQ(status, 200);
    // The id is compared as well as the phone number, since an account made anew for the same
    // number could match on the number alone.
    EXPECT_EQ(again.value("id"), account.value("id"));
    EXPECT_EQ(again.value("phone_number").toString(), phone);
    service.stop();

    // Without the file the service forgets: the same token is refused.
    ASSERT_TRUE(service.start()) << service.errorString().toStdString();
    // Only the status matters here; the body is dropped.
    getAs(service, QStringLiteral("/api/user/info"), token, &status);
    EXPECT_EQ(status, 401);
}

}  // namespace
