#pragma once

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "api_service/clients/api_client.h"
#include "support/dev_service_process.h"
#include "support/event_loop.h"

// Base of the tests that talk to the development service over HTTPS on loopback. One
// service runs per test suite; each test starts signed out, with no armed fault.
class ServiceTest : public ::testing::Test {
  public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

  protected:
    void SetUp() override;
    void TearDown() override;

    static DevServiceProcess& service();
    static HttpClient& client() { return ApiClient().init(); }

    // Signs `phone` in on the service and makes the session holder hold the user with
    // its token; answers the token.
    QString signIn(const QString& phone = QStringLiteral("09351234567"));
    void signOut();

    // Arms a fault for the next call of an /api/ path.
    void injectFault(const QString& path, const QJsonObject& fault);

    // Waits for a task (at most a minute); throws instead of hanging.
    template <class T>
    static T await(QCoro::Task<T>&& task) {
        std::optional<T> result;
        auto run = [](QCoro::Task<T> pending, std::optional<T>* out) -> QCoro::Task<> {
            out->emplace(co_await pending);
        };
        run(std::move(task), &result);
        if (!spinUntil([&] { return result.has_value(); }, 60000)) {
            throw std::runtime_error("the call did not complete");
        }
        return std::move(*result);
    }

    // Runs the event loop until `done` holds or `ms` passed; answers `done()`.
};
