// The forms of requests: the profile's multipart form and the pages' addresses.
#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include "api_service/dictionary_suggestion_repository.h"
#include "api_service/user_repository.h"
#include "service_test.h"

namespace {

// The checks read what the development service recorded, so they see what was really sent and not
// what the client meant to send.
class RequestFormsTest : public ServiceTest {
  protected:
    // The parts the service received, by name.
    static QMap<QString, QJsonObject> receivedParts() {
        // Keyed by part name: two parts with one name would collapse into the later one, so the
        // map tells which names arrived but not how often.
        QMap<QString, QJsonObject> parts;
        for (const QJsonValue& part : service().lastRequest().value("parts").toArray()) {
            parts.insert(part.toObject().value("name").toString(), part.toObject());
        }
        return parts;
    }
};

TEST_F(RequestFormsTest, ProfileFormHasAFilePartAndOneTextPartPerPresentKey) {
    const QString token = signIn(QStringLiteral("09350000020"));
    User user = await(UserRepository(client()).getUser()).data();
    user.token = token;
    user.refreshToken = QStringLiteral("r-token");
    user.firstName = QStringLiteral("پرستو");
    user.photo = QStringLiteral("https://elsewhere.example/old.png");
    user.databaseId = 3;

    // A path with backslashes: the file name is what follows the last one. On Windows that is
    // the folder's own native path; elsewhere a backslash is a letter of a file name, so the
    // file is named like a whole Windows path.
    QTemporaryDir folder;
#if defined(Q_OS_WIN)
    const QString path = QDir::toNativeSeparators(folder.filePath(QStringLiteral("me.jpg")));
#else
    const QString path = folder.filePath(QStringLiteral("C:\\Users\\A\\Pictures\\me.jpg"));
#endif
    ASSERT_TRUE(path.contains(QLatin1Char('\\')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg bytes");
    file.close();

    ASSERT_TRUE(await(UserRepository(client()).updateUser(user, path)).isSuccess());
    QMap<QString, QJsonObject> parts = receivedParts();
    ASSERT_TRUE(parts.contains("photo"));
    EXPECT_EQ(parts["photo"].value("filename").toString(), QStringLiteral("me.jpg"));
    EXPECT_EQ(parts["photo"].value("content_type").toString(),
              QStringLiteral("application/octet-stream"));
    EXPECT_EQ(parts["photo"].value("size").toInt(), 10);
    const QStringList expected{"photo",        "id",    "created_at",   "updated_at", "first_name",
                               "phone_number", "token", "refreshToken", "databaseId"};
    EXPECT_EQ(QSet<QString>(parts.keyBegin(), parts.keyEnd()),
              QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(parts["first_name"].value("value").toString(), QStringLiteral("پرستو"));
    EXPECT_EQ(parts["databaseId"].value("value").toString(), QStringLiteral("3"));
    EXPECT_EQ(parts["id"].value("value").toString(), QString::number(*user.id));
    EXPECT_TRUE(service()
                    .lastRequest()
                    .value("headers")
                    .toObject()
                    .value("Content-Type")
                    .toString()
                    .startsWith("multipart/form-data; boundary="));

    // Without a picture there is no "photo" part at all, though the user has one.
    ASSERT_TRUE(await(UserRepository(client()).updateUser(user)).isSuccess());
    EXPECT_FALSE(receivedParts().contains("photo"));
}

TEST_F(RequestFormsTest, AMissingPictureFailsWithoutARequest) {
    signIn(QStringLiteral("09350000021"));
    // Signing in has already reached the service, so the record is emptied here; the total below
    // then counts just what the update sends.
    service().dev("DELETE", "/dev/requests");
    const auto result =
        await(UserRepository(client()).updateUser(User(), QStringLiteral("/no/such/picture.png")));
    EXPECT_EQ(result.error(), NetworkExceptions::unexpectedError());
    EXPECT_EQ(service().dev("GET", "/dev/requests").object().value("total").toInt(), 0);
}

TEST_F(RequestFormsTest, ANextPageAddressOffTheServiceIsNeverRequested) {
    signIn(QStringLiteral("09350000022"));
    DictionarySuggestionRepository suggestions(client());
    const QString path = QStringLiteral("/api/dictionaries/suggestions/paginated?page=1");
    // The live port goes into the addresses so that the first two differ from the service's origin
    // in nothing but host name or scheme.
    const QString port = QString::number(service().port());
    const QStringList elsewhere{
        "https://localhost:" + port + path,  // another host name
        "http://127.0.0.1:" + port + path,   // another scheme
        "https://127.0.0.1:1" + path,        // another port
        "https://127.0.0.1" + path,          // the default port
        "https://user:pw@evil.example:" + port + path,
    };
    service().dev("DELETE", "/dev/requests");
    for (const QString& next : elsewhere) {
        const auto result = await(suggestions.getMyDictionarySuggestions(next));
        // The address is added to the message because the loop would otherwise not show which
        // entry failed.
        EXPECT_EQ(result.error(), NetworkExceptions::unexpectedError()) << next.toStdString();
    }
    EXPECT_EQ(service().dev("GET", "/dev/requests").object().value("total").toInt(), 0);

    // The service's own full address, and a relative one, are followed.
    EXPECT_TRUE(
        await(suggestions.getMyDictionarySuggestions(service().origin() + path)).isSuccess());
    EXPECT_TRUE(await(suggestions.getMyDictionarySuggestions(
                          QStringLiteral("dictionaries/suggestions/paginated?page=1")))
                    .isSuccess());
    // The record was last emptied before the loop: 0 refused addresses plus 2 followed ones gives
    // 2, which also shows that page requests are counted.
    EXPECT_EQ(service().dev("GET", "/dev/requests").object().value("total").toInt(), 2);
}

}  // namespace
