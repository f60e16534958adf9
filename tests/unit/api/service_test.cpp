/*
 * Keeps one development service process running for a whole suite and resets the program-wide
 * state around each test. Suite set-up starts the process and points this program at it. Each test
 * then gets an emptied service locator with a new session holder, and signing in stores the
 * service's token in that holder.
 */
#include "service_test.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "api_service/clients/api_interceptors.h"
#include "core/service_locator.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"

namespace {

std::unique_ptr<DevServiceProcess>& sharedService() {
    static std::unique_ptr<DevServiceProcess> service;
    return service;
}

}  // namespace

void ServiceTest::SetUpTestSuite() {
    auto& service = sharedService();
    service = std::make_unique<DevServiceProcess>();
    ASSERT_TRUE(service->start()) << service->errorString().toStdString();
    service->useForThisProcess();
}

void ServiceTest::TearDownTestSuite() {
    // The client is shut down first, while the process it talks to still exists.
    ApiClient::shutdown();
    sharedService().reset();
}

DevServiceProcess& ServiceTest::service() {
    return *sharedService();
}

void ServiceTest::SetUp() {
    // The pointer is tested first because service() dereferences it, which must not happen while
    // it is null.
    ASSERT_TRUE(sharedService() && service().isRunning());
    service().useForThisProcess();
    ServiceLocator& locator = ServiceLocator::instance();
    locator.reset();
    locator.registerSingleton(std::make_shared<LoggedInUserCubit>());
    ApiInterceptors::setInLoginPage(false);
    ApiInterceptors::setUnauthorizedHandler(nullptr);
    service().dev("DELETE", QStringLiteral("/dev/faults"));
}

void ServiceTest::TearDown() {
    ApiInterceptors::setUnauthorizedHandler(nullptr);
    ServiceLocator::instance().reset();
}

QString ServiceTest::signIn(const QString& phone) {
    const QString token = service().signIn(phone);
    EXPECT_FALSE(token.isEmpty());
    User user;
    user.phoneNumber = phone;
    user.token = token;
    user.refreshToken = QStringLiteral("refresh-%1").arg(phone);
    // The holder is looked up in the locator, so this works only after SetUp has registered one.
    sl<LoggedInUserCubit>().updateUser(user);
    return token;
}

void ServiceTest::signOut() {
    sl<LoggedInUserCubit>().updateUser(std::nullopt);
}

void ServiceTest::injectFault(const QString& path, const QJsonObject& fault) {
    // The path goes into a copy, replacing any "path" the given fault already has.
    QJsonObject armed = fault;
    armed.insert("path", path);
    ASSERT_TRUE(service().injectFault(armed));
}
