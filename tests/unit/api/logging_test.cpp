// What the client writes to the debug output: never a token, a header or a success body.
#include <QMutex>

#include "api_service/clients/api_interceptors.h"
#include "api_service/clients/http_logger.h"
#include "api_service/user_repository.h"
#include "service_test.h"

namespace {

// Runs a profile read, a picture upload and a forced 500, then checks the debug output for what
// must be in it and what must not. Qt takes a plain function as message handler, so capture()
// cannot reach the fixture and appends to the static list held here. SetUp empties that list and
// installs the handler before any call is made; TearDown puts the former handler back.
QStringList& captured() {
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    captured().append(message);
}

class LoggingTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        captured().clear();
        // Whatever the environment's logging rules say, this test reads the debug lines.
        const_cast<QLoggingCategory&>(lcHttp()).setEnabled(QtDebugMsg, true);
        previous_ = qInstallMessageHandler(capture);
    }
    void TearDown() override {
        // Comes before the base TearDown, so messages from there go to the former handler.
        qInstallMessageHandler(previous_);
        ServiceTest::TearDown();
    }
    QtMessageHandler previous_ = nullptr;
};

TEST_F(LoggingTest, RequestsAnswersAndFailuresWithoutSecrets) {
    const QString phone = QStringLiteral("09350000030");
    const QString token = signIn(phone);
    UserRepository users(client());
    User user = await(users.getUser()).data();
    // The user handed to updateUser carries tokens and names, so a log line that printed the user
    // or the sent fields would be caught below.
    user.token = token;
    user.refreshToken = QStringLiteral("refresh-secret-7f3a");
    user.firstName = QStringLiteral("Mahsa");
    user.lastName = QStringLiteral("Bahrami");
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("portrait.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    ASSERT_TRUE(await(users.updateUser(user, picture)).isSuccess());
    injectFault("/api/user/info", {{"status", 500}, {"body", R"({"detail":"database offline"})"}});
    ASSERT_TRUE(await(users.getUser()).isFailure());

    const QString log = captured().join(QLatin1Char('\n'));
    const QString address = service().baseUrl().toString() + QStringLiteral("user/info");
    EXPECT_TRUE(log.contains("--> GET " + address)) << log.toStdString();
    EXPECT_TRUE(log.contains("--> PATCH " + address));
    EXPECT_TRUE(log.contains("<-- GET 200 OK " + address));
    EXPECT_TRUE(log.contains("<-- failed 500"));
    EXPECT_TRUE(log.contains(R"({"detail":"database offline"})"));  // a failure's body
    EXPECT_TRUE(log.contains("mylog inLoginPage: false"));
    EXPECT_TRUE(log.contains("mylog photo path: " + picture + " file name: portrait.png"));

    // Covers tokens, personal data and header text. The logged failure body contains none of
    // these, so it cannot trip the check.
    for (const QString& secret :
         {token, QStringLiteral("refresh-secret-7f3a"), phone, QStringLiteral("Mahsa"),
          QStringLiteral("Bahrami"), QStringLiteral("Authorization"), QStringLiteral("Bearer"),
          QStringLiteral("application/json"), QStringLiteral("Charset")}) {
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString() << " in\n" << log.toStdString();
    }
}

}  // namespace
