/*
 * Drives the suggestions list through its real widgets against a running test service, and checks
 * the outcome in three places: the cards shown, the local stores on disk and the service's own log
 * of requests. Every case starts as a fresh user, puts words and suggestions into the local stores
 * or straight into the service, and then opens the page, which loads on opening. So the seeding
 * has to come before openList(), and so does a fault meant for the first load. Faults for later
 * requests go in after it. Where the seeding itself uses the send path and requests are counted,
 * the log is emptied in between.
 */
#include "suggestions_test.h"

#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QThread>
#include <functional>

#include "api_service/category_repository.h"
#include "api_service/dictionary_repository.h"
#include "api_service/dictionary_suggestion_repository.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/dictionary_detail_page/dictionary_detail_page.h"
#include "page/list_suggestions_page/list_suggestions_cubit.h"
#include "page/list_suggestions_page/list_suggestions_page.h"
#include "page/list_suggestions_page/send_all_button.h"
#include "shell/navigator.h"
#include "support/service_answers.h"
#include "support/ui_actions.h"
#include "utils/tips_utils.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/custom_button.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/list_item/suggestion_item_widget.h"
#include "widget/pull_to_refresh.h"
#include "widget/text_fields/search_field.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {

// Compared for equality with the titles the service returns, so it has to match the service's data
// character for character.
const QString kCardiology = QStringLiteral("قلب و عروق");
const QString kHypertension = QStringLiteral("فشار خون بالا");
const QString kSendPath = QStringLiteral("/api/dictionaries/suggestions/send");
const QString kPagePath = QStringLiteral("/api/dictionaries/suggestions/paginated");
// The whole status line with its label, because cards are compared by their exact text.
const QString kNotSent = QStringLiteral("وضعیت: ارسال نشده");
const QString kUnderReview = QStringLiteral("وضعیت: در دست بررسی");

// Lets the free helpers below reach the test object's harness without passing it around. It is
// null until initTestCase() sets it, so no helper that uses it may run earlier.
UiHarness* harness = nullptr;
// Grows over the whole run and is not reset between cases, so the rows of a data-driven test get
// different users too.
int phoneNumber = 0;

// Each case signs in a user of its own, so the service's suggestions of one
// case never show in another.
void beginSignedInCase(bool toursSeen = true) {
    UiHarness::CaseOptions options;
    options.toursSeen = toursSeen;
    harness->beginCase(options);
    // The counter is padded with zeros to seven digits, so the number keeps its length: a counter
    // of 1 gives 0913 followed by 0000001, and 12 gives 0913 followed by 0000012.
    harness->storeSession(
        harness->signIn(QStringLiteral("0913%1").arg(++phoneNumber, 7, 10, QChar('0'))));
    // Emptied last, so that the counts read by requestsTo() start after the sign-in.
    harness->service().dev("DELETE", QStringLiteral("/dev/requests"));
}

// The cardiology category, stored with its words.
struct Words {
    Category category;
    // The words as the service gave them. Later local edits go to the store and leave this list
    // alone, which is why keepEdit() can take the earlier word from here.
    QList<Dictionary> stored;

    // The first word with exactly this name, or an empty Dictionary when there is none. Callers
    // use the result unchecked, so the name has to be one of the downloaded words.
    Dictionary word(const QString& name) const {
        for (const Dictionary& word : stored) {
            if (word.name == name) {
                return word;
            }
        }
        return {};
    }
};

// Fills both the category store and the word store, as a visit with downloads would. A failed
// answer counts as an empty list, so a failure is not reported here but shows up in the caller as
// missing words.
Words downloadCardiology() {
    Words words;
    const auto categories = answerOf(sl<CategoryRepository>().getCategories());
    for (const Category& category : categories.value_or(QList<Category>())) {
        if (category.title == kCardiology) {
            // Keeps the record that add() returns, not the downloaded one, since the word stores
            // and suggestions that follow are all made with this category.
            words.category = sl<CategoryDatabase>().add(category);
        }
    }
    words.stored = answerOf(sl<DictionaryRepository>().getDictionariesOfCategory(words.category))
                       .value_or(QList<Dictionary>());
    DictionaryDatabase(words.category).addAll(words.stored);
    return words;
}

// A word added on this device, kept as a local suggestion.
void keepAddition(const Words& words, const QString& name) {
    // The word gets no id here. What is recorded as a suggestion is the word that the store hands
    // back, not this draft.
    Dictionary word;
    word.name = name;
    word.description = QStringLiteral("شرح ") + name;
    word.category = SharedRecord<Category>(words.category);
    const Dictionary stored = DictionaryDatabase(words.category).add(word);
    sl<DictionarySuggestionDatabase>().recordAdd(stored, words.category);
}

// An edit of a downloaded word, kept as a local suggestion.
void keepEdit(const Words& words, const QString& name, const QString& newDescription) {
    // The original is copied before the change because recordEdit() needs both versions. Only the
    // description differs, so the card of the edit is still found under the word's own name.
    const Dictionary original = words.word(name);
    Dictionary edited = original;
    edited.description = newDescription;
    DictionaryDatabase(words.category).update(edited);
    sl<DictionarySuggestionDatabase>().recordEdit(edited, original);
}

// Read from the store on each call, so it tells what is really kept, whatever the page shows at
// that moment.
QList<DictionarySuggestion> keptSuggestions() {
    return sl<DictionarySuggestionDatabase>().getAll();
}

// Sends edits of `name` straight to the service (as if from an earlier
// visit): one per new name; answers them as the service recorded them.
QList<DictionarySuggestion> sendEditsToService(const Words& words, const QString& name,
                                               const QStringList& newNames) {
    // All the edits go out in one request and leave the local stores untouched. Callers pick
    // results by index, such as sent[0] for the first new name, so they count on one answer per
    // name in the order given.
    QList<DictionarySuggestionRequest> requests;
    for (const QString& newName : newNames) {
        DictionarySuggestionRequest request;
        request.dictionaryId = words.word(name).id;
        request.categoryId = words.category.id;
        request.name = newName;
        request.description = QStringLiteral("شرح ") + newName;
        request.actionType = suggestionActionType[SuggestionActionKey::edit];
        requests.append(request);
    }
    // A failed send gives an empty list, so a caller that indexes into it needs the send to have
    // worked.
    return answerOf(sl<DictionarySuggestionRepository>().sendDictionarySuggestions(requests))
        .value_or(QList<DictionarySuggestion>());
}

// The suggestion must carry an id, which is dereferenced unchecked. Those answered by
// sendEditsToService() come from the service; a local one from keptSuggestions() is not meant for
// this.
void review(const DictionarySuggestion& suggestion, const QString& decision) {
    harness->service().dev("POST", QStringLiteral("/dev/suggestions/%1/review").arg(*suggestion.id),
                           QJsonObject{{"decision", decision}});
}

// Counts since the log was last emptied. A path that is not in the log reads as a missing value,
// which turns into 0.
int requestsTo(const QString& path) {
    return harness->service()
        .dev("GET", QStringLiteral("/dev/requests"))
        .object()["paths"]
        .toObject()[path]
        .toInt();
}

// False while the first page loads and also while a further page is being fetched, so it can be
// waited on for both.
bool isLoaded(ListSuggestionsPage* page) {
    return page->cubit().state().status == ListSuggestionsStatus::loaded;
}

// Opens the list and waits until its first load has ended.
ListSuggestionsPage* openList() {
    // Null when the page does not come to the top or its load does not end in time, hence the
    // check after each call. A load that failed also ends as loaded, so a page returned here may
    // have no cards.
    Navigator::instance()->push(new ListSuggestionsPage);
    ListSuggestionsPage* page = harness->waitForTop<ListSuggestionsPage>();
    if (page && !spinUntil([page] { return isLoaded(page); })) {
        return nullptr;
    }
    return page;
}

// Looks through the cards shown now, so a suggestion that is filtered out or removed gives null.
// Cases fetch a card again after acting on it instead of relying on the old widget.
SuggestionItemWidget* card(ListSuggestionsPage* page, const QString& name) {
    for (SuggestionItemWidget* item : page->items()) {
        if (item->nameText() == name) {
            return item;
        }
    }
    return nullptr;
}

QString statusOf(ListSuggestionsPage* page, const QString& name) {
    SuggestionItemWidget* item = card(page, name);
    return item ? item->statusLine()->text() : QStringLiteral("<no card>");
}

bool pressDialogButton(const QString& text) {
    return pressDialogButton(&harness->window(), text);
}

void tap(CustomButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The names in the body of the last request the service got, so call it while the send is still
// the latest one. The body is logged as text and has to be parsed as JSON again; text that is no
// array gives an empty list.
QStringList sentNames() {
    const QJsonObject last = harness->service().lastRequest();
    QStringList names;
    const QJsonArray sent = QJsonDocument::fromJson(last["body"].toString().toUtf8()).array();
    for (const QJsonValue& item : sent) {
        names.append(item["name"].toString());
    }
    return names;
}

}  // namespace

void SuggestionsTest::initTestCase() {
    // Set before anything else, as init() already signs in through this pointer.
    harness = &app_;
    QVERIFY2(app_.startService(), qPrintable(app_.errorString()));
}

void SuggestionsTest::init() {
    beginSignedInCase();
}

void SuggestionsTest::cleanup() {
    // A failed check leaves the test function at once, so a fault it injected may still be
    // waiting. Removing it here keeps it from hitting the next case.
    app_.service().dev("DELETE", QStringLiteral("/dev/faults"));
    app_.endCase();
}

// Brings one word's edits into three different states at the service and adds one local
// suggestion, then checks each card. Only the unsent one may offer sending and deleting; viewing
// is offered on all four.
void SuggestionsTest::labelsAndButtonsFollowWhereTheSuggestionStands() {
    const Words words = downloadCardiology();
    const auto sent = sendEditsToService(
        words, kHypertension,
        {QStringLiteral("فشار خون ۱"), kHypertension, QStringLiteral("فشار خون ۳")});
    QCOMPARE(sent.size(), 3);
    review(sent[0], QStringLiteral("reject"));
    // Accepting changes the service's word: it keeps its name here, so that
    // the other cases still find it.
    review(sent[1], QStringLiteral("accept"));
    keepAddition(words, QStringLiteral("کلمه تازه"));

    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    QCOMPARE(page->items().size(), 4);
    // Local first, then the service's newest first.
    QCOMPARE(page->items().first()->nameText(), QStringLiteral("کلمه تازه"));

    struct Row {
        QString name;
        QString status;
        bool buttons;
    };
    const QList<Row> rows = {
        {QStringLiteral("کلمه تازه"), kNotSent, true},
        {QStringLiteral("فشار خون ۳"), kUnderReview, false},
        {QStringLiteral("فشار خون ۱"), QStringLiteral("وضعیت: رد شده"), false},
        {kHypertension, QStringLiteral("وضعیت: تایید شده"), false},
    };
    // Cards are found by name, so this table checks their content and not their order.
    for (const Row& row : rows) {
        SuggestionItemWidget* item = card(page, row.name);
        QVERIFY2(item, qPrintable(row.name));
        QCOMPARE(item->statusLine()->text(), row.status);
        QCOMPARE(item->sendButton() != nullptr, row.buttons);
        QCOMPARE(item->deleteButton() != nullptr, row.buttons);
        QVERIFY(item->viewButton());
    }
    QCOMPARE(card(page, QStringLiteral("کلمه تازه"))->actionLine()->text(),
             QStringLiteral("عملیات انجام شده: اضافه کردن"));
    app_.screenshot(QStringLiteral("suggestions_list"));
}

// Checks the rule first on real cards, local and from the service, and then on a suggestion built
// by hand, for combinations the stores do not produce here.
void SuggestionsTest::earlierWordButtonOnlyForEditsCarryingTheOriginal() {
    const Words words = downloadCardiology();
    // The service fills original_name for the edits it records.
    sendEditsToService(words, kHypertension, {QStringLiteral("فشار خون سرویس")});
    keepAddition(words, QStringLiteral("کلمه تازه"));
    keepEdit(words, kHypertension, QStringLiteral("شرح تازه"));
    // An edit of a word added on this device merges into the addition.
    keepAddition(words, QStringLiteral("کلمه دیگر"));

    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    struct Row {
        QString name;
        QString viewText;
        bool original;
    };
    const QList<Row> rows = {
        {QStringLiteral("کلمه تازه"), QStringLiteral("مشاهده کلمه اضافه شده"), false},
        {kHypertension, QStringLiteral("مشاهده کلمه ویرایش شده"), true},
        {QStringLiteral("فشار خون سرویس"), QStringLiteral("مشاهده کلمه ویرایش شده"), true},
    };
    for (const Row& row : rows) {
        SuggestionItemWidget* item = card(page, row.name);
        QVERIFY2(item, qPrintable(row.name));
        QCOMPARE(item->viewButton()->accessibleName(), row.viewText);
        QCOMPARE(item->originalButton() != nullptr, row.original);
    }

    // An edit without the earlier word (kept before it was known) offers none.
    DictionarySuggestion bare(suggestionActionType[SuggestionActionKey::edit],
                              QStringLiteral("بی‌سابقه"),
                              suggestionStatus[SuggestionStatusKey::wait]);
    QVERIFY(!SuggestionItemWidget::offersOriginal(bare));
    bare.originalName = QStringLiteral("قبلی");
    QVERIFY(SuggestionItemWidget::offersOriginal(bare));
    // The earlier name is still set at this point, so the refusal comes from the action alone: an
    // original is offered for an edit that has one, not for a deletion.
    bare.actionType = suggestionActionType[SuggestionActionKey::delete_];
    QVERIFY(!SuggestionItemWidget::offersOriginal(bare));
    QCOMPARE(SuggestionItemWidget::viewButtonText(bare), QStringLiteral("مشاهده کلمه حذف شده"));
}

// Both buttons open the same kind of page, and the name is the same in both versions. The
// description is what tells them apart: the new text for the proposed word, the downloaded text
// for the earlier one.
void SuggestionsTest::viewButtonsOpenTheProposedAndTheEarlierWord() {
    const Words words = downloadCardiology();
    const Dictionary original = words.word(kHypertension);
    keepEdit(words, kHypertension, QStringLiteral("شرح تازه"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    SuggestionItemWidget* item = card(page, kHypertension);
    QVERIFY(item && item->originalButton());

    struct Row {
        bool earlier;
        QString description;
    };
    for (const Row& row : {Row{false, QStringLiteral("شرح تازه")},
                           Row{true, original.description.value_or(QString())}}) {
        item = card(page, kHypertension);
        tap(row.earlier ? item->originalButton() : item->viewButton());
        DictionaryDetailPage* detail = app_.waitForTop<DictionaryDetailPage>();
        QVERIFY(detail);
        QCOMPARE(detail->body()->fields()->name(), kHypertension);
        QCOMPARE(detail->body()->fields()->description(), row.description);
        // The list has to be on top again before the next round can tap its other button.
        Navigator::instance()->pop();
        QVERIFY(app_.waitForTop<ListSuggestionsPage>());
    }
}

// Sending all goes by the full list and not by what the filter leaves visible. Three local
// suggestions are hidden behind the filter, and all three must go out together.
void SuggestionsTest::sendAllSendsHiddenLocalSuggestionsAndEmptiesTheStore() {
    const Words words = downloadCardiology();
    const auto sent = sendEditsToService(words, kHypertension, {QStringLiteral("فشار خون رد")});
    review(sent[0], QStringLiteral("reject"));
    keepAddition(words, QStringLiteral("کلمه یک"));
    keepAddition(words, QStringLiteral("کلمه دو"));
    keepEdit(words, kHypertension, QStringLiteral("شرح تازه"));

    // The seeding above used the same send path, so without this the count below would be 2
    // instead of 1.
    harness->service().dev("DELETE", QStringLiteral("/dev/requests"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    // Only the rejected one shows: every local suggestion is filtered out.
    page->appBar()->field()->insert(QStringLiteral("رد"));
    QCOMPARE(page->items().size(), 1);

    QTest::mouseClick(page->sendAllButton(), Qt::LeftButton);
    AlertDialogSimple* dialog = AlertDialogSimple::showing(&app_.window());
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("آیا از ارسال همه پیشنهادات خود اطمینان دارید؟"));
    QCOMPARE(dialog->buttons().size(), 2);
    app_.screenshot(QStringLiteral("suggestions_send_all_question"));
    QVERIFY(pressDialogButton(QStringLiteral("تایید")));

    QVERIFY(
        spinUntil([] { return toastText() == QStringLiteral("تغییرات پیشنهادی شما ارسال شد"); }));
    // The toast reports the send; the list is then loaded anew, and the checks below need that
    // second step to be finished.
    QVERIFY(spinUntil([page] { return isLoaded(page); }));
    // One request carries all three suggestions.
    QCOMPARE(requestsTo(kSendPath), 1);
    QVERIFY(keptSuggestions().isEmpty());
    // Reloaded: all four now come from the service, the three sent (hidden
    // ones included) under review.
    const auto& all = page->cubit().allSuggestions();
    // One rejected earlier plus three just sent makes four.
    QCOMPARE(all.size(), 4);
    QVERIFY(std::none_of(all.cbegin(), all.cend(), ListSuggestionsCubit::isLocal));
    // The filter is still on and would hide the cards that statusOf() looks for.
    page->appBar()->field()->clear();
    for (const QString& name :
         {QStringLiteral("کلمه یک"), QStringLiteral("کلمه دو"), kHypertension}) {
        QCOMPARE(statusOf(page, name), kUnderReview);
    }
    // The word store keeps the local change.
    QVERIFY(DictionaryDatabase(words.category).getAll().size() == words.stored.size() + 2);
}

// A suggestion that is already with the service does not count as something to send, so there is a
// warning and no question.
void SuggestionsTest::sendAllWithNothingLocalWarnsAndSendsNothing() {
    const Words words = downloadCardiology();
    sendEditsToService(words, kHypertension, {QStringLiteral("فشار خون سرویس")});
    harness->service().dev("DELETE", QStringLiteral("/dev/requests"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    QCOMPARE(page->items().size(), 1);
    QTest::mouseClick(page->sendAllButton(), Qt::LeftButton);
    QCOMPARE(toastText(), QStringLiteral("پیشنهادی برای ارسال وجود ندارد"));
    QVERIFY(!AlertDialogSimple::showing(&app_.window()));
    // Gives a request started by mistake time to reach the log before the count is read.
    QTest::qWait(100);
    QCOMPARE(requestsTo(kSendPath), 0);
}

// While one card is being sent, confirming the question for all must neither start a second
// request nor put the page into loading.
void SuggestionsTest::sendAllWhileOneIsBeingSentDoesNothing() {
    const Words words = downloadCardiology();
    keepAddition(words, QStringLiteral("کلمه یک"));
    keepAddition(words, QStringLiteral("کلمه دو"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    // The delay keeps the single send running long enough for the dialog to be opened and
    // confirmed in the meantime.
    QVERIFY(app_.service().injectFault(QJsonObject{{"path", kSendPath}, {"delay_ms", 800}}));

    tap(card(page, QStringLiteral("کلمه یک"))->sendButton());
    SuggestionItemWidget* busy = card(page, QStringLiteral("کلمه یک"));
    QVERIFY(busy->busyMark() && !busy->sendButton() && !busy->deleteButton());
    app_.screenshot(QStringLiteral("suggestions_busy"));

    QTest::mouseClick(page->sendAllButton(), Qt::LeftButton);
    QVERIFY(pressDialogButton(QStringLiteral("تایید")));
    QVERIFY(page->cubit().state().status != ListSuggestionsStatus::loading);
    QVERIFY(!page->items().isEmpty());

    QVERIFY(
        spinUntil([page] { return statusOf(page, QStringLiteral("کلمه یک")) == kUnderReview; }));
    // The first send has ended by now. A second one held back until then would show up during this
    // wait.
    QTest::qWait(200);
    QCOMPARE(requestsTo(kSendPath), 1);
    QCOMPARE(sentNames(), QStringList{QStringLiteral("کلمه یک")});
    // The other addition was neither sent nor lost: it is still kept for a later send.
    const auto kept = keptSuggestions();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().name, QStringLiteral("کلمه دو"));
}

void SuggestionsTest::sendOne_data() {
    // 0 means that no fault is injected; other values are the status the service answers with.
    QTest::addColumn<int>("failStatus");
    QTest::newRow("accepted by the service") << 0;
    QTest::newRow("service unavailable") << 503;
    QTest::newRow("refused") << 422;
}

void SuggestionsTest::sendOne() {
    QFETCH(int, failStatus);
    const Words words = downloadCardiology();
    keepAddition(words, QStringLiteral("کلمه یک"));
    keepEdit(words, kHypertension, QStringLiteral("شرح تازه"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    if (failStatus != 0) {
        QVERIFY(
            app_.service().injectFault(QJsonObject{{"path", kSendPath}, {"status", failStatus}}));
    }

    // The busy mark is on as soon as the click returns, so it can be checked without waiting.
    tap(card(page, kHypertension)->sendButton());
    QVERIFY(card(page, kHypertension)->busyMark());
    // The card keeps its place and name whether the send works or fails, so looking it up by name
    // holds for each row.
    QVERIFY(spinUntil([page] { return !card(page, kHypertension)->busyMark(); }));

    // Also 1 for the failing rows: the request reached the service and was not repeated.
    QCOMPARE(requestsTo(kSendPath), 1);
    QCOMPARE(sentNames(), QStringList{kHypertension});
    const auto kept = keptSuggestions();
    SuggestionItemWidget* item = card(page, kHypertension);
    if (failStatus == 0) {
        QCOMPARE(item->statusLine()->text(), kUnderReview);
        QVERIFY(!item->sendButton() && !item->deleteButton());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().name, QStringLiteral("کلمه یک"));
    } else {
        QVERIFY(!toastText().isEmpty());
        QCOMPARE(item->statusLine()->text(), kNotSent);
        // After a failure both buttons are back, so the user can try again, and the store still
        // holds both suggestions.
        QVERIFY(item->sendButton() && item->deleteButton());
        QCOMPARE(kept.size(), 2);
    }
    // The other one is untouched either way.
    QCOMPARE(statusOf(page, QStringLiteral("کلمه یک")), kNotSent);
}

void SuggestionsTest::dropOneRemovesItAfterHalfASecondAndKeepsTheWord() {
    const Words words = downloadCardiology();
    keepAddition(words, QStringLiteral("کلمه یک"));
    keepEdit(words, kHypertension, QStringLiteral("شرح تازه"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);

    QElapsedTimer clock;
    clock.start();
    tap(card(page, kHypertension)->deleteButton());
    QVERIFY(card(page, kHypertension)->busyMark());
    QVERIFY(spinUntil([page] { return !card(page, kHypertension); }));
    // The limit lies 50 ms under half a second, which leaves room for the rounding of timers.
    QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));

    QCOMPARE(page->items().size(), 1);
    const auto kept = keptSuggestions();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().name, QStringLiteral("کلمه یک"));
    // Dropping a suggestion is a local matter; the service is not told.
    QCOMPARE(requestsTo(kSendPath), 0);
    // The edit stays in the word store.
    const auto stored = DictionaryDatabase(words.category).getAll();
    // The changed description must still be there: dropping the suggestion does not turn the word
    // back to its original.
    const auto edited = std::find_if(stored.cbegin(), stored.cend(),
                                     [](const Dictionary& w) { return w.name == kHypertension; });
    QVERIFY(edited != stored.cend());
    QCOMPARE(edited->description, QStringLiteral("شرح تازه"));
}

void SuggestionsTest::filterLooksAtTheStatusText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // In the order of the cards: the local one, then the service's newest first, so 2 comes before
    // 1.
    const QStringList all = {QStringLiteral("کلمه یک"), QStringLiteral("فشار خون ۲"),
                             QStringLiteral("فشار خون ۱")};
    QTest::newRow("nothing typed") << QString() << all;
    // The typed word is in neither of the two status lines on these cards, which say not sent and
    // under review. The match is therefore on the status kept in the suggestion, not on the label.
    QTest::newRow("waiting: local and pending")
        << QStringLiteral("انتظار") << QStringList{all[0], all[1]};
    QTest::newRow("rejected") << QStringLiteral("رد شده") << QStringList{all[2]};
    // Two of the names contain this text, yet nothing may show, because names are not searched.
    QTest::newRow("part of a name") << QStringLiteral("فشار") << QStringList();
    // Arabic yeh is not in normal form: matched against the text as stored.
    QTest::newRow("arabic yeh") << QStringLiteral("تاييد") << QStringList();
}

void SuggestionsTest::filterLooksAtTheStatusText() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    const Words words = downloadCardiology();
    const auto sent = sendEditsToService(
        words, kHypertension, {QStringLiteral("فشار خون ۱"), QStringLiteral("فشار خون ۲")});
    review(sent[0], QStringLiteral("reject"));
    keepAddition(words, QStringLiteral("کلمه یک"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);

    page->appBar()->field()->insert(typed);
    QStringList names;
    for (SuggestionItemWidget* item : page->items()) {
        names.append(item->nameText());
    }
    QCOMPARE(names, shown);
    // Filtering narrows the cards and leaves the full list at three.
    QCOMPARE(page->cubit().allSuggestions().size(), 3);
}

// The three letters are chosen so that alphabet order and character code order differ. By code, پ
// (U+067E) comes after ت (U+062A); in the Persian alphabet it stands between ب and ت.
void SuggestionsTest::sortOrdersTheShownCardsByName() {
    const Words words = downloadCardiology();
    keepAddition(words, QStringLiteral("پ کلمه"));
    keepAddition(words, QStringLiteral("ب کلمه"));
    keepAddition(words, QStringLiteral("ت کلمه"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    const auto shownNames = [page] {
        QStringList names;
        for (SuggestionItemWidget* item : page->items()) {
            names.append(item->nameText());
        }
        return names;
    };
    QCOMPARE(shownNames(), (QStringList{QStringLiteral("پ کلمه"), QStringLiteral("ب کلمه"),
                                        QStringLiteral("ت کلمه")}));
    const QStringList ascending = {QStringLiteral("ب کلمه"), QStringLiteral("پ کلمه"),
                                   QStringLiteral("ت کلمه")};
    page->cubit().onAscendingTap();
    // Sorting passes through the loading state, so the new order can be read only after waiting
    // for loaded.
    QCOMPARE(page->cubit().state().status, ListSuggestionsStatus::loading);
    QVERIFY(spinUntil([page] { return isLoaded(page); }));
    QCOMPARE(shownNames(), ascending);
    page->cubit().onDescendingTap();
    QVERIFY(spinUntil([page] { return isLoaded(page); }));
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(shownNames(), descending);
    // The full list keeps its order: a new filter starts from it.
    page->appBar()->field()->insert(QStringLiteral("انتظار"));
    // All three local cards match this filter, so the first name shows the order: it is the one
    // from before the sorting.
    QCOMPARE(shownNames().first(), QStringLiteral("پ کلمه"));
}

// Twelve suggestions make a first page of ten and a second of two, so a full scroll through should
// cost exactly two page requests.
void SuggestionsTest::scrollingToTheEndFetchesEachNextPageOnce() {
    const Words words = downloadCardiology();
    QStringList names;
    for (int i = 1; i <= 12; ++i) {
        names.append(QStringLiteral("فشار خون %1").arg(i));
    }
    QCOMPARE(sendEditsToService(words, kHypertension, names).size(), 12);
    // The seeding is cleared away so that the page requests are counted from the opening of the
    // list.
    harness->service().dev("DELETE", QStringLiteral("/dev/requests"));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    QCOMPARE(page->items().size(), 10);
    QVERIFY(page->cubit().lastPage()->next);
    QCOMPARE(requestsTo(kPagePath), 1);

    // The next page is slow: reaching the end again while it runs asks nothing more.
    QVERIFY(app_.service().injectFault(QJsonObject{{"path", kPagePath}, {"delay_ms", 600}}));
    QScrollBar* bar = page->list()->verticalScrollBar();
    // The bar has no range until the cards are laid out. With a maximum of 0, setting the value to
    // it would change nothing and no scroll would be noticed.
    QVERIFY(spinUntil([bar] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    QCOMPARE(page->cubit().state().status, ListSuggestionsStatus::loadingMore);
    QVERIFY(page->list()->widget()->findChild<QWidget*>(QStringLiteral("loadingMore")));
    // Setting the bar to the value it already has emits no change, so it goes to the top first to
    // arrive at the end a second time.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QVERIFY(spinUntil([page] { return isLoaded(page); }));
    QCOMPARE(page->items().size(), 12);
    QVERIFY(!page->cubit().lastPage()->next);

    // The end of the last page: nothing further is asked for.
    QVERIFY(spinUntil([bar] { return bar->maximum() > 0; }));
    bar->setValue(0);
    bar->setValue(bar->maximum());
    // Time for an unwanted third request to show up in the count below.
    QTest::qWait(200);
    QCOMPARE(page->cubit().state().status, ListSuggestionsStatus::loaded);
    QCOMPARE(requestsTo(kPagePath), 2);
    QCOMPARE(page->items().size(), 12);
}

void SuggestionsTest::reloadWhileANextPageRunsDropsThatPage() {
    const Words words = downloadCardiology();
    QStringList names;
    for (int i = 1; i <= 12; ++i) {
        names.append(QStringLiteral("فشار خون %1").arg(i));
    }
    QCOMPARE(sendEditsToService(words, kHypertension, names).size(), 12);
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    // Injected after the first load, so the delay falls on the next page and keeps it on its way
    // while the pull reloads the list.
    QVERIFY(app_.service().injectFault(
        QJsonObject{{"path", kPagePath}, {"delay_ms", 800}, {"count", 1}}));
    QScrollBar* bar = page->list()->verticalScrollBar();
    QVERIFY(spinUntil([bar] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    QCOMPARE(page->cubit().state().status, ListSuggestionsStatus::loadingMore);

    // A pull reloads the first page while the second is on its way: the
    // second belongs to the old list and must not be added to the new one.
    page->pullToRefresh()->trigger();
    QVERIFY(spinUntil([page] { return isLoaded(page); }));
    // Longer than the 800 ms delay, so the late page has arrived by the time the list is checked.
    // Had it been added, there would be 12 and not 10.
    QTest::qWait(1000);
    QCOMPARE(page->cubit().allSuggestions().size(), 10);
    QCOMPARE(page->items().size(), 10);
    // The dropped page must not have replaced the record of the last page either, or the list
    // would believe it had reached its end.
    QVERIFY(page->cubit().lastPage()->next);

    // The next page can be asked for again, and comes once.
    QVERIFY(spinUntil([bar] { return bar->maximum() > 0; }));
    bar->setValue(0);
    bar->setValue(bar->maximum());
    // The count is part of the condition because the page may still be in its loaded state from
    // before when this wait begins.
    QVERIFY(spinUntil([page] { return isLoaded(page) && page->items().size() == 12; }));
    // Twelve entries could still hide a page added twice. Twelve different ids rule that out;
    // entries without an id would all become -1 and make the set smaller.
    QSet<qint64> ids;
    for (const DictionarySuggestion& s : page->cubit().allSuggestions()) {
        ids.insert(s.id.value_or(-1));
    }
    QCOMPARE(ids.size(), 12);
}

void SuggestionsTest::failedFirstPageShowsNothingAndWarns() {
    const Words words = downloadCardiology();
    keepAddition(words, QStringLiteral("کلمه یک"));
    // Has to be in place before the page opens, since opening starts the load.
    QVERIFY(app_.service().injectFault(QJsonObject{{"path", kPagePath}, {"status", 500}}));
    ListSuggestionsPage* page = openList();
    QVERIFY(page);
    QVERIFY(!toastText().isEmpty());
    // The kept suggestion is not shown on its own when the service's page fails.
    QVERIFY(page->items().isEmpty());
    // Nothing loaded, so nothing to send.
    QTest::mouseClick(page->sendAllButton(), Qt::LeftButton);
    // The store still holds one suggestion, so the warning shows that sending all goes by the
    // loaded list and not by the store.
    QCOMPARE(toastText(), QStringLiteral("پیشنهادی برای ارسال وجود ندارد"));

    // A pull reloads: now the local one shows.
    page->pullToRefresh()->trigger();
    QVERIFY(spinUntil([page] { return isLoaded(page) && page->items().size() == 1; }));
}

void SuggestionsTest::tourShowsTheSampleCardBeforeTheList() {
    // init() has already begun a case in which the tours count as seen. It is ended and replaced
    // by one where they do not, with another new user.
    app_.endCase();
    beginSignedInCase(false);
    const Words words = downloadCardiology();
    keepAddition(words, QStringLiteral("کلمه یک"));

    // Opened by hand because openList() waits for a finished load, and nothing is loaded while the
    // tour is on.
    Navigator::instance()->push(new ListSuggestionsPage);
    ListSuggestionsPage* page = app_.waitForTop<ListSuggestionsPage>();
    QVERIFY(page);
    QVERIFY(page->isShowingTour());
    QCOMPARE(page->items().size(), 1);
    SuggestionItemWidget* sample = page->items().first();
    QCOMPARE(sample->nameText(), QStringLiteral("نام کلمه"));
    QCOMPARE(sample->statusLine()->text(), kNotSent);
    QVERIFY(sample->sendButton() && sample->deleteButton());
    // The list is not asked for until the tour is over, so the one card shown is the sample.
    QCOMPARE(requestsTo(kPagePath), 0);

    // The overlay comes up some time after the page, hence the wait of up to three seconds.
    QVERIFY(spinUntil([] { return VideoTargetGuide::instance().overlay() != nullptr; }, 3000));
    const auto& targets = VideoTargetGuide::instance().targets();
    QCOMPARE(targets.size(), std::size_t(5));
    // Both sides are compared as plain QWidget pointers, since QCOMPARE needs the same type on
    // each side.
    QCOMPARE(targets[0].control.data(), static_cast<QWidget*>(sample->actionLine()));
    QCOMPARE(targets[3].control.data(), static_cast<QWidget*>(sample->deleteButton()));
    QCOMPARE(targets[4].control.data(), static_cast<QWidget*>(page->sendAllButton()));
    app_.screenshot(QStringLiteral("suggestions_tour"));
    // The sample sends nothing.
    tap(sample->sendButton());
    QCOMPARE(requestsTo(kSendPath), 0);

    // Skipping ends the tour: the sample gives way and the real load runs, which brings in the
    // local suggestion.
    VideoTargetGuide::instance().overlay()->skip();
    QVERIFY(spinUntil([page] { return !page->isShowingTour() && isLoaded(page); }));
    QCOMPARE(page->items().size(), 1);
    QCOMPARE(page->items().first()->nameText(), QStringLiteral("کلمه یک"));
    // A skipped tour counts as watched too.
    QVERIFY(sl<TipsUtils>().isWatchedSendSuggestionsTip());
}
