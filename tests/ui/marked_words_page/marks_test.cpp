/*
 * Drives the recent and the marked word lists through the app's window, with words downloaded from
 * the harness's service. A test starts signed in over a plain page, downloads a category or opens
 * the menu, leaves marks by opening words, by the star or through the store, then reads the list
 * back from its model. The stores come from the service locator, so a change can be checked both
 * on the page and in storage. The helpers turn the event loop with spinUntil and report failure by
 * their return value, because QVERIFY leaves the function it stands in and not the test that
 * called it.
 */
#include "marks_test.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "api_service/category_repository.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/word_mark_database.h"
#include "jobs/category_download_job.h"
#include "page/common/words_list_body.h"
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/edit_dictionary_page/edit_dictionary_result.h"
#include "page/edit_dictionary_page/edit_top_bar.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/marked_words_page/marked_words_cubit.h"
#include "page/marked_words_page/marked_words_page.h"
#include "page/menu_page/menu_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/ui_actions.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/drawer/drawer_entry.h"
#include "widget/drawer/drawer_widget.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/text_fields/search_field.h"

namespace {

// download() compares this title exactly, so the service has to offer a category of that very
// spelling.
const QString kPhysiology = QStringLiteral("فیزیولوژی");

// Goes through the model's rows in order, so a whole list can be compared at once. A role without
// a value reads as an empty string, and an empty model gives an empty list.
QStringList column(WordListPageBase* page, int role) {
    QStringList values;
    DictionaryItemModel* model = page->body()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        values << model->index(row).data(role).toString();
    }
    return values;
}

// Taken from the model and not from the painted view, so rows scrolled out of sight count too.
QStringList shownNames(WordListPageBase* page) {
    return column(page, DictionaryItemModel::NameRole);
}

// visualRect() answers in the viewport's coordinates, and an item view gets its mouse events
// there, so the click goes to the viewport. Nothing scrolls here: the row must already be in view.
void tapRow(WordListPageBase* page, int row) {
    QListView* list = page->body()->list();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Opens a list of marks over a plain page and waits for its words.
MarkedWordsPage* openMarks(UiHarness& app, MarkedWordsPage::Kind kind) {
    // Loading is over as soon as the status is something else, so an empty list counts as opened
    // too. Null means that the page did not reach the top or was still loading when the wait
    // ended; callers check the pointer first.
    app.navigator().push(new MarkedWordsPage(kind));
    auto* page = app.waitForTop<MarkedWordsPage>();
    if (page &&
        !spinUntil([&] { return page->cubit().state().status != MarkedWordsStatus::loading; })) {
        return nullptr;
    }
    return page;
}

// Closes the top page and waits until it is gone.
bool popTop(UiHarness& app, const QVariant& result = QVariant()) {
    // A QPointer turns null when its widget is destroyed, so the wait ends with the page's
    // deletion and not merely with its leaving the navigator.
    QPointer<QWidget> top = app.navigator().top();
    app.navigator().pop(result);
    return spinUntil([&] { return top.isNull(); });
}

// Opens `word` on its screen and closes it again: the way a word becomes recent.
bool openAndClose(UiHarness& app, const Dictionary& word) {
    // The && matters: without the word's screen on top, popTop would close the page beneath it.
    app.navigator().push(new EditDictionaryPage(word));
    return app.waitForTop<EditDictionaryPage>() && popTop(app);
}

// The service's category with that title, downloaded (again) into its word box.
std::optional<Category> download(const QString& title) {
    // Empty until the coroutine puts the answer in, so it serves as the sign of completion as
    // well.
    std::optional<ApiResult<QList<Category>>> answer;
    // The address comes in as a parameter, which is copied into the coroutine's frame; a capture
    // would live only as long as the lambda object.
    auto ask = [](std::optional<ApiResult<QList<Category>>>* out) -> QCoro::Task<> {
        auto call = sl<CategoryRepository>().getCategories();
        out->emplace(co_await std::move(call));
    };
    (void)ask(&answer);
    // The answer is looked into only once it is there. A time-out and a refused request look the
    // same to the caller: nullopt.
    if (!spinUntil([&] { return answer.has_value(); }) || !answer->isSuccess()) {
        return std::nullopt;
    }
    // The loop's references point into this vector and the job is given the same pointer, so the
    // categories live as long as either side holds it.
    auto list =
        std::make_shared<std::vector<Category>>(answer->data().begin(), answer->data().end());
    for (const Category& category : *list) {
        if (category.title != title) {
            continue;
        }
        bool settled = false;
        bool saved = false;
        CategoryDownloadJob& job = sl<CategoryDownloadJob>();
        // Connected before start(), so that a signal sent from within start() is not missed.
        const auto connection =
            QObject::connect(&job, &CategoryDownloadJob::settled, &job,
                             [&, id = *category.id](qint64 categoryId, bool ok, const QString&) {
                                 // The signal carries the id of the category it speaks of; another
                                 // category's result must not end this wait.
                                 if (categoryId == id) {
                                     settled = true;
                                     saved = ok;
                                 }
                             });
        const bool begun = job.start(category, list);
        // Without a begun download there is nothing to wait for, and spinUntil is not entered.
        const bool ended = begun && spinUntil([&] { return settled; }, 30000);
        // Cut before either return below, since the lambda refers to settled and saved, which end
        // with this round of the loop.
        QObject::disconnect(connection);
        if (!ended || !saved) {
            return std::nullopt;
        }
        return category;
    }
    return std::nullopt;
}

// Reads the category's word box directly, without a page. The tests pick words by their position
// in this result.
QList<Dictionary> storedWords(const Category& category) {
    return DictionaryDatabase(category).getAll();
}

}  // namespace

// The case begins before the session is stored and the first page pushed. The plain page stays at
// the bottom, so closing a test's own page leaves one beneath it.
void MarksTest::init() {
    app.beginCase();
    app.storeSession(app.signIn(QStringLiteral("09123330000")));
    app.navigator().push(new Page);
}

// A download still running is waited for before the case ends. The outcome of the wait is not
// checked, so endCase() runs even after a time-out.
void MarksTest::cleanup() {
    spinUntil([] { return !sl<CategoryDownloadJob>().anyRunning(); });
    app.endCase();
}

// Covers order, filtering, opening from the list and the limit, in that sequence: the later parts
// build on the words opened in the first.
void MarksTest::recentWordsAreTheOpenedOnesNewestFirstUpToTheLimit() {
    const std::optional<Category> category = download(kPhysiology);
    QVERIFY(category);
    const QList<Dictionary> words = storedWords(*category);
    QVERIFY(words.size() >= 3);

    // Opened through the category's list, as a user does: the list's tap opens the screen.
    app.navigator().push(new ListDictionariesPage(*category));
    auto* list = app.waitForTop<ListDictionariesPage>();
    QVERIFY(list && spinUntil([&] { return list->body()->isShowingList(); }));
    const QStringList names = shownNames(list);
    for (const int row : {0, 1, 2, 0}) {  // the first again: it moves to the top
        tapRow(list, row);
        QVERIFY(app.waitForTop<EditDictionaryPage>());
        QVERIFY(popTop(app));
        // Compared by pointer: the same list page has to come back, as its rows are tapped again
        // in the next round.
        QCOMPARE(app.waitForTop<ListDictionariesPage>(), list);
    }
    QVERIFY(popTop(app));

    MarkedWordsPage* recent = openMarks(app, MarkedWordsPage::Kind::recent);
    QVERIFY(recent);
    // Four openings of rows 0, 1, 2 and 0 leave three entries. Newest first that is 0, 2, 1,
    // because the second opening of row 0 moved its entry instead of adding one.
    QCOMPARE(shownNames(recent), (QStringList{names[0], names[2], names[1]}));
    QCOMPARE(recent->title()->text(), QStringLiteral("کلمات اخیر"));
    QVERIFY(!recent->appBar()->sortButton()->isVisible());  // newest first is its order
    // Joining the notes checks them together: the result is empty only if no row has a note.
    QVERIFY(column(recent, DictionaryItemModel::NoteRole).join(QString()).isEmpty());
    // Filtering by the list's rule.
    recent->appBar()->field()->setText(names[2]);
    // Only the first row is compared, as other names may match the filter as well.
    QCOMPARE(shownNames(recent).first(), names[2]);
    app.screenshot(QStringLiteral("recent_words"));

    // A tap opens the word; the star is as the marks say.
    recent->appBar()->field()->setText(QString());
    tapRow(recent, 0);
    auto* screen = app.waitForTop<EditDictionaryPage>();
    QVERIFY(screen);
    QCOMPARE(screen->cubit()->state().dictionary.name, names[0]);
    // The button's name tells what a press would do, so "نشان کردن" means that the word is not
    // marked: being opened made it recent and no more.
    QCOMPARE(screen->topBar()->starButton()->accessibleName(), QStringLiteral("نشان کردن"));
    QVERIFY(popTop(app));
    QVERIFY(popTop(app));

    // At most 500: the oldest leave.
    RecentWordsDatabase& store = sl<RecentWordsDatabase>();
    // With a limit of 500 this stores numbers 0 to 499 and pushes the three real words out. The
    // opening after the loop is one more, so number 0 leaves too.
    for (int i = 0; i < RecentWordsDatabase::kLimit; ++i) {
        WordMark mark;
        mark.categoryId = *category->id;
        mark.wordId = 900000 + i;
        mark.name = QStringLiteral("کلمه ") + QString::number(i);
        store.putNewest(mark, RecentWordsDatabase::kLimit);
    }
    QVERIFY(openAndClose(app, words.last()));
    recent = openMarks(app, MarkedWordsPage::Kind::recent);
    QVERIFY(recent);
    // The cast gives QCOMPARE two values of one type, which it asks for.
    QCOMPARE(recent->body()->model()->rowCount(), int(RecentWordsDatabase::kLimit));
    QCOMPARE(shownNames(recent).first(), words.last().name.value());
    QVERIFY(!shownNames(recent).contains(names[1]));
    // The made-up words are not in the category: they show as gone.
    QCOMPARE(column(recent, DictionaryItemModel::NoteRole)[1], MarkedWordsCubit::kGoneNote);
}

// Both words are copied before the second download, so they carry the ids of the first one. The
// marks have to match them by something else than that id.
void MarksTest::markedWordSurvivesADownloadAgainAndShowsWhenGone() {
    const std::optional<Category> category = download(kPhysiology);
    QVERIFY(category);
    const QList<Dictionary> words = storedWords(*category);
    QVERIFY(words.size() >= 2);
    const Dictionary kept = words[0];
    const Dictionary deleted = words[1];
    QVERIFY(kept.id && deleted.id);

    // The star and Ctrl+D mark and unmark.
    app.navigator().push(new EditDictionaryPage(kept));
    auto* screen = app.waitForTop<EditDictionaryPage>();
    QVERIFY(screen);
    QToolButton* star = screen->topBar()->starButton();
    QTest::mouseClick(star, Qt::LeftButton);
    QCOMPARE(star->accessibleName(), QStringLiteral("برداشتن نشان"));
    QCOMPARE(toastText(), QStringLiteral("به نشان‌شده‌ها افزوده شد"));
    // The click before went to the star, so the focus is moved to the screen that receives the
    // key.
    screen->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(screen, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(star->accessibleName(), QStringLiteral("نشان کردن"));
    // The third switch: marked by the click, unmarked, marked again. The word has to leave this
    // screen marked for the checks below.
    QTest::keyClick(screen, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(sl<MarkedWordsDatabase>().contains(kept));
    QVERIFY(popTop(app));
    app.navigator().push(new EditDictionaryPage(deleted));
    screen = app.waitForTop<EditDictionaryPage>();
    QVERIFY(screen);
    screen->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(screen, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(popTop(app));

    // Downloaded again: the words are numbered afresh, the marks still find them.
    QVERIFY(download(kPhysiology));
    MarkedWordsPage* marked = openMarks(app, MarkedWordsPage::Kind::marked);
    QVERIFY(marked);
    // The word marked last stands first, so row 0 is the one deleted next.
    QCOMPARE(shownNames(marked), (QStringList{deleted.name.value(), kept.name.value()}));
    QCOMPARE(column(marked, DictionaryItemModel::NoteRole), (QStringList{QString(), QString()}));
    QVERIFY(marked->appBar()->sortButton()->isVisible());

    // Deleted on this device (through its screen, from the list): it stays, as gone.
    tapRow(marked, 0);
    screen = app.waitForTop<EditDictionaryPage>();
    QVERIFY(screen);
    // Removes the word the screen shows, whose id is the current one; `deleted` still holds the id
    // from before the second download.
    DictionaryDatabase(*category).remove(screen->cubit()->state().dictionary);
    // The result tells the list beneath what happened to the word. It is built before the pop,
    // while the screen still exists.
    QVERIFY(popTop(app, QVariant::fromValue(
                            EditDictionaryResult::removed(screen->cubit()->state().dictionary))));
    QCOMPARE(app.waitForTop<MarkedWordsPage>(), marked);
    // The list may follow a turn later, so it is polled: row 0 gets the note, row 1 stays without
    // one.
    QVERIFY(spinUntil([&] {
        return column(marked, DictionaryItemModel::NoteRole) ==
               QStringList({MarkedWordsCubit::kGoneNote, QString()});
    }));
    QCOMPARE(shownNames(marked).first(), deleted.name.value());  // its texts as last seen
    spinUntil([] { return toastText().isEmpty(); }, 6000);       // the star's notice has gone
    app.screenshot(QStringLiteral("marked_words"));
    // A gone word has no screen to open: the tap says so.
    tapRow(marked, 0);
    QVERIFY(spinUntil([] {
        return toastText().contains(QStringLiteral("دیگر در دسته‌اش نیست"));
    }));
    // The word's screen must not have opened over the list.
    QCOMPARE(app.navigator().top(), marked);
}

void MarksTest::removingOneAndClearingAll() {
    const std::optional<Category> category = download(kPhysiology);
    QVERIFY(category);
    const QList<Dictionary> words = storedWords(*category);
    QVERIFY(words.size() >= 3);
    for (int i = 0; i < 3; ++i) {
        // Written straight to the store, without opening screens. The list then reads words[2],
        // words[1], words[0].
        sl<RecentWordsDatabase>().recordOpened(words[i]);
    }
    MarkedWordsPage* recent = openMarks(app, MarkedWordsPage::Kind::recent);
    QVERIFY(recent);
    QCOMPARE(shownNames(recent).size(), 3);

    // The Delete key takes the current row off.
    QListView* list = recent->body()->list();
    list->setFocus();
    // Row 1 is the middle word, words[1], so the other two must remain in their order.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(spinUntil([&] { return shownNames(recent).size() == 2; }));
    QCOMPARE(shownNames(recent), (QStringList{words[2].name.value(), words[0].name.value()}));
    // The store is checked beside the model, since a row could vanish from the page alone.
    QCOMPARE(sl<RecentWordsDatabase>().getAll().size(), 2);

    // Clearing asks first; "لغو" keeps everything.
    QPushButton* clear = recent->clearButton();
    QVERIFY(clear && clear->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(pressDialogButton(&app.window(), QStringLiteral("لغو")));
    QCOMPARE(sl<RecentWordsDatabase>().getAll().size(), 2);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(pressDialogButton(&app.window(), QStringLiteral("تایید")));
    // Waits for the page first; the store and the button are then read once, without polling.
    QVERIFY(spinUntil([&] { return recent->body()->model()->rowCount() == 0; }));
    QVERIFY(sl<RecentWordsDatabase>().getAll().isEmpty());
    QVERIFY(!clear->isEnabled());
    // Found by its object name, which has to stay the same on the page.
    QVERIFY(recent->findChild<QLabel*>(QStringLiteral("marksEmpty"))->isVisible());
}

void MarksTest::drawerOpensBothLists() {
    app.navigator().push(new MenuPage);
    auto* menu = app.waitForTop<MenuPage>();
    QVERIFY(menu);
    // Both rounds use the same menu page, so the second also shows that the drawer can be opened
    // again after a return.
    for (const auto& [entry, kind] :
         {std::pair{DrawerWidget::Entry::recentWords, MarkedWordsPage::Kind::recent},
          std::pair{DrawerWidget::Entry::markedWords, MarkedWordsPage::Kind::marked}}) {
        menu->drawer()->open();
        QVERIFY(spinUntil([&] { return menu->drawer()->isOpen(); }));
        DrawerEntry* row = menu->drawer()->entry(entry);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        auto* page = app.waitForTop<MarkedWordsPage>();
        QVERIFY(page);
        QCOMPARE(page->title()->text(), kind == MarkedWordsPage::Kind::recent
                                            ? MarkedWordsPage::kRecentTitle
                                            : MarkedWordsPage::kMarkedTitle);
        QVERIFY(popTop(app));
        QCOMPARE(app.waitForTop<MenuPage>(), menu);
    }
}
