// Each failure the service (or the road to it) can produce, as the caller sees it.
#include <QTcpServer>

#include "api_service/category_repository.h"
#include "api_service/clients/api_interceptors.h"
#include "api_service/comment_repository.h"
#include "api_service/dictionary_suggestion_repository.h"
#include "api_service/user_repository.h"
#include "core/app_settings.h"
#include "service_test.h"

namespace {

// Drives the repositories into failures and checks which NetworkExceptions value, and often which
// user-facing text, the caller ends up with. Most tests take the same path: injectFault sets up a
// fault for one address, the call runs to its end through await, and the ApiResult is examined.
// SetUp signs a user in first, so the failures seen are the ones a test asks for. Two tests send
// the client elsewhere instead, by replacing the shared AppSettings for the length of a scope.
class FailuresTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        signIn();
    }

    // Each call sends a request of its own. The temporary repository lives to the end of the full
    // expression, so it is still there while await runs.
    static ApiResult<QList<Category>> categories() {
        return await(CategoryRepository(client()).getCategories());
    }

    // Points the client at another base URL for one test.
    struct BaseUrlOverride {
        // The current settings are kept before anything changes; the installed copy differs from
        // them in serviceBaseUrl alone.
        explicit BaseUrlOverride(const QUrl& url) : saved(AppSettings::current()) {
            AppSettings settings = saved;
            settings.serviceBaseUrl = url;
            AppSettings::setCurrent(settings);
        }
        // A failed ASSERT leaves the test by a plain return, so this runs then too and the next
        // test finds the former address.
        ~BaseUrlOverride() { AppSettings::setCurrent(saved); }
        AppSettings saved;
    };
};

// One row of the table below. The message points to a string literal, which lives as long as the
// program, so rows can be copied without an owner for the text.
struct InjectedStatus {
    int status;
    NetworkExceptions expected;
    const char16_t* message;
};

class InjectedStatusTest : public FailuresTest,
                           public ::testing::WithParamInterface<InjectedStatus> {};

TEST_P(InjectedStatusTest, StatusReachesTheCallerAsItsKind) {
    injectFault("/api/categories", {{"status", GetParam().status}});
    const auto result = categories();
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), GetParam().expected);
    EXPECT_EQ(NetworkExceptions::getErrorMessage(result.error()),
              QString::fromUtf16(GetParam().message));
    // The fault was for one call only.
    EXPECT_TRUE(categories().isSuccess());
}

// 401 has no row: outside a sign-in such a call never completes, so await would have no result to
// give. 502 has no kind of its own and ends as defaultError with the number in its text. The
// status also names the test, and test names must be unique, so a status can have only one row.
INSTANTIATE_TEST_SUITE_P(
    Statuses, InjectedStatusTest,
    ::testing::Values(
        InjectedStatus{400, NetworkExceptions::badRequest(), u"Bad request"},
        InjectedStatus{403, NetworkExceptions::unauthorisedRequest(), u"شما احراز هویت نشدید"},
        InjectedStatus{404, NetworkExceptions::notFound("Not found"), u"Not found"},
        InjectedStatus{408, NetworkExceptions::requestTimeout(),
                       u"لطفا ارتباط خود با اینترنت را بررسی نمایید"},
        InjectedStatus{409, NetworkExceptions::conflict(), u"Error due to a conflict"},
        InjectedStatus{422, NetworkExceptions::unprocessableEntity(), u"Unprocessable Entity"},
        InjectedStatus{500, NetworkExceptions::internalServerError(),
                       u"مشکلی از سمت سرور پیش آمده"},
        InjectedStatus{502, NetworkExceptions::defaultError("Received invalid status code: 502"),
                       u"Received invalid status code: 502"},
        InjectedStatus{503, NetworkExceptions::serviceUnavailable(), u"سرور در دسترس نیست"}),
    [](const auto& info) { return std::to_string(info.param.status); });

TEST_F(FailuresTest, RefusalsOfTheServiceItself) {
    // When the title is not found the lambda returns a default Category, whose empty id stops the
    // test at the ASSERT below.
    const Category muscles = [] {
        const auto all = categories();
        for (const Category& c : all.data()) {
            if (c.title == QStringLiteral("عضلات"))
                return c;
        }
        return Category();
    }();
    ASSERT_TRUE(muscles.id.has_value());
    DictionarySuggestionRepository suggestions(client());
    auto request = [&](const QString& name, std::optional<qint64> categoryId) {
        DictionarySuggestionRequest r;
        r.name = name;
        r.categoryId = categoryId;
        r.actionType = QStringLiteral("اضافه کردن");
        return QList<DictionarySuggestionRequest>{r};
    };
    // A word already in the category: 409.
    EXPECT_EQ(
        await(suggestions.sendDictionarySuggestions(request("عضله دوسر بازو", muscles.id))).error(),
        NetworkExceptions::conflict());
    // A category the service does not have: 422.
    EXPECT_EQ(await(suggestions.sendDictionarySuggestions(request("واژه", 999999))).error(),
              NetworkExceptions::unprocessableEntity());
    // A blank comment: 400.
    Dictionary word;
    word.id = 1000;
    // Two spaces, not an empty text: a comment that has characters but says nothing is refused as
    // well.
    EXPECT_EQ(await(CommentRepository(client()).sendComment(QStringLiteral("  "), word)).error(),
              NetworkExceptions::badRequest());
}

TEST_F(FailuresTest, AnswersOfTheWrongShapeCannotBeProcessed) {
    struct Case {
        const char* description;
        QJsonObject fault;
    };
    // These rows set no status, so the failure has to come from reading the answer. "12" is text
    // where the id is a number, and [1,2] is an array as expected, but of numbers.
    const Case cases[] = {
        {"an object where an array is due", {{"wrong_shape", true}}},
        {"a field of the wrong type", {{"body", R"([{"id":"12","title":"x"}])"}}},
        {"an element that is no object", {{"body", R"([1,2])"}}},
        {"text that is not JSON", {{"body", "<html>gateway</html>"}}},
        {"no body at all", {{"body", ""}}},
    };
    for (const Case& c : cases) {
        injectFault("/api/categories", c.fault);
        const auto result = categories();
        ASSERT_TRUE(result.isFailure()) << c.description;
        EXPECT_EQ(result.error(), NetworkExceptions::unableToProcess()) << c.description;
        EXPECT_EQ(NetworkExceptions::getErrorMessage(result.error()),
                  QStringLiteral("خطا در پردازش اطلاعات"));
    }
    // An array where an object is due, and an object without the "message" text.
    injectFault("/api/user/info", {{"wrong_shape", true}});
    EXPECT_EQ(await(UserRepository(client()).getUser()).error(),
              NetworkExceptions::unableToProcess());
    Comment comment;
    comment.id = 5;
    // The 5 in the path is the id given to the comment above; if they differed, the fault would
    // miss the call.
    injectFault(QStringLiteral("/api/dictionaries/comment/5/report"),
                {{"status", 200}, {"body", R"({"detail":"no message here"})"}});
    EXPECT_EQ(await(CommentRepository(client()).reportComment(comment)).error(),
              NetworkExceptions::unableToProcess());
}

TEST_F(FailuresTest, AnEmptyArrayIsAnEmptyList) {
    // Unlike the empty body above, "[]" is valid JSON of the right shape, so having no elements
    // counts as success.
    injectFault("/api/categories", {{"body", "[]"}});
    const auto result = categories();
    ASSERT_TRUE(result.isSuccess());
    EXPECT_TRUE(result.data().isEmpty());
}

TEST_F(FailuresTest, ADroppedConnectionMeansNoConnection) {
    injectFault("/api/categories", {{"drop", true}});
    const auto result = categories();
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), NetworkExceptions::noInternetConnection());
    EXPECT_FALSE(NetworkExceptions::isConnected(result.error()));
}

TEST_F(FailuresTest, ASlowServiceIsWaitedFor) {
    // A client timeout of 1500 ms or less would turn this into a failure.
    injectFault("/api/categories", {{"delay_ms", 1500}});
    EXPECT_TRUE(categories().isSuccess());
}

TEST_F(FailuresTest, ARefusedConnectionMeansNoConnection) {
    QTcpServer probe;
    // Without a port argument the system picks a free one. It has to be read before close(), after
    // which serverPort() gives 0.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();  // nothing listens there now
    BaseUrlOverride base(QUrl(QStringLiteral("https://127.0.0.1:%1/api/").arg(port)));
    const auto result = categories();
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), NetworkExceptions::noInternetConnection());
    EXPECT_EQ(NetworkExceptions::getErrorMessage(result.error()),
              QStringLiteral("لطفا ارتباط خود با اینترنت را بررسی نمایید"));
}

TEST_F(FailuresTest, AnUntrustedCertificateMeansNoConnection) {
    DevServiceProcess stranger;  // its CA is never trusted by this process
    ASSERT_TRUE(stranger.start()) << stranger.errorString().toStdString();
    // Declared after stranger and so destroyed before it: the old address is back before that
    // service goes away.
    BaseUrlOverride base(stranger.baseUrl());
    const auto result = categories();
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), NetworkExceptions::noInternetConnection());
    // Nothing reached the service: the handshake failed first.
    EXPECT_EQ(stranger.dev("GET", "/dev/requests").object().value("total").toInt(), 0);
}

}  // namespace
