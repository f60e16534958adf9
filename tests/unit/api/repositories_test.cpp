// Every repository call against the development service, over HTTPS on loopback:
// what a successful answer gives the caller.
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QNetworkReply>
#include <QTemporaryDir>

#include "api_service/article_repository.h"
#include "api_service/auth_repository.h"
#include "api_service/category_repository.h"
#include "api_service/clients/api_interceptors.h"
#include "api_service/comment_repository.h"
#include "api_service/dictionary_repository.h"
#include "api_service/dictionary_suggestion_repository.h"
#include "api_service/inbox_message_repository.h"
#include "api_service/settings_repository.h"
#include "api_service/user_repository.h"
#include "model/suggestion_labels.h"
#include "service_test.h"

namespace {

// Runs the repositories against the live service and checks both ends: the parsed ApiResult the
// caller gets and, through lastRequest(), the path, query, method or body the service received.
// Only the latest request can be seen that way, so such a check has to stand before the next call.
// Tests that count or own things sign in under phone numbers of their own, which keeps comments,
// suggestions and read marks apart. The helpers look up categories and words by their text and
// download the files that answers point to.
class RepositoriesTest : public ServiceTest {
  protected:
    // The answer of a plain GET of a full address (pictures, article files).
    static QByteArray fetch(const QString& address, int* status = nullptr) {
        // Goes past the repositories, so no ApiResult is made: the body comes back whatever the
        // HTTP status was, and a caller who cares passes a pointer for the status.
        QNetworkReply* reply = client().network().get(QNetworkRequest(QUrl(address)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // finished is emitted once. If it had come before the connection was made, exec() would
        // wait for a quit that never arrives.
        if (!reply->isFinished()) {
            loop.exec();
        }
        if (status) {
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        }
        // The body must be taken before the reply is deleted. Deleting at once is possible because
        // the loop has returned and no signal of the reply is being handled.
        const QByteArray body = reply->readAll();
        delete reply;
        return body;
    }

    // Loads the list anew on every call, so it also replaces what lastRequest() reports.
    // ADD_FAILURE does not end the test: when the title is missing, the caller goes on with a
    // default Category.
    Category categoryTitled(const QString& title) {
        const auto categories = await(CategoryRepository(client()).getCategories());
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns a
        // Category.
        EXPECT_TRUE(categories.isSuccess());
        for (const Category& category : categories.data()) {
            if (category.title == title) {
                return category;
            }
        }
        ADD_FAILURE() << "no category " << title.toStdString();
        return {};
    }

    // Sends two requests, one for the categories and one for the words. Names are compared
    // exactly, vowel marks included, so a word spelled without its mark is not found.
    Dictionary wordNamed(const QString& categoryTitle, const QString& name) {
        const auto words = await(DictionaryRepository(client()).getDictionariesOfCategory(
            categoryTitled(categoryTitle)));
        EXPECT_TRUE(words.isSuccess());
        for (const Dictionary& word : words.data()) {
            if (word.name == name) {
                return word;
            }
        }
        ADD_FAILURE() << "no word " << name.toStdString();
        return {};
    }
};

TEST_F(RepositoriesTest, SignInSendsTheCodeAndTradesItForTokens) {
    // Without this the 401 for the wrong code would count as one outside a sign-in: the call would
    // never complete and await would not return.
    ApiInterceptors::setInLoginPage(true);
    AuthRepository auth(client());
    const QString phone = QStringLiteral("09187654321");

    const auto sent = await(auth.sendVerifyCode(phone));
    ASSERT_TRUE(sent.isSuccess()) << sent.error().describe().toStdString();
    EXPECT_FALSE(sent.data().user.has_value());  // a first sign-in: no such user yet
    // The service's printed output arrives apart from its HTTP answer, so the line may not be
    // there yet when the call returns.
    EXPECT_TRUE(spinUntil([&] {
        return service().output().contains(
            QStringLiteral("verification code for 09187654321: 12345"));
    }));
    EXPECT_EQ(service().lastRequest().value("body").toString(),
              QStringLiteral("{\"phone\":\"09187654321\"}"));

    // The wrong code is tried first to show that a failed attempt does not use up the right one:
    // 12345 still works afterwards.
    const auto wrong = await(auth.getToken(phone, QStringLiteral("54321")));
    ASSERT_TRUE(wrong.isFailure());
    EXPECT_EQ(wrong.error(), NetworkExceptions::unauthorisedRequest());
    EXPECT_EQ(NetworkExceptions::getErrorMessage(wrong.error()),
              QStringLiteral("شما احراز هویت نشدید"));

    const auto token = await(auth.getToken(phone, QStringLiteral("12345")));
    ASSERT_TRUE(token.isSuccess()) << token.error().describe().toStdString();
    EXPECT_FALSE(token.data().access.value_or(QString()).isEmpty());
    EXPECT_FALSE(token.data().refresh.value_or(QString()).isEmpty());
    EXPECT_EQ(service().lastRequest().value("path").toString(),
              QStringLiteral("/api/oauth/token/"));

    // The code is used up.
    const auto again = await(auth.getToken(phone, QStringLiteral("12345")));
    // A used code gives the same error as a mistyped one, so a caller cannot tell the two apart.
    EXPECT_EQ(again.error(), NetworkExceptions::unauthorisedRequest());
}

TEST_F(RepositoriesTest, ProfileIsReadAndUpdatedWithAPicture) {
    const QString phone = QStringLiteral("09351112233");
    signIn(phone);
    UserRepository users(client());

    const auto fresh = await(users.getUser());
    ASSERT_TRUE(fresh.isSuccess()) << fresh.error().describe().toStdString();
    EXPECT_EQ(fresh.data().phoneNumber, phone);
    EXPECT_FALSE(fresh.data().firstName.has_value());  // a new user has no names

    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("me.png"));
    static const char kPicture[] = "\x89PNG\r\n\x1a\n picture bytes";
    // sizeof counts the closing zero byte of the literal, which is not part of the picture, hence
    // the minus one.
    const QByteArray bytes(kPicture, sizeof kPicture - 1);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered. updateUser gets only the path, so the bytes have
    // to be in the file by then.
    file.close();

    // Starts from the profile just read, so the names are the only fields that differ from what
    // the service holds.
    User edited = fresh.data();
    edited.firstName = QStringLiteral("نرگس");
    edited.lastName = QStringLiteral("یزدانی");
    const auto saved = await(users.updateUser(edited, picture));
    ASSERT_TRUE(saved.isSuccess()) << saved.error().describe().toStdString();
    EXPECT_EQ(saved.data().firstName, QStringLiteral("نرگس"));
    EXPECT_EQ(saved.data().lastName, QStringLiteral("یزدانی"));
    ASSERT_TRUE(saved.data().photo.has_value());
    EXPECT_TRUE(saved.data().photo->startsWith(service().origin() + "/media/"));
    // Downloading the picture again shows that the upload kept every byte, not merely that an
    // address was handed out.
    EXPECT_EQ(fetch(*saved.data().photo), bytes);

    // Saving again without a picture keeps the one the service has.
    const auto kept = await(users.updateUser(saved.data()));
    ASSERT_TRUE(kept.isSuccess());
    EXPECT_EQ(kept.data().photo, saved.data().photo);
}

TEST_F(RepositoriesTest, CategoriesFormATreeWithPictures) {
    signIn();
    const auto categories = await(CategoryRepository(client()).getCategories());
    ASSERT_TRUE(categories.isSuccess()) << categories.error().describe().toStdString();
    int topLevel = 0;
    int twoLevelsDeep = 0;
    for (const Category& category : categories.data()) {
        EXPECT_TRUE(category.id.has_value());
        EXPECT_TRUE(category.contentUpdatedAt.has_value());
        // A category without a parent adds to topLevel, one whose parent has a parent adds to
        // twoLevelsDeep, and a direct child of a top-level category adds to neither.
        topLevel += category.parent ? 0 : 1;
        twoLevelsDeep += category.parent && category.parent->parent ? 1 : 0;
    }
    // Lower bounds, so the service's data can grow without breaking the test.
    EXPECT_GE(topLevel, 8);
    EXPECT_GE(twoLevelsDeep, 2);
    const Category anatomy = categoryTitled(QStringLiteral("آناتومی"));
    EXPECT_EQ(anatomy.hasChild, true);
    int status = 0;
    EXPECT_TRUE(fetch(anatomy.photo.value_or(QString()), &status).startsWith("\x89PNG"));
    EXPECT_EQ(status, 200);
}

TEST_F(RepositoriesTest, WordsOfACategoryCarryTheirCategoryAndAuthor) {
    signIn();
    const Category bones = categoryTitled(QStringLiteral("استخوان‌ها"));
    const auto words = await(DictionaryRepository(client()).getDictionariesOfCategory(bones));
    ASSERT_TRUE(words.isSuccess()) << words.error().describe().toStdString();
    // An ASSERT, because the loop below would pass on an empty list without checking anything.
    ASSERT_GE(words.data().size(), 10);
    for (const Dictionary& word : words.data()) {
        EXPECT_EQ(word.category->id, bones.id);
        EXPECT_TRUE(word.user.has_value());
        EXPECT_FALSE(word.description.value_or(QString()).isEmpty());
    }
    EXPECT_EQ(service().lastRequest().value("path").toString(),
              QStringLiteral("/api/categories/%1/dictionaries").arg(*bones.id));

    // A category without an id asks for categories/null/dictionaries.
    const auto missing =
        await(DictionaryRepository(client()).getDictionariesOfCategory(Category()));
    // The client does not stop a call for a missing id: the request goes out with the text "null"
    // in its path, and the 404 is the service's answer.
    EXPECT_EQ(service().lastRequest().value("path").toString(),
              QStringLiteral("/api/categories/null/dictionaries"));
    EXPECT_EQ(missing.error(), NetworkExceptions::notFound(QStringLiteral("Not found")));
}

TEST_F(RepositoriesTest, CommentsAreWrittenDeletedAndReported) {
    signIn(QStringLiteral("09350000001"));
    CommentRepository comments(client());
    const Dictionary tuberculosis =
        wordNamed(QStringLiteral("بیماری‌های عفونی"), QStringLiteral("سُل"));

    const auto seeded = await(comments.getDictionaryComments(tuberculosis));
    ASSERT_TRUE(seeded.isSuccess()) << seeded.error().describe().toStdString();
    // Guards the uses of element 0 from here to the end of the test.
    ASSERT_GE(seeded.data().size(), 2);
    EXPECT_TRUE(seeded.data()[0].user->firstName.has_value());
    EXPECT_EQ(seeded.data()[0].dictionary->id, tuberculosis.id);

    const auto written =
        await(comments.sendComment(QStringLiteral("توضیح بسیار خوبی است"), tuberculosis));
    ASSERT_TRUE(written.isSuccess()) << written.error().describe().toStdString();
    EXPECT_EQ(written.data().comment, QStringLiteral("توضیح بسیار خوبی است"));
    // The request body holds the text alone, as checked next, so the author comes from the
    // signed-in user.
    EXPECT_EQ(written.data().user->phoneNumber, QStringLiteral("09350000001"));
    EXPECT_EQ(service().lastRequest().value("body").toString(),
              QStringLiteral("{\"comment\":\"توضیح بسیار خوبی است\"}"));
    // Compared with the size read earlier, not with a fixed number, so it holds however many
    // comments the word starts with.
    EXPECT_EQ(await(comments.getDictionaryComments(tuberculosis)).data().size(),
              seeded.data().size() + 1);

    // Someone else's comment: reported once, then refused as already reported.
    const auto reported = await(comments.reportComment(seeded.data()[0]));
    ASSERT_TRUE(reported.isSuccess()) << reported.error().describe().toStdString();
    EXPECT_TRUE(reported.data().contains(QStringLiteral("reported successfully")));
    // The second report is refused inside a successful result: only the text differs, so
    // isFailure() does not tell the caller about it.
    const auto reportedAgain = await(comments.reportComment(seeded.data()[0]));
    ASSERT_TRUE(reportedAgain.isSuccess());
    EXPECT_FALSE(reportedAgain.data().contains(QStringLiteral("reported successfully")));

    // Deleting someone else's comment is refused (403); the own one goes.
    bool signedOut = false;
    // A 401 and a 403 both become unauthorisedRequest, so the error alone cannot show which path
    // was taken; whether this handler ran can.
    ApiInterceptors::setUnauthorizedHandler([&] { signedOut = true; });
    const auto refused = await(comments.deleteComment(seeded.data()[0]));
    EXPECT_EQ(refused.error(), NetworkExceptions::unauthorisedRequest());
    EXPECT_FALSE(signedOut);  // a 403 never signs out
    const auto deleted = await(comments.deleteComment(written.data()));
    ASSERT_TRUE(deleted.isSuccess()) << deleted.error().describe().toStdString();
    EXPECT_FALSE(deleted.data().isEmpty());
    EXPECT_EQ(service().lastRequest().value("method").toString(), QStringLiteral("DELETE"));
}

TEST_F(RepositoriesTest, SuggestionsAreSentAsOneArrayAndListedTenPerPage) {
    signIn(QStringLiteral("09350000002"));
    DictionarySuggestionRepository suggestions(client());
    const Category muscles = categoryTitled(QStringLiteral("عضلات"));
    const Dictionary deltoid = wordNamed(QStringLiteral("عضلات"), QStringLiteral("عضله دِلتوئید"));

    QList<DictionarySuggestionRequest> requests;
    // Eleven additions and the one edit below make 12 suggestions, enough to split into pages of
    // 10 and 2.
    for (int i = 0; i < 11; ++i) {
        DictionarySuggestion add(suggestionActionType[SuggestionActionKey::add],
                                 QStringLiteral("عضله آزمایشی %1").arg(i),
                                 suggestionStatus[SuggestionStatusKey::wait], muscles);
        add.description = QStringLiteral("توضیح %1").arg(i);
        requests.append(DictionarySuggestionRequest::fromSuggestion(add));
    }
    // The arguments go by position. The last one ties the edit to an existing word and leaves as
    // dictionary_id, while the additions above are built without it.
    DictionarySuggestion edit(suggestionActionType[SuggestionActionKey::edit], deltoid.name,
                              suggestionStatus[SuggestionStatusKey::wait], muscles, std::nullopt,
                              QStringLiteral("توضیح تازه"), std::nullopt, deltoid.id);
    requests.append(DictionarySuggestionRequest::fromSuggestion(edit));

    const auto sent = await(suggestions.sendDictionarySuggestions(requests));
    ASSERT_TRUE(sent.isSuccess()) << sent.error().describe().toStdString();
    // Elements up to index 11 are read below, so a shorter list has to end the test here.
    ASSERT_EQ(sent.data().size(), 12);
    EXPECT_TRUE(sent.data()[0].hasStatus(SuggestionStatusKey::wait));
    // The answer keeps the order of the requests: the edit was appended last and is found at index
    // 11.
    EXPECT_EQ(sent.data()[11].originalName, deltoid.name);
    // The body is the requests' JSON array, in list order.
    const QJsonArray body =
        QJsonDocument::fromJson(service().lastRequest().value("body").toString().toUtf8()).array();
    ASSERT_EQ(body.size(), 12);
    EXPECT_EQ(body[0].toObject().value("name").toString(), QStringLiteral("عضله آزمایشی 0"));
    // For an absent key value() gives an undefined value, for which isNull() is false. This
    // therefore shows that the unset field is sent as an explicit null and not left out.
    EXPECT_TRUE(body[0].toObject().value("normal_name").isNull());
    EXPECT_EQ(body[11].toObject().value("dictionary_id").toInteger(), *deltoid.id);

    const auto first = await(suggestions.getMyDictionarySuggestions());
    ASSERT_TRUE(first.isSuccess()) << first.error().describe().toStdString();
    // count is the total over all pages, 12, while results holds the 10 of this page.
    EXPECT_EQ(first.data().count, 12);
    EXPECT_EQ(first.data().results->size(), 10);
    ASSERT_TRUE(first.data().next.has_value());
    EXPECT_TRUE(first.data().next->startsWith(service().origin() + "/api/"));

    // The next page's full address on the service's host is followed as it is.
    const auto second = await(suggestions.getMyDictionarySuggestions(first.data().next));
    ASSERT_TRUE(second.isSuccess()) << second.error().describe().toStdString();
    EXPECT_EQ(second.data().results->size(), 2);
    // An empty next marks the last page, which is where a caller that follows the pages has to
    // stop.
    EXPECT_FALSE(second.data().next.has_value());
    EXPECT_EQ(service().lastRequest().value("query").toObject().value("page").toString(),
              QStringLiteral("2"));

    // A review reaches the list.
    service().dev("POST", QStringLiteral("/dev/suggestions/%1/review").arg(*sent.data()[11].id),
                  QJsonObject{{"decision", "accept"}});
    const auto reviewed = await(suggestions.getMyDictionarySuggestions());
    // The one reviewed suggestion was the last one sent, yet it stands at index 0, so this list
    // does not follow the order of sending.
    EXPECT_TRUE(reviewed.data().results->at(0).hasStatus(SuggestionStatusKey::accept));
    EXPECT_TRUE(reviewed.data().results->at(0).reviewer.has_value());
}

TEST_F(RepositoriesTest, InboxReadMarksAreKeptPerUser) {
    signIn(QStringLiteral("09350000003"));
    InboxMessageRepository inbox(client());
    // Added before the first read, so there is a message with a known title whose place in the
    // list can be checked.
    service().dev("POST", QStringLiteral("/dev/inbox"),
                  QJsonObject{{"title", "پیام تازه"}, {"message", "متن پیام آزمایشی"}});

    // The later counts are all measured against this one snapshot, so no message may be added
    // further down.
    const auto messages = await(inbox.getInboxMessages());
    ASSERT_TRUE(messages.isSuccess()) << messages.error().describe().toStdString();
    ASSERT_GE(messages.data().size(), 2);
    EXPECT_EQ(messages.data()[0].title, QStringLiteral("پیام تازه"));  // newest first
    const auto unread = await(inbox.getUnReadCount());
    ASSERT_TRUE(unread.isSuccess());
    // This user has opened nothing yet, so every message counts as unread.
    EXPECT_EQ(unread.data().count, messages.data().size());

    const auto read = await(inbox.readInbox(messages.data()[0]));
    ASSERT_TRUE(read.isSuccess()) << read.error().describe().toStdString();
    EXPECT_FALSE(read.data().message.value_or(QString()).isEmpty());
    EXPECT_EQ(await(inbox.getUnReadCount()).data().count, messages.data().size() - 1);
    EXPECT_EQ(await(inbox.getInboxMessages()).data()[0].isRead, true);

    // Another user has read nothing.
    signIn(QStringLiteral("09350000004"));
    // With 3 messages, the first user's count goes from 3 to 2 after one is read, while this user
    // still gets 3.
    EXPECT_EQ(await(inbox.getUnReadCount()).data().count, messages.data().size());
}

TEST_F(RepositoriesTest, ArticlesAndSettingsPointAtServedFiles) {
    signIn();
    const auto articles = await(ArticleRepository(client()).getArticles());
    ASSERT_TRUE(articles.isSuccess()) << articles.error().describe().toStdString();
    ASSERT_FALSE(articles.data().isEmpty());
    // The first bytes of the download show that the address leads to a real PDF and not to an
    // error page; the pictures are checked in the same way.
    EXPECT_TRUE(fetch(articles.data()[0].file.value_or(QString())).startsWith("%PDF"));
    EXPECT_TRUE(fetch(articles.data()[0].photo.value_or(QString())).startsWith("\x89PNG"));

    const auto settings = await(SettingsRepository(client()).getSettings());
    ASSERT_TRUE(settings.isSuccess()) << settings.error().describe().toStdString();
    // The settings come as a list, though with a single entry, and the checks below read that one.
    ASSERT_EQ(settings.data().size(), 1);
    EXPECT_TRUE(settings.data()[0].aboutUs->contains(QStringLiteral("کلورا")));
    EXPECT_TRUE(fetch(settings.data()[0].photo.value_or(QString())).startsWith("\x89PNG"));
}

}  // namespace
