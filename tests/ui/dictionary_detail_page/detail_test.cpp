#include "detail_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "core/service_locator.h"
#include "database/comment_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/common/comments_panel.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/dictionary_detail_page/dictionary_detail_cubit.h"
#include "page/dictionary_detail_page/dictionary_detail_page.h"
#include "shell/navigator.h"
#include "support/word_edit_support.h"
#include "widget/category_view/titled_app_bar.h"
#include "widget/list_item/comment_item_widget.h"

namespace {

DictionaryDetailPage* openDetail(const Dictionary& word) {
    wordHarness().navigator().push(new DictionaryDetailPage(word));
    return wordHarness().waitForTop<DictionaryDetailPage>();
}

bool commentsLoaded(DictionaryDetailPage* page) {
    return page->cubit()->state().status == DictionaryDetailStatus::comments_loaded;
}

Dictionary hypertension() {
    const Category cardiology = storedCategory(kCardiology);
    downloadWords(cardiology);
    return storedWord(cardiology, kHypertension).value_or(Dictionary());
}

}  // namespace

void DetailTest::init() {
    beginSignedInCase();
}

void DetailTest::cleanup() {
    endWordCase();
}

void DetailTest::serviceWordShowsItsTextAndCommentsWithoutActions() {
    const Dictionary word = hypertension();
    QVERIFY(word.id);
    DictionaryDetailPage* page = openDetail(word);
    QVERIFY(page);
    QVERIFY(spinUntil([&] { return commentsLoaded(page); }));

    WordFields* fields = page->body()->fields();
    QCOMPARE(fields->name(), kHypertension);
    QCOMPARE(fields->description(), word.description.value_or(QString()));
    QVERIFY(fields->nameField()->isReadOnly());
    QVERIFY(fields->descriptionField()->isReadOnly());
    QCOMPARE(page->findChild<TitledAppBar*>()->title(), QStringLiteral("جزئیات کلمه"));

    // One comment is the signed-in user's, one another user's: this screen
    // gives no handlers, so neither shows a button.
    const auto rows = page->body()->panel()->rows();
    QCOMPARE(rows.size(), 2);
    int own = 0;
    for (CommentItemWidget* row : rows) {
        own += CommentItemWidget::isMyComment(row->comment()) ? 1 : 0;
        QVERIFY(!row->deleteButton() && !row->reportButton());
    }
    QCOMPARE(own, 1);
    QVERIFY(page->body()->panel()->isVisible());
    // Kept for reading offline.
    QCOMPARE(sl<CommentDatabase>().getCommentsOfDictionary(word).size(), 2);
    wordHarness().screenshot(QStringLiteral("word_detail"));
}

void DetailTest::localWordMakesNoRequestAndShowsNoPanel() {
    Dictionary word;
    word.name = QStringLiteral("واژه محلی");
    word.description = QStringLiteral("فقط روی این دستگاه");
    word.databaseId = 7;
    wordHarness().service().dev("DELETE", QStringLiteral("/dev/requests"));
    DictionaryDetailPage* page = openDetail(word);
    QVERIFY(page);
    QTest::qWait(300);
    QCOMPARE(page->cubit()->state().status, DictionaryDetailStatus::init);
    QCOMPARE(page->body()->panel()->mode(), CommentsPanel::Mode::idle);
    QCOMPARE(requestsTo(QStringLiteral("comment")), 0);
    QCOMPARE(page->body()->fields()->name(), QStringLiteral("واژه محلی"));
}

void DetailTest::failedLoadFallsBackToStoredComments_data() {
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<bool>("warns");
    QTest::newRow("service unavailable: silent") << QJsonObject{{"status", 503}} << false;
    QTest::newRow("connection dropped: silent") << QJsonObject{{"drop", true}} << false;
    QTest::newRow("server error: warns") << QJsonObject{{"status", 500}} << true;
}

void DetailTest::failedLoadFallsBackToStoredComments() {
    QFETCH(QJsonObject, fault);
    QFETCH(bool, warns);
    const Dictionary word = hypertension();
    // Fetched once while online, then opened again while the fetch fails.
    DictionaryDetailPage* first = openDetail(word);
    QVERIFY(first && spinUntil([&] { return commentsLoaded(first); }));
    wordHarness().navigator().pop();
    QVERIFY(backToBase());

    fault.insert("path", QStringLiteral("/api/dictionaries/*"));
    fault.insert("count", 5);
    QVERIFY(wordHarness().service().injectFault(fault));
    DictionaryDetailPage* page = openDetail(word);
    QVERIFY(page && spinUntil([&] { return commentsLoaded(page); }));
    QCOMPARE(page->body()->panel()->rows().size(), 2);
    QCOMPARE(!toastText().isEmpty(), warns);
    if (warns) {
        QVERIFY(toastIsWarning());
    }
}

void DetailTest::commentRowOwnershipAndText_data() {
    QTest::addColumn<qint64>("sessionUser");  // -1: nobody signed in
    QTest::addColumn<qint64>("author");       // -1: the comment has no user
    QTest::addColumn<bool>("deleteShown");
    QTest::addColumn<bool>("reportShown");
    QTest::newRow("own comment") << qint64(5) << qint64(5) << true << false;
    QTest::newRow("someone else's") << qint64(5) << qint64(6) << false << true;
    QTest::newRow("nobody signed in") << qint64(-1) << qint64(5) << false << true;
    QTest::newRow("comment without user") << qint64(5) << qint64(-1) << false << true;
}

void DetailTest::commentRowOwnershipAndText() {
    QFETCH(qint64, sessionUser);
    QFETCH(qint64, author);
    QFETCH(bool, deleteShown);
    QFETCH(bool, reportShown);
    std::optional<User> session;
    if (sessionUser >= 0) {
        session = User();
        session->id = sessionUser;
    }
    sl<LoggedInUserCubit>().updateUser(session);
    Comment comment;
    comment.id = 1;
    comment.comment = QStringLiteral("  \n\n متن کامنت\nخط دوم \n  ");
    if (author >= 0) {
        User user;
        user.id = author;
        user.firstName = QStringLiteral("علی");
        comment.user = user;
    }
    QList<Comment> deleted, reported;
    CommentItemWidget row(
        comment, [&](const Comment& c) { deleted << c; }, [&](const Comment& c) { reported << c; });
    QCOMPARE(row.deleteButton() != nullptr, deleteShown);
    QCOMPARE(row.reportButton() != nullptr, reportShown);
    QCOMPARE(row.findChild<QLabel*>("commentText")->text(), QStringLiteral("متن کامنت\nخط دوم"));
    QCOMPARE(row.findChild<QLabel*>("commentAuthor")->text(),
             author >= 0 ? QStringLiteral("علی") : QStringLiteral("کاربر"));
    if (QToolButton* button = deleteShown ? row.deleteButton() : row.reportButton()) {
        button->click();
    }
    QCOMPARE(deleted.size(), deleteShown ? 1 : 0);
    QCOMPARE(reported.size(), reportShown ? 1 : 0);

    // Without handlers there is never a button.
    CommentItemWidget bare(comment);
    QVERIFY(!bare.deleteButton() && !bare.reportButton());
}

void DetailTest::escapeAndBackArrowLeave() {
    Dictionary word;
    word.name = QStringLiteral("واژه");
    DictionaryDetailPage* page = openDetail(word);
    QVERIFY(page);
    page->body()->fields()->descriptionField()->setFocus();
    QTest::keyClick(page->body()->fields()->descriptionField(), Qt::Key_Escape);
    QVERIFY(backToBase());

    page = openDetail(word);
    QVERIFY(page);
    page->findChild<TitledAppBar*>()->backButton()->click();
    QVERIFY(backToBase());
}
