// The failure kinds, their messages and the mapping of raw failures, without a service.
#include <gtest/gtest.h>

#include <stdexcept>

#include "api_service/api_config/api_result.h"
#include "api_service/api_config/network_exceptions.h"
#include "model/json/json_read_error.h"
#include "utils/r.h"

namespace {

using Kind = NetworkExceptions::Kind;

// An answered failure in which only the status varies, so the mapping has nothing else to go by.
HttpFailure answered(int status) {
    HttpFailure failure;
    failure.type = HttpFailure::Type::badResponse;
    failure.response = HttpResponse{"GET", QUrl("https://127.0.0.1/api/x"), status, {}, {}};
    return failure;
}

// The response keeps its default, which is what a failure looks like when no answer came. Passing
// badResponse here gives the odd case of an answer kind without an answer.
HttpFailure unanswered(HttpFailure::Type type) {
    HttpFailure failure;
    failure.type = type;
    return failure;
}

// expected is a whole NetworkExceptions, so the text of notFound and defaultError is compared
// along with the kind.
struct StatusCase {
    int status;
    NetworkExceptions expected;
};

class StatusMapping : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusMapping, StatusGivesItsKind) {
    EXPECT_EQ(NetworkExceptions::getDioException(answered(GetParam().status)), GetParam().expected)
        << GetParam().status;
}

// 401 and 403 share one kind. Statuses without a kind of their own fall to defaultError with the
// number in the text: 502 gives "Received invalid status code: 502", although its neighbours 500
// and 503 have their own kinds. Redirects such as 302 go the same way.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusMapping,
    ::testing::Values(
        StatusCase{400, NetworkExceptions::badRequest()},
        StatusCase{401, NetworkExceptions::unauthorisedRequest()},
        StatusCase{403, NetworkExceptions::unauthorisedRequest()},
        StatusCase{404, NetworkExceptions::notFound("Not found")},
        StatusCase{408, NetworkExceptions::requestTimeout()},
        StatusCase{409, NetworkExceptions::conflict()},
        StatusCase{422, NetworkExceptions::unprocessableEntity()},
        StatusCase{500, NetworkExceptions::internalServerError()},
        StatusCase{503, NetworkExceptions::serviceUnavailable()},
        StatusCase{502, NetworkExceptions::defaultError("Received invalid status code: 502")},
        StatusCase{302, NetworkExceptions::defaultError("Received invalid status code: 302")},
        StatusCase{418, NetworkExceptions::defaultError("Received invalid status code: 418")}));

// The transport types do not map one to one. connectTimeout becomes requestTimeout, the kind that
// status 408 also gives, while receiveTimeout is reported as sendTimeout. refusedAddress counts as
// unexpectedError, not as a missing connection.
TEST(ErrorModel, FailuresWithoutAnAnswer) {
    EXPECT_EQ(NetworkExceptions::getDioException(unanswered(HttpFailure::Type::connectTimeout)),
              NetworkExceptions::requestTimeout());
    EXPECT_EQ(NetworkExceptions::getDioException(unanswered(HttpFailure::Type::sendTimeout)),
              NetworkExceptions::sendTimeout());
    EXPECT_EQ(NetworkExceptions::getDioException(unanswered(HttpFailure::Type::receiveTimeout)),
              NetworkExceptions::sendTimeout());
    EXPECT_EQ(NetworkExceptions::getDioException(unanswered(HttpFailure::Type::cancel)),
              NetworkExceptions::requestCancelled());
    EXPECT_EQ(NetworkExceptions::getDioException(unanswered(HttpFailure::Type::noResponse)),
              NetworkExceptions::noInternetConnection());
    EXPECT_EQ(NetworkExceptions::getDioException(unanswered(HttpFailure::Type::refusedAddress)),
              NetworkExceptions::unexpectedError());
    // An answer-kind failure that lost its answer.
    EXPECT_EQ(NetworkExceptions::getDioException(unanswered(HttpFailure::Type::badResponse)),
              NetworkExceptions::defaultError("Received invalid status code: null"));
}

TEST(ErrorModel, RaisedErrors) {
    // The parameter is taken by value as auto, so make_exception_ptr stores the error under its
    // own type and the mapping can tell the types apart. That is how answered(503) still reaches
    // the status mapping and ends as serviceUnavailable.
    auto kindOf = [](auto error) {
        return NetworkExceptions::getDioException(std::make_exception_ptr(error));
    };
    EXPECT_EQ(kindOf(JsonReadError("id", "expected a number, got text")),
              NetworkExceptions::unableToProcess());
    EXPECT_EQ(kindOf(answered(503)), NetworkExceptions::serviceUnavailable());
    EXPECT_EQ(kindOf(std::runtime_error("disk")), NetworkExceptions::unexpectedError());
    // Something thrown that does not derive from std::exception must be caught too.
    EXPECT_EQ(kindOf(42), NetworkExceptions::unexpectedError());
    // Rethrowing a null exception_ptr is undefined behaviour, so the mapping must deal with null
    // before it rethrows.
    EXPECT_EQ(NetworkExceptions::getDioException(std::exception_ptr()),
              NetworkExceptions::unexpectedError());
}

// message is UTF-16 text, turned into a QString for the comparison; connected is the expected
// answer of isConnected.
struct KindCase {
    NetworkExceptions kind;
    const char16_t* message;
    bool connected;
};

// A message does not identify its kind: formatException and unexpectedError show the same text,
// yet only the first counts as connected. Both timeouts and noInternetConnection share a text as
// well. serviceUnavailable counts as not connected although a 503 is an answer, while
// internalServerError counts as connected. A new kind needs its own row, because the loop checks
// just the rows listed.
TEST(ErrorModel, MessagesAndConnectionOfEveryKind) {
    const KindCase cases[] = {
        {NetworkExceptions::requestCancelled(), u"Request Cancelled", true},
        {NetworkExceptions::unauthorisedRequest(), u"شما احراز هویت نشدید", true},
        {NetworkExceptions::badRequest(), u"Bad request", true},
        {NetworkExceptions::notFound("Not found"), u"Not found", true},
        {NetworkExceptions::requestTimeout(), u"لطفا ارتباط خود با اینترنت را بررسی نمایید", false},
        {NetworkExceptions::sendTimeout(), u"لطفا ارتباط خود با اینترنت را بررسی نمایید", false},
        {NetworkExceptions::conflict(), u"Error due to a conflict", true},
        {NetworkExceptions::internalServerError(), u"مشکلی از سمت سرور پیش آمده", true},
        {NetworkExceptions::serviceUnavailable(), u"سرور در دسترس نیست", false},
        {NetworkExceptions::noInternetConnection(), u"لطفا ارتباط خود با اینترنت را بررسی نمایید",
         false},
        {NetworkExceptions::formatException(), u"مشکلی پیش آمده", true},
        {NetworkExceptions::unableToProcess(), u"خطا در پردازش اطلاعات", true},
        {NetworkExceptions::defaultError("Received invalid status code: 502"),
         u"Received invalid status code: 502", true},
        {NetworkExceptions::unexpectedError(), u"مشکلی پیش آمده", false},
        {NetworkExceptions::unprocessableEntity(), u"Unprocessable Entity", true},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(NetworkExceptions::getErrorMessage(c.kind), QString::fromUtf16(c.message))
            << c.kind.describe().toStdString();
        EXPECT_EQ(NetworkExceptions::isConnected(c.kind), c.connected)
            << c.kind.describe().toStdString();
    }
}

// The two timeouts have the same message and the same connection answer, so their inequality shows
// that the kind itself is compared. The two defaultError values differ in text alone.
TEST(ErrorModel, EqualityComparesKindAndText) {
    EXPECT_EQ(NetworkExceptions::notFound("Not found"), NetworkExceptions::notFound("Not found"));
    EXPECT_NE(NetworkExceptions::defaultError("a"), NetworkExceptions::defaultError("b"));
    EXPECT_NE(NetworkExceptions::requestTimeout(), NetworkExceptions::sendTimeout());
}

// Equality is checked within each branch: lists of different length differ, and so do failures of
// different kinds.
TEST(ApiResultTest, WhenCallsTheMatchingBranchAndEqualityComparesPayloads) {
    const auto ok = ApiResult<QList<int>>::success({1, 2, 3});
    const auto failed = ApiResult<QList<int>>::failure(NetworkExceptions::conflict());
    // Both branches return a QString, so the result shows which one ran: the list of three gives
    // "3", the failure gives its describe() text.
    auto describe = [](const ApiResult<QList<int>>& result) {
        return result.when([](const QList<int>& data) { return QString::number(data.size()); },
                           [](const NetworkExceptions& error) { return error.describe(); });
    };
    EXPECT_EQ(describe(ok), QStringLiteral("3"));
    EXPECT_EQ(describe(failed), QStringLiteral("conflict"));
    EXPECT_EQ(ok, ApiResult<QList<int>>::success({1, 2, 3}));
    EXPECT_NE(ok, ApiResult<QList<int>>::success({1, 2}));
    EXPECT_NE(failed, ApiResult<QList<int>>::failure(NetworkExceptions::badRequest()));
}

TEST(TextTables, FailureMessagesAndTheTermsText) {
    const R::Strings& strings = R::strings();
    EXPECT_EQ(strings.failure.problemOccurred, QStringLiteral("مشکلی پیش آمده"));
    EXPECT_EQ(strings.ui.search, QStringLiteral("جستجو"));
    EXPECT_EQ(strings.ui.downloadAllContent, QStringLiteral("دانلود همه مطالب"));
    // The trailing space belongs to the text; trimming the table entry would break this.
    EXPECT_TRUE(strings.ui.termsOfUseOf.endsWith(QLatin1Char(' ')));
    // Three paragraphs, the first two followed by a space and three line breaks.
    const QStringList paragraphs = strings.ui.termsText.split(QStringLiteral(" \n\n\n"));
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_TRUE(paragraphs[1].contains(QStringLiteral("\"کلورا\"")));
    // 74 texts of the interface table.
    EXPECT_EQ(sizeof(R::UiStrings) / sizeof(QString), 74u);
}

}  // namespace
