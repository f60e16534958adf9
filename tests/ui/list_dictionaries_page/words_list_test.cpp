/*
 * Drives the word list and the word search as a user would, inside the window of the UiHarness
 * `app`. A test usually stores a category and its words, pushes a plain page and then the screen,
 * waits until the body shows its list, acts on it and compares the model's rows with the expected
 * ones. Words have to be stored before the screen opens, because later additions appear only after
 * a reload; several tests use this to prove that no reload took place. Results of the edit and add
 * screens are imitated by popping those pages with a chosen value.
 */
#include "words_list_test.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QListView>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "model/app_config.h"
#include "page/add_dictionary_page/add_dictionary_page.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/common/words_list_body.h"
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/edit_dictionary_page/edit_dictionary_result.h"
#include "page/list_dictionaries_page/add_word_button.h"
#include "page/list_dictionaries_page/list_dictionaries_cubit.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/menu_page/menu_page.h"
#include "page/search_dictionaries_page/search_dictionaries_cubit.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "support/event_loop.h"
#include "utils/tips_utils.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/list_item/dictionary_item_delegate.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/list_item/dictionary_item_widget.h"
#include "widget/pull_to_refresh.h"
#include "widget/text_fields/search_field.h"
#include "widget/toasts/toasts.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"
#include "words/word_search_snapshot.h"

namespace {

// Returns the record that add() hands back, and callers use that one to open the category's word
// store.
Category storeCategory(qint64 id, const QString& title) {
    Category c;
    c.id = id;
    c.title = title;
    c.hasChild = false;
    return sl<CategoryDatabase>().add(c);
}

// Stores words of `category` with these names (description "<name> desc");
// `serviceIds` gives the service id of each (none when shorter).
QList<Dictionary> storeWords(const Category& category, const QStringList& names,
                             const QList<qint64>& serviceIds = {}) {
    QList<Dictionary> words;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Dictionary d;
        // Without an entry in serviceIds the id stays unset, which makes the word a local one,
        // known by its local number alone.
        if (i < serviceIds.size()) {
            d.id = serviceIds[i];
        }
        d.name = names[i];
        // Each description contains the word's own name. The copy test expects exactly this text,
        // and the test of the kept indexes relies on a description leading back to one word.
        d.description = names[i] + QStringLiteral(" توضیح");
        d.category = SharedRecord<Category>(category);
        words.append(d);
    }
    // Callers read databaseId from the returned list, so addAll has to write the local numbers
    // into `words` itself.
    DictionaryDatabase(category).addAll(words);
    return words;
}

// The rows of the words found by name (the word search's sections follow them).
QStringList column(DictionaryItemModel* model, int role) {
    QStringList values;
    // Stops at words().size() instead of rowCount(). In the search, a query such as ی also occurs
    // in the stored descriptions (توضیح), and words found that way must not count as found by
    // name.
    for (int row = 0; row < model->words().size(); ++row) {
        values << model->index(row).data(role).toString();
    }
    return values;
}

QStringList shownNames(WordListPageBase* page) {
    return column(page->body()->model(), DictionaryItemModel::NameRole);
}

// Replaces the whole text instead of adding to it: type "ع" and then "ی", and the search is for ی
// alone.
void type(WordListPageBase* page, const QString& text) {
    page->appBar()->field()->setText(text);  // as typed: textChanged reaches the screen
}

// False while the loading view stands in for the list, so tests use it both ways: to wait for a
// load to end and to see that one has begun.
template <class PageT>
bool loaded(PageT* page) {
    return page->body()->isShowingList();
}

// Closes the top page with `result` and waits until it is gone (its result
// reaches the page below from the event loop).
void popAndSettle(UiHarness& app, const QVariant& result = QVariant()) {
    // The QPointer turns null when the page object is destroyed, so the wait below covers its
    // deletion and not merely its leaving the stack.
    QPointer<QWidget> top = app.navigator().top();
    app.navigator().pop(result);
    QVERIFY(spinUntil([&] { return top.isNull(); }));
}

// Opens the word search, or the word list of `category`, over a plain page
// (the navigator never pops its last page).
WordListPageBase* openWords(UiHarness& app, bool search, const Category& category) {
    app.navigator().push(new Page);
    // The search page takes no category since it covers the words of every one; `category` matters
    // to the word list alone.
    if (search) {
        app.navigator().push(new SearchDictionariesPage);
        return app.waitForTop<SearchDictionariesPage>();
    }
    app.navigator().push(new ListDictionariesPage(category));
    return app.waitForTop<ListDictionariesPage>();
}

// The word list of `category` at the window's present size, loaded and laid
// out for it; null when it does not get there.
ListDictionariesPage* openListAtWindowSize(UiHarness& app, const Category& category) {
    // The cast holds because openWords, asked for no search, waits for a ListDictionariesPage; a
    // null result passes through and is caught on the next line.
    auto* page = static_cast<ListDictionariesPage*>(openWords(app, false, category));
    // Two waits in turn: the words must be loaded, and the delegate must have taken over the
    // window's size. Row heights depend on that size, so measuring earlier could read the layout
    // of the old one.
    if (!page || !spinUntil([&] { return loaded(page); }) ||
        !spinUntil([&] { return page->body()->delegate()->screenSize() == app.window().size(); })) {
        return nullptr;
    }
    return page;
}

// Checks the list's model on every change for as long as it lives.
void watchModel(WordListPageBase* page) {
    DictionaryItemModel* model = page->body()->model();
    // The model is the tester's parent and deletes it, so nobody has to keep the pointer. In
    // QtTest mode a broken model rule fails the running test.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 model);
}

// Clicks the row's card in the list.
void tapRow(WordListPageBase* page, int row) {
    QListView* list = page->body()->list();
    // visualRect answers in the viewport's coordinates, which is why the click goes to the
    // viewport and not to the list itself. The row counts title rows too and has to be scrolled
    // into view.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

void WordsListTest::listLoadsAfterItsWaitInAlphabetOrder() {
    const Category heart = storeCategory(1, QStringLiteral("قلب"));
    const Category empty = storeCategory(2, QStringLiteral("خالی"));
    // Stored out of order on purpose. The expected order puts و before ه, as the Persian alphabet
    // does; sorting by character code would swap them, since ه is U+0647 and و is U+0648.
    storeWords(heart, {QStringLiteral("ی"), QStringLiteral("آب"), QStringLiteral("اب"),
                       QStringLiteral("و"), QStringLiteral("ه")});
    app.navigator().push(new Page);
    QElapsedTimer clock;
    // Started before the page is even created, so the measured time includes the page's whole wait
    // and the lower limit below is a fair one.
    clock.start();
    app.navigator().push(new ListDictionariesPage(heart));
    auto* page = app.waitForTop<ListDictionariesPage>();
    QVERIFY(page);
    watchModel(page);
    QVERIFY(!loaded(page));
    QVERIFY(spinUntil([&] { return loaded(page); }));
    QVERIFY(clock.elapsed() >= 380);  // timers may fire a little early
    QCOMPARE(shownNames(page),
             (QStringList{QStringLiteral("آب"), QStringLiteral("اب"), QStringLiteral("و"),
                          QStringLiteral("ه"), QStringLiteral("ی")}));
    // The numbers are shown in Persian digits and count the rows after sorting, starting from one.
    QCOMPARE(column(page->body()->model(), DictionaryItemModel::PositionTextRole),
             (QStringList{"۱", "۲", "۳", "۴", "۵"}));
    QCOMPARE(page->cubit().state().status, ListDictionariesStatus::loaded);
    app.screenshot(QStringLiteral("word_list"));

    // A category without words: an empty list, no text in its place.
    app.navigator().push(new ListDictionariesPage(empty));
    auto* none = app.waitForTop<ListDictionariesPage>();
    // Both pages have the same class, so the wait alone could be satisfied by the first list; the
    // comparison makes sure that the new one is on top.
    QVERIFY(none && none != page);
    QVERIFY(spinUntil([&] { return loaded(none); }));
    QCOMPARE(none->body()->model()->rowCount(), 0);
}

// The expected names stand in alphabet order, not in the order they are stored: علي and علی are
// stored first, yet آب and اب lead the full list.
void WordsListTest::filtersByTheTwoSidedRule_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    const QString arabicYeh = QStringLiteral("علي");
    const QString persianYeh = QStringLiteral("علی");
    QTest::newRow("ی finds the Arabic yeh")
        << QStringLiteral("ی") << QStringList{arabicYeh, persianYeh};
    QTest::newRow("Arabic yeh only as stored") << arabicYeh << QStringList{arabicYeh};
    QTest::newRow("آ only as stored") << QStringLiteral("آ") << QStringList{QStringLiteral("آب")};
    QTest::newRow("اب finds آب") << QStringLiteral("اب")
                                 << QStringList{QStringLiteral("آب"), QStringLiteral("اب")};
    // The query is not trimmed. None of the four names contains a space, so "اب " finds nothing
    // although "اب" finds two.
    QTest::newRow("trailing space") << QStringLiteral("اب ") << QStringList{};
    QTest::newRow("empty shows all")
        << QString()
        << QStringList{QStringLiteral("آب"), QStringLiteral("اب"), arabicYeh, persianYeh};
}

void WordsListTest::filtersByTheTwoSidedRule() {
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    const Category category = storeCategory(3, QStringLiteral("عمومی"));
    storeWords(category, {QStringLiteral("علي"), QStringLiteral("علی"), QStringLiteral("آب"),
                          QStringLiteral("اب")});
    // Both screens must follow the same rule. The second round opens its pages on top of those of
    // the first, which stay in the stack.
    for (const bool search : {false, true}) {
        WordListPageBase* page = openWords(app, search, category);
        QVERIFY(page);
        watchModel(page);
        QVERIFY(spinUntil([&] { return page->body()->isShowingList(); }));
        // Leaves two of the four names, so the query starts from a narrowed list. For the empty
        // query this means that the list has to grow back to all four.
        type(page, QStringLiteral("ع"));  // something typed before
        type(page, query);
        QCOMPARE(shownNames(page), expected);
        QVERIFY(page->body()->isShowingList());
    }
}

void WordsListTest::descendingThenTypingIsAscendingAgain() {
    const Category category = storeCategory(4, QStringLiteral("دارو"));
    storeWords(category, {QStringLiteral("داروی ب"), QStringLiteral("دارو"),
                          QStringLiteral("داروی الف"), QStringLiteral("سرم")});
    app.navigator().push(new Page);
    app.navigator().push(new ListDictionariesPage(category));
    auto* page = app.waitForTop<ListDictionariesPage>();
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    watchModel(page);
    // Leaves out سرم, so the sort that follows works on three found words and must not bring the
    // fourth back.
    type(page, QStringLiteral("دارو"));
    const QStringList ascending{QStringLiteral("دارو"), QStringLiteral("داروی الف"),
                                QStringLiteral("داروی ب")};
    QCOMPARE(shownNames(page), ascending);

    QElapsedTimer clock;
    clock.start();
    // Runs the menu entry's action directly, without opening the menu; entry 1 is the descending
    // order.
    page->appBar()->sortButton()->entries()[1].action();  // "حروف الفبا-نزولی"
    QVERIFY(!loaded(page));                               // the loading view while the sort shows
    QVERIFY(spinUntil([&] { return loaded(page); }));
    QVERIFY(clock.elapsed() >= 950);  // timers may fire a little early
    QCOMPARE(shownNames(page), (QStringList{QStringLiteral("داروی ب"), QStringLiteral("داروی الف"),
                                            QStringLiteral("دارو")}));
    // Numbers belong to the rows and are given out anew: the first row is ۱ in descending order
    // too, and not ۳.
    QCOMPARE(column(page->body()->model(), DictionaryItemModel::PositionTextRole).first(), "۱");

    // Narrowing from "دارو" to "داروی" drops the shortest name. The other two come back in
    // ascending order, which shows that typing ends the descending sort.
    type(page, QStringLiteral("داروی"));
    QCOMPARE(shownNames(page), ascending.mid(1));

    // Typing during the sort's wait shows the new words at once, and the end
    // of the wait keeps them.
    page->appBar()->sortButton()->entries()[1].action();
    // All three names contain "د" and سرم does not, so the result equals the earlier ascending
    // list.
    type(page, QStringLiteral("د"));
    QVERIFY(loaded(page));
    QCOMPARE(shownNames(page), ascending);
    // Outlasts the sort's wait of about a second. If its end still applied the descending order,
    // the list would turn round here.
    QTest::qWait(1100);
    QCOMPARE(shownNames(page), ascending);
}

void WordsListTest::editedWordShowsItsNewTextWithoutReload_data() {
    QTest::addColumn<bool>("serviceWord");
    QTest::addColumn<bool>("fromSearch");
    QTest::newRow("service word, by id, word list") << true << false;
    QTest::newRow("local word, by local number, word list") << false << false;
    QTest::newRow("service word, search") << true << true;
    QTest::newRow("local word, search") << false << true;
}

void WordsListTest::editedWordShowsItsNewTextWithoutReload() {
    QFETCH(bool, serviceWord);
    QFETCH(bool, fromSearch);
    app.storeSession(app.signIn(QStringLiteral("09120000071")));  // the edit screen reads comments
    const Category category = storeCategory(5, QStringLiteral("پوست"));
    const QList<Dictionary> stored = storeWords(
        category, {QStringLiteral("اگزما"), QStringLiteral("جوش"), QStringLiteral("زگیل")},
        serviceWord ? QList<qint64>{701, 702, 703} : QList<qint64>{});
    WordListPageBase* page = openWords(app, fromSearch, category);
    QVERIFY(page && spinUntil([&] { return page->body()->isShowingList(); }));
    watchModel(page);

    // Row 1 is stored[1] because the three names were stored in alphabet order already (ا, ج, ز).
    tapRow(page, 1);
    auto* edit = app.waitForTop<EditDictionaryPage>();
    QVERIFY(edit);
    // A word stored behind the list's back: a reload would show it.
    storeWords(category, {QStringLiteral("آبله")});
    Dictionary changed = stored[1];
    changed.name = QStringLiteral("جوش صورت");
    changed.description = QStringLiteral("توضیح تازه");
    if (serviceWord) {
        changed.databaseId = 999;  // a service word is found by its id alone
    }
    popAndSettle(app, EditDictionaryResult::edited(changed));
    // It has to be the same page object as before, uncovered again, and not a new list that loaded
    // its words afresh.
    QCOMPARE(app.waitForTop<WordListPageBase>(), page);
    // آبله would sort before اگزما and take the first row if the list had been read from the store
    // again; its absence shows that just the one row was replaced.
    QCOMPARE(shownNames(page), (QStringList{QStringLiteral("اگزما"), QStringLiteral("جوش صورت"),
                                            QStringLiteral("زگیل")}));
    QCOMPARE(column(page->body()->model(), DictionaryItemModel::DescriptionRole)[1],
             QStringLiteral("توضیح تازه"));
    QVERIFY(!page->appBar()->field()->hasFocus() && !page->body()->list()->hasFocus());
    // The new name is found by the filter; the old one is not.
    type(page, QStringLiteral("صورت"));
    QCOMPARE(shownNames(page), QStringList{QStringLiteral("جوش صورت")});
    // جوش is still the beginning of the new name, so this finds the renamed word, and finds it
    // once: no second entry is left under its old text.
    type(page, QStringLiteral("جوش"));
    QCOMPARE(shownNames(page), QStringList{QStringLiteral("جوش صورت")});

    // Closing with nothing changes nothing; tapping the same word opens it again.
    tapRow(page, 0);
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    popAndSettle(app);
    QCOMPARE(app.waitForTop<WordListPageBase>(), page);
    QCOMPARE(shownNames(page), QStringList{QStringLiteral("جوش صورت")});
}

void WordsListTest::removedWordLeavesAndNumbersShift() {
    const Category category = storeCategory(6, QStringLiteral("چشم"));
    const QList<Dictionary> stored = storeWords(
        category,
        {QStringLiteral("آب مروارید"), QStringLiteral("تراخم"), QStringLiteral("گلوکوم")});
    app.navigator().push(new Page);
    app.navigator().push(new ListDictionariesPage(category));
    auto* page = app.waitForTop<ListDictionariesPage>();
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    watchModel(page);
    tapRow(page, 1);
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    // The tap records the word in the screen's state before the edit page opens. The local number
    // shows that it was the word in the tapped row.
    QCOMPARE(page->cubit().state().selectedDictionary->databaseId, stored[1].databaseId);
    // The word itself is still in the store. Its row can therefore leave only through the returned
    // result; a reload would bring it back.
    popAndSettle(app, EditDictionaryResult::removed(stored[1]));
    QCOMPARE(app.waitForTop<ListDictionariesPage>(), page);
    QCOMPARE(shownNames(page),
             (QStringList{QStringLiteral("آب مروارید"), QStringLiteral("گلوکوم")}));
    QCOMPARE(column(page->body()->model(), DictionaryItemModel::PositionTextRole),
             (QStringList{"۱", "۲"}));
    // The filter has to forget the word as well as the list. It is asked for by its full name, by
    // خ, a letter that neither remaining name has, and with the empty query that shows everything.
    for (const QString& query : {QStringLiteral("تراخم"), QStringLiteral("خ"), QString()}) {
        type(page, query);
        QVERIFY(!shownNames(page).contains(QStringLiteral("تراخم")));
    }
}

void WordsListTest::addScreenReloadsOnlyAfterAnAddition() {
    const Category category = storeCategory(7, QStringLiteral("گوش"));
    storeWords(category, {QStringLiteral("وزوز"), QStringLiteral("سرگیجه")});
    app.navigator().push(new Page);
    app.navigator().push(new ListDictionariesPage(category));
    auto* page = app.waitForTop<ListDictionariesPage>();
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    watchModel(page);
    type(page, QStringLiteral("وز"));

    // Opens the add screen by two clicks on the button, the second while the first one's pulse
    // still runs, and checks that they led to a single page.
    const auto openAdd = [&]() {
        QTest::mouseClick(page->addButton(), Qt::LeftButton, {},
                          page->addButton()->rect().center());
        QVERIFY(page->addButton()->isPulsing());
        QVERIFY(spinUntil([&] { return page->addButton()->scale() > 0.9; }, 1000));
        QTest::mouseClick(page->addButton(), Qt::LeftButton, {},
                          page->addButton()->rect().center());  // during the pulse: not again
        QVERIFY(app.waitForTop<AddDictionaryPage>());
        // Three pages: the plain one, the word list and one add screen. A second click that
        // counted would make it four.
        QCOMPARE(app.navigator().depth(), 3);
    };
    openAdd();
    // Stored while the add screen is open, but the screen then closes without a result, so the
    // list has no sign that anything was added.
    storeWords(category, {QStringLiteral("اوتیت")});
    popAndSettle(app);
    QCOMPARE(app.waitForTop<ListDictionariesPage>(), page);
    QVERIFY(loaded(page));
    // A reload would show every word despite the typed text, as the end of this test does. Finding
    // just وزوز means that the list was left alone.
    QCOMPARE(shownNames(page), QStringList{QStringLiteral("وزوز")});

    openAdd();
    popAndSettle(app, AddDictionaryPage::kAdded);
    QCOMPARE(app.waitForTop<ListDictionariesPage>(), page);
    // Waiting for the loading view first is needed: the old list is still showing at this moment,
    // and the next wait would accept it as the reloaded one.
    QVERIFY(spinUntil([&] { return !loaded(page); }, 1000));  // the reload's wait
    QVERIFY(spinUntil([&] { return loaded(page); }));
    // The field keeps its text; the reloaded list shows every word.
    QCOMPARE(page->appBar()->field()->text(), QStringLiteral("وز"));
    QCOMPARE(shownNames(page), (QStringList{QStringLiteral("اوتیت"), QStringLiteral("سرگیجه"),
                                            QStringLiteral("وزوز")}));
}

void WordsListTest::pullToRefreshEmptiesTheSearch_data() {
    QTest::addColumn<bool>("fromSearch");
    QTest::newRow("word list") << false;
    QTest::newRow("search") << true;
}

void WordsListTest::pullToRefreshEmptiesTheSearch() {
    QFETCH(bool, fromSearch);
    const Category category = storeCategory(8, QStringLiteral("کلیه"));
    storeWords(category, {QStringLiteral("سنگ کلیه"), QStringLiteral("نفریت")});
    WordListPageBase* page = openWords(app, fromSearch, category);
    QVERIFY(page && spinUntil([&] { return page->body()->isShowingList(); }));
    watchModel(page);
    type(page, QStringLiteral("نف"));
    QCOMPARE(shownNames(page), QStringList{QStringLiteral("نفریت")});
    // Added after the list was loaded, so it can appear only if the refresh reads the store again.
    storeWords(category, {QStringLiteral("دیالیز")});

    // F5 stands in for the pull gesture, and the check after it shows that it starts the same
    // refresh indicator.
    QTest::keyClick(page->body()->list(), Qt::Key_F5);
    QVERIFY(page->body()->pullToRefresh()->isRefreshing());
    QTest::qWait(300);
    QCOMPARE(page->appBar()->field()->text(), QStringLiteral("نف"));  // not before its wait
    // The list, the emptied field and the three names are awaited together, so the test does not
    // depend on which of them comes first.
    QVERIFY(spinUntil([&] {
        return page->body()->isShowingList() && page->appBar()->field()->text().isEmpty() &&
               shownNames(page).size() == 3;
    }));
    QCOMPARE(shownNames(page), (QStringList{QStringLiteral("دیالیز"), QStringLiteral("سنگ کلیه"),
                                            QStringLiteral("نفریت")}));
    QVERIFY(!page->body()->pullToRefresh()->isRefreshing());
}

// The first word of each value names the screen and the last one the wait. The test takes them
// apart by these beginnings and endings, so a new row has to keep to the same form.
void WordsListTest::closingDuringAWaitIsSafe_data() {
    QTest::addColumn<QString>("wait");
    QTest::newRow("word list, first load") << QStringLiteral("list load");
    QTest::newRow("search, first load") << QStringLiteral("search load");
    QTest::newRow("word list, refresh") << QStringLiteral("list refresh");
    QTest::newRow("search, refresh") << QStringLiteral("search refresh");
    QTest::newRow("word list, sort") << QStringLiteral("list sort");
    QTest::newRow("word list, tour") << QStringLiteral("list tour");
}

void WordsListTest::closingDuringAWaitIsSafe() {
    QFETCH(QString, wait);
    // Whether the tours count as seen is set when a case begins, so the running case is ended and
    // another begun with its own options.
    app.endCase();
    UiHarness::CaseOptions options;
    // Tours count as seen except in the tour row, so that in the other rows the guide does not mix
    // with the wait being tested.
    options.toursSeen = !wait.contains(QStringLiteral("tour"));
    app.beginCase(options);
    const Category category = storeCategory(9, QStringLiteral("مغز"));
    storeWords(category, {QStringLiteral("سکته"), QStringLiteral("صرع")});
    app.navigator().push(new Page);
    QPointer<WordListPageBase> page;
    if (wait.startsWith(QStringLiteral("search"))) {
        page = new SearchDictionariesPage;
    } else {
        page = new ListDictionariesPage(category);
    }
    app.navigator().push(page);
    // Whether the wait is still running (checked until the page is gone).
    std::function<bool()> pending = [&] { return !page->body()->isShowingList(); };
    // The two load rows close the screen during its first load. The others let that load finish,
    // since their own wait can start only from a shown list.
    if (!wait.endsWith(QStringLiteral("load"))) {
        QVERIFY(spinUntil([&] { return page->body()->isShowingList(); }));
    }
    if (wait.endsWith(QStringLiteral("refresh"))) {
        page->body()->pullToRefresh()->trigger();
        // The refresh has an indicator of its own, so `pending` asks that instead of whether the
        // list is showing.
        pending = [&] { return page->body()->pullToRefresh()->isRefreshing(); };
    } else if (wait.endsWith(QStringLiteral("sort"))) {
        // `pending` keeps its first meaning here, because the sort puts the loading view in place
        // of the list while it waits.
        page->appBar()->sortButton()->entries()[0].action();
    } else if (wait.endsWith(QStringLiteral("tour"))) {
        // The tour starts some time after the load, so its wait lasts as long as there is no
        // overlay.
        pending = [] { return VideoTargetGuide::instance().overlay() == nullptr; };
    }
    app.navigator().pop();
    bool stillWaiting = true;
    // While the page exists, each turn notes whether its wait is still running, so the last note
    // is from just before the page went. Starting from true covers a page that is gone at the
    // first look. The check below then proves that the page was destroyed during its wait and not
    // after it.
    QVERIFY(spinUntil([&] {
        if (page) {
            stillWaiting = pending();
        }
        return page.isNull();
    }));
    QVERIFY2(stillWaiting, "the page went only after its wait");
    QTest::qWait(1300);  // past every wait of the closed page
    QCOMPARE(app.navigator().depth(), 1);
    QVERIFY(!VideoTargetGuide::instance().overlay());
}

void WordsListTest::searchListsEveryCategoryInStoreOrder() {
    app.navigator().push(new Page);
    app.navigator().push(new SearchDictionariesPage);
    auto* nothing = app.waitForTop<SearchDictionariesPage>();
    QVERIFY(nothing && spinUntil([&] { return nothing->body()->isShowingList(); }));
    // With no words stored, the search still ends its loading and shows an empty list.
    QCOMPARE(nothing->body()->model()->rowCount(), 0);  // nothing downloaded

    // Category 11 is added before category 10. The expected order is read back from the category
    // store below, so the test holds whether that store goes by id or by time of adding.
    const Category lungs = storeCategory(11, QStringLiteral("ریه"));
    const Category blood = storeCategory(10, QStringLiteral("خون"));
    storeWords(lungs, {QStringLiteral("سرفه"), QStringLiteral("آسم")});
    storeWords(blood, {QStringLiteral("کم خونی"), QStringLiteral("آسم")});
    app.navigator().push(new SearchDictionariesPage);
    auto* page = app.waitForTop<SearchDictionariesPage>();
    QVERIFY(page && page != nothing && spinUntil([&] { return loaded(page); }));
    watchModel(page);
    // Store after store in the category store's order, each in alphabet order.
    QStringList expected;
    for (const Category& c : sl<CategoryDatabase>().getAll()) {
        QStringList names;
        for (const Dictionary& d : DictionaryDatabase(c).getAll()) {
            names << *d.name;
        }
        expected << names;
    }
    QCOMPARE(shownNames(page), expected);
    // The same name in two categories makes two rows; the search does not merge them.
    QCOMPARE(shownNames(page).count(QStringLiteral("آسم")), 2);
    type(page, QStringLiteral("آسم"));
    QCOMPARE(shownNames(page), (QStringList{QStringLiteral("آسم"), QStringLiteral("آسم")}));
    app.screenshot(QStringLiteral("word_search"));
}

// An unchanged set of word stores gives the next search the list the last one made; any
// change in between must show.
void WordsListTest::searchOpenedAgainShowsEveryChangeSinceTheLastOpening() {
    const Category a = storeCategory(14, QStringLiteral("قلب"));
    const Category b = storeCategory(15, QStringLiteral("کلیه"));
    storeWords(a, {QStringLiteral("نبض"), QStringLiteral("آنژین")});
    storeWords(b, {QStringLiteral("سنگ")});
    app.navigator().push(new Page);
    // Opens the search, reads its names and closes it again, so each call makes a new page that
    // has to load. What it shows can then come from the stores or from what the previous search
    // left behind.
    const auto openSearch = [&]() -> QStringList {
        app.navigator().push(new SearchDictionariesPage);
        auto* page = app.waitForTop<SearchDictionariesPage>();
        if (!page || !spinUntil([&] { return loaded(page); })) {
            // QVERIFY returns without a value and cannot be used in a lambda that returns a list.
            // This marker makes the caller's comparison fail instead and says why.
            return {QStringLiteral("<not loaded>")};
        }
        // Copied before the pop, since the page and its model may be gone afterwards.
        const QStringList names = shownNames(page);
        app.navigator().pop();
        return names;
    };
    const QStringList first = openSearch();
    QCOMPARE(first,
             (QStringList{QStringLiteral("آنژین"), QStringLiteral("نبض"), QStringLiteral("سنگ")}));
    // Nothing was stored in between, so this opening may reuse the kept list and must show the
    // same names.
    QCOMPARE(openSearch(), first);

    // A word renamed in its store.
    DictionaryDatabase inA(a);
    // The first word in alphabet order is آنژین. Its new name تپش still sorts before نبض, so just
    // the first row differs from the earlier result.
    Dictionary renamed = inA.getAll().first();
    renamed.name = QStringLiteral("تپش");
    inA.update(renamed);
    QCOMPARE(openSearch(),
             (QStringList{QStringLiteral("تپش"), QStringLiteral("نبض"), QStringLiteral("سنگ")}));
    // A word added to the other store, then a new category with words.
    storeWords(b, {QStringLiteral("ادرار")});
    QCOMPARE(openSearch(), (QStringList{QStringLiteral("تپش"), QStringLiteral("نبض"),
                                        QStringLiteral("ادرار"), QStringLiteral("سنگ")}));
    const Category c = storeCategory(16, QStringLiteral("پوست"));
    storeWords(c, {QStringLiteral("جوش")});
    // Two words in the first store, two in the second and one in the new category make five.
    QCOMPARE(openSearch().size(), 5);
    // A word deleted from its store.
    DictionaryDatabase inB(b);
    // Takes out ادرار, the first of its store in alphabet order, and leaves four words over the
    // three stores.
    inB.remove(inB.getAll().first());
    QCOMPARE(openSearch().size(), 4);
    QVERIFY(WordSearchSnapshot::isHeld());

    // Opened again over the same stores, the words are joined anew and the kept indexes taken
    // over: what they find must be the words at those places of the new list.
    app.navigator().push(new SearchDictionariesPage);
    auto* again = app.waitForTop<SearchDictionariesPage>();
    QVERIFY(again && spinUntil([&] { return loaded(again); }));
    // A reference into the open page's cubit, so the page is popped only after the loop.
    const LoadedWords& full = again->cubit().fullList();
    QCOMPARE(full.size(), 4);
    for (qsizetype i = 0; i < full.size(); ++i) {
        const QString name = *full.at(i).name;
        // Each description occurs in one word alone, so the answer must be exactly this position.
        // The word renamed to تپش still carries the description of آنژین, because only its name
        // was changed. Indexes kept from an earlier order would answer with another position.
        QCOMPARE(full.describing(*full.at(i).description), QList<qsizetype>{i});
        QVERIFY2(full.matching(name).contains(i), qPrintable(name));
        // The closest name to a word's own name is that name itself, so its position has to come
        // first.
        const QList<qsizetype> close = full.similarTo(name);
        QVERIFY2(!close.isEmpty() && close.first() == i, qPrintable(name));
    }
    app.navigator().pop();

    // A store that keeps no boxes read keeps no search either.
    Boxes::store().setWarmBudget(0);
    // The box store is shared with later tests. The guard puts the budget back on each way out,
    // including the early return of a failed check.
    const auto restore =
        qScopeGuard([] { Boxes::store().setWarmBudget(box_store::WarmBoxes::kDefaultBudget); });
    // Without a kept search the words are read from the stores again, and all four must still be
    // there.
    QCOMPARE(openSearch().size(), 4);
    QVERIFY(!WordSearchSnapshot::isHeld());
}

void WordsListTest::searchKeepsWordsOfOtherStoresWithTheSameLocalNumber() {
    // Local numbers count per word store: the first word of each store has the same one.
    const Category a = storeCategory(12, QStringLiteral("الف"));
    const Category b = storeCategory(13, QStringLiteral("ب"));
    const QList<Dictionary> inA = storeWords(a, {QStringLiteral("تب")});
    const QList<Dictionary> inB = storeWords(b, {QStringLiteral("لرز")});
    // The whole test rests on this: only when both words carry the same local number can a change
    // to one hit the other by mistake.
    QCOMPARE(inA[0].databaseId, inB[0].databaseId);
    app.navigator().push(new Page);
    app.navigator().push(new SearchDictionariesPage);
    auto* page = app.waitForTop<SearchDictionariesPage>();
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    watchModel(page);
    // An index among the names also serves as a row, because the words found by name come first in
    // the model. The row is looked up since the order of the two stores is not assumed.
    const int rowOfB = static_cast<int>(shownNames(page).indexOf(QStringLiteral("لرز")));

    tapRow(page, rowOfB);
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    Dictionary edited = inB[0];
    edited.name = QStringLiteral("لرز شدید");
    popAndSettle(app, EditDictionaryResult::edited(edited));
    QCOMPARE(app.waitForTop<SearchDictionariesPage>(), page);
    // The edit replaced one word. If the local number alone decided, تب could have taken the new
    // text in place of لرز.
    QCOMPARE(shownNames(page).size(), 2);
    QVERIFY(shownNames(page).contains(QStringLiteral("تب")));
    QVERIFY(shownNames(page).contains(QStringLiteral("لرز شدید")));

    // The same row is used again: an edited word stays where it was, even under a new name.
    tapRow(page, rowOfB);
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    popAndSettle(app, EditDictionaryResult::removed(edited));
    QCOMPARE(app.waitForTop<SearchDictionariesPage>(), page);
    QCOMPARE(shownNames(page), QStringList{QStringLiteral("تب")});
}

void WordsListTest::menuSearchButtonOpensTheSearch() {
    app.storeSession(app.signIn(QStringLiteral("09120000091")));
    app.navigator().push(new MenuPage);
    auto* menu = app.waitForTop<MenuPage>();
    QVERIFY(menu);
    auto* bar = menu->findChild<AppBarMenuPage*>();
    QVERIFY(bar);
    bar->searchButton()->click();
    auto* search = app.waitForTop<SearchDictionariesPage>();
    QVERIFY(search);
    app.navigator().maybePop();
    // The same menu object has to be on top again: it stayed below the search and was not built
    // anew.
    QCOMPARE(app.waitForTop<MenuPage>(), menu);
}

void WordsListTest::tourRunsOnceAfterTheFirstLoad() {
    app.endCase();
    UiHarness::CaseOptions options;
    options.toursSeen = false;
    app.beginCase(options);
    const Category category = storeCategory(14, QStringLiteral("قلب"));
    storeWords(category, {QStringLiteral("آنژین")});
    app.navigator().push(new Page);
    app.navigator().push(new ListDictionariesPage(category));
    auto* page = app.waitForTop<ListDictionariesPage>();
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    // Well inside the tour's delay of about a second, so an overlay at this point would have come
    // too early.
    QTest::qWait(700);
    QVERIFY(!VideoTargetGuide::instance().overlay());  // a second after the load, not before
    QVERIFY(spinUntil([] { return VideoTargetGuide::instance().overlay() != nullptr; }, 2000));
    const auto& targets = VideoTargetGuide::instance().targets();
    // QCOMPARE wants both sides to have the same type. That is why the count is written as
    // std::size_t here and the buttons below are cast to QWidget*.
    QCOMPARE(targets.size(), std::size_t(2));
    QCOMPARE(targets[0].control.data(), static_cast<QWidget*>(page->addButton()));
    QCOMPARE(targets[1].control.data(), static_cast<QWidget*>(page->appBar()->sortButton()));
    app.screenshot(QStringLiteral("word_list_tour"));
    // Skipping has to count as having seen the tour, which the next line checks; otherwise it
    // would start again on the next list.
    VideoTargetGuide::instance().overlay()->skip();
    QVERIFY(sl<TipsUtils>().isWatchedDictionariesListTip());

    // Seen: the next list shows no tour; the search never does.
    app.navigator().push(new ListDictionariesPage(category));
    auto* again = app.waitForTop<ListDictionariesPage>();
    QVERIFY(again && again != page && spinUntil([&] { return loaded(again); }));
    // Longer than the delay after which the first tour came, so a second one would be visible by
    // now.
    QTest::qWait(1200);
    QVERIFY(!VideoTargetGuide::instance().overlay());
}

void WordsListTest::itemLookFollowsSettingsAndWindow_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    // Heights of 160 in 800 and 130 in 650 are a fifth of the window, while 97 in 650 is about 15
    // percent. The cards take nine tenths of the width (450 of 500), but seven tenths in the wide
    // window (560 of 800).
    QTest::newRow("tall") << QSize(500, 800) << 160 << 450;
    QTest::newRow("short") << QSize(500, 650) << 97 << 450;
    // This row and the next differ by one pixel of width and so fix the limit: at 379 a short
    // window keeps the higher row of 130, at 380 it gets 97.
    QTest::newRow("short but narrow") << QSize(379, 650) << 130 << 341;
    QTest::newRow("short, 380 wide") << QSize(380, 650) << 97 << 342;
    QTest::newRow("wide") << QSize(800, 650) << 97 << 560;
}

void WordsListTest::itemLookFollowsSettingsAndWindow() {
    QFETCH(QSize, window);
    QFETCH(int, height);
    QFETCH(int, width);
    QCOMPARE(DictionaryItemWidget::itemHeight(window), height);
    QCOMPARE(DictionaryItemWidget::cardWidth(window), width);

    // Registered before the page is opened, so that its delegate finds this font size. The lambda
    // is called on the spot and builds the record.
    ServiceLocator::instance().registerSingleton<AppConfig>(std::make_shared<AppConfig>([] {
        AppConfig config;
        config.fontSize = 23;
        config.databaseId = 1;
        return config;
    }()));
    const Category category = storeCategory(15, QStringLiteral("معده"));
    storeWords(category, {QStringLiteral("زخم معده که نامی بسیار بسیار بلند دارد و در یک خط جا "
                                         "نمی‌شود"),
                          QStringLiteral("رفلاکس")});
    // With the window's limits in place, a resize beyond them would be clamped and the smaller
    // sizes of the table might not be reached.
    app.window().setMinimumSize(0, 0);
    app.window().setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    app.window().resize(window);
    auto* page = openListAtWindowSize(app, category);
    QVERIFY(page);
    QCOMPARE(page->body()->delegate()->fontSize(), 23);
    QListView* list = page->body()->list();
    // Worked out from the size the window really has, which the platform may set differently from
    // the size asked for.
    const int expected = DictionaryItemWidget::itemHeight(app.window().size(), 23);
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), expected);
    // The second row starts exactly where the first one ends, with no gap. The first name is far
    // too long for one line, yet its row gets the common height, which depends on window and font
    // alone.
    QCOMPARE(list->visualRect(list->model()->index(1, 0)).top(), expected);
    app.screenshot(QStringLiteral("word_list_%1x%2").arg(window.width()).arg(window.height()));
}

void WordsListTest::rowsGrowWithTheFont_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("default, smallest window") << MainWindow::kMinimumSize << 17;
    QTest::newRow("32, smallest window") << MainWindow::kMinimumSize << 32;
    QTest::newRow("48, smallest window") << MainWindow::kMinimumSize << 48;
    QTest::newRow("64, tall window") << QSize(500, 800) << 64;
}

// Each row holds its name and at least one whole line of description inside its
// own card, whatever the font: a large font makes the rows taller, never the text cut.
void WordsListTest::rowsGrowWithTheFont() {
    QFETCH(QSize, window);
    QFETCH(int, fontSize);
    ServiceLocator::instance().registerSingleton<AppConfig>([fontSize] {
        auto config = std::make_shared<AppConfig>();
        config->fontSize = fontSize;
        config->databaseId = 1;
        return config;
    }());
    const Category category = storeCategory(18, QStringLiteral("گوش"));
    storeWords(category, {QStringLiteral("وزوز گوش"), QStringLiteral("سرگیجه"),
                          QStringLiteral("کاهش شنوایی")});
    app.window().resize(window);
    auto* page = openListAtWindowSize(app, category);
    QVERIFY(page);
    QListView* list = page->body()->list();
    // Names are measured in bold and descriptions in the regular weight, so each is checked
    // against the font height of its own style.
    const QFont name = Theme::font(Theme::kIranSans, fontSize, QFont::Bold);
    const int line = QFontMetrics(Theme::font(Theme::kIranSans, fontSize)).height();
    // An empty rectangle intersects nothing, so the first row passes the overlap check without a
    // case of its own.
    QRect previousCard;
    for (int row = 0; row < 3; ++row) {
        const QRect item = list->visualRect(list->model()->index(row, 0));
        // The height without a font size is the lower limit: a larger font may add to it, and the
        // row never falls below it.
        QVERIFY(item.height() >= DictionaryItemWidget::itemHeight(window));
        // Asks for the parts of the row as the list has really placed it. What is checked is this
        // computed layout, not the painted picture.
        const auto parts = DictionaryItemWidget::geometry(item, window, fontSize);
        QVERIFY(item.contains(parts.card));
        QVERIFY(!parts.card.intersects(previousCard));
        QVERIFY(parts.card.contains(parts.name));
        QVERIFY(parts.card.contains(parts.description));
        QVERIFY(parts.name.height() >= QFontMetrics(name).height());
        QVERIFY2(parts.description.height() >= line,
                 qPrintable(QStringLiteral("%1 < %2").arg(parts.description.height()).arg(line)));
        previousCard = parts.card;
    }
    app.screenshot(QStringLiteral("word_list_font_%1").arg(fontSize));
}

void WordsListTest::keyboardReachesSearchAndWords() {
    const Category category = storeCategory(16, QStringLiteral("دندان"));
    storeWords(category, {QStringLiteral("پوسیدگی"), QStringLiteral("جرم")});
    app.navigator().push(new Page);
    app.navigator().push(new ListDictionariesPage(category));
    auto* page = app.waitForTop<ListDictionariesPage>();
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    // A widget reports focus only in the active window, so without this the focus checks could
    // fail whatever the shortcut does.
    app.window().activateWindow();
    page->body()->list()->setFocus();
    // The key goes to the list, which has the focus, and has to move that focus up to the search
    // field.
    QTest::keyClick(page->body()->list(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(spinUntil([&] { return page->appBar()->field()->hasFocus(); }, 1000));

    page->body()->list()->setFocus();
    // Row 1 is جرم, since پ comes before ج. Return must open the current row without any click.
    page->body()->list()->setCurrentIndex(page->body()->model()->index(1, 0));
    QTest::keyClick(page->body()->list(), Qt::Key_Return);
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    QCOMPARE(page->cubit().state().selectedDictionary->name, QStringLiteral("جرم"));
    popAndSettle(app);
    QCOMPARE(app.waitForTop<ListDictionariesPage>(), page);
    // Escape leaves the list as its back arrow would.
    QTest::keyClick(page->appBar()->field(), Qt::Key_Escape);
    // Only the plain page is left. The depth is awaited instead of read at once, so the key's
    // effect may come with a later turn of the event loop.
    QVERIFY(spinUntil([&] { return app.navigator().depth() == 1; }));
}

// Ctrl+C on the current row and "کپی" in a row's context menu copy "name — description".
void WordsListTest::rowsCopyTheirWord() {
    const Category category = storeCategory(17, QStringLiteral("چشم"));
    storeWords(category, {QStringLiteral("آب مروارید"), QStringLiteral("قرنیه")});
    app.navigator().push(new Page);
    app.navigator().push(new ListDictionariesPage(category));
    auto* page = app.waitForTop<ListDictionariesPage>();
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    QListView* list = page->body()->list();
    QClipboard* clipboard = QGuiApplication::clipboard();

    list->setFocus();
    // Makes the second row current. It stays current while the menu is later asked for on the
    // first, so the two ways of choosing a row give different texts.
    list->setCurrentIndex(page->body()->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("قرنیه — قرنیه توضیح"));
    // Copying leaves nothing to see in the list, so a toast has to tell the user about it.
    QVERIFY(currentToast());

    // The row under the pointer, not the current one.
    const QRect first = list->visualRect(page->body()->model()->index(0, 0));
    // Sends the signal of a right click at this point directly. The menu has to be open when this
    // returns and must not block, or the next line could not find it as the active popup.
    Q_EMIT list->customContextMenuRequested(first.center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("کپی"));
    menu->actions().first()->trigger();
    // Triggering the action from code does not close the menu, and an open popup would go on
    // taking the input.
    menu->close();
    QCOMPARE(clipboard->text(), QStringLiteral("آب مروارید — آب مروارید توضیح"));
}

// The word search: the words found by name, then "کلمات مشابه" only when none is, then the
// other words whose description matches, each section under its title row.
void WordsListTest::searchShowsDescriptionsAfterNamesAndSimilarNamesOnlyWhenNoneMatch() {
    const Category category = storeCategory(31, QStringLiteral("تنفس"));
    // storeWords is not used here, because it puts each name into its description. These
    // descriptions are chosen so that a word can match by its description and not by its name.
    QList<Dictionary> words;
    for (const auto& [name, description] :
         {std::pair{QStringLiteral("آسم"), QStringLiteral("تنگی نفس و خس‌خس")},
          std::pair{QStringLiteral("تب"), QStringLiteral("بالا رفتن دمای بدن")},
          std::pair{QStringLiteral("سرفه"), QStringLiteral("گاهی با تب همراه است")},
          std::pair{QStringLiteral("تب خال"), QStringLiteral("تاول‌های لب")}}) {
        Dictionary d;
        d.name = name;
        d.description = description;
        d.category = SharedRecord<Category>(category);
        words.append(d);
    }
    DictionaryDatabase(category).addAll(words);
    WordListPageBase* page = openWords(app, true, category);
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    watchModel(page);
    DictionaryItemModel* model = page->body()->model();
    // Every row as the list shows it: "# title" for a title row, else the name.
    const auto rows = [model] {
        // Reads up to rowCount(), so title rows and the words of the later sections are included,
        // which shownNames leaves out.
        QStringList all;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            const QString title = index.data(DictionaryItemModel::TitleRole).toString();
            all << (title.isEmpty() ? index.data(DictionaryItemModel::NameRole).toString()
                                    : QStringLiteral("# ") + title);
        }
        return all;
    };
    const QString similar = QStringLiteral("# ") + SearchDictionariesCubit::kSimilarTitle;
    const QString inDescriptions =
        QStringLiteral("# ") + SearchDictionariesCubit::kDescriptionsTitle;

    type(page, QStringLiteral("تب"));  // found by name: no similar names; سرفه by description
    QCOMPARE(rows(), (QStringList{QStringLiteral("تب"), QStringLiteral("تب خال"), inDescriptions,
                                  QStringLiteral("سرفه")}));
    // Rows 0 and 1 are the names found, row 2 is the title and row 3 is سرفه. Its number starts
    // again at ۱ and does not go on from the names above it.
    QCOMPARE(model->index(3).data(DictionaryItemModel::PositionTextRole).toString(),
             QStringLiteral("۱"));  // counted within its section
    app.screenshot(QStringLiteral("word_search_sections"));
    type(page, QStringLiteral("نفس"));  // in a description only
    // No name is found and none is close enough either, so the section of similar names is missing
    // together with its title.
    QCOMPARE(rows(), (QStringList{inDescriptions, QStringLiteral("آسم")}));
    type(page, QStringLiteral("سرقه"));  // one letter wrong: nothing by name
    // No description contains the mistyped word, so no title for descriptions follows.
    QCOMPARE(rows(), (QStringList{similar, QStringLiteral("سرفه")}));
    type(page, QStringLiteral("اسم"));  // the rule finds آسم by its normal form: nothing similar
    QCOMPARE(rows(), (QStringList{QStringLiteral("آسم")}));
    type(page, QString());
    // The empty query lists the four words as names, without any title row.
    QCOMPARE(model->rowCount(), 4);

    // A title row opens nothing; a word of a section opens its word.
    type(page, QStringLiteral("همراه"));
    QCOMPARE(rows(), (QStringList{inDescriptions, QStringLiteral("سرفه")}));
    QListView* list = page->body()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model->index(0)).center());
    // Gives the event loop time to bring up a page, so that one opened by mistake would be on top
    // at the next check.
    QTest::qWait(50);
    QCOMPARE(app.navigator().top(), page);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model->index(1)).center());
    auto* edit = app.waitForTop<EditDictionaryPage>();
    QVERIFY(edit);
    QCOMPARE(edit->body()->fields()->name(), QStringLiteral("سرفه"));

    // Edited there: the section shows the new text; deleted: it leaves the section.
    Dictionary changed = edit->cubit()->state().dictionary;
    QCOMPARE(changed.name, QStringLiteral("سرفه"));
    // The new text still contains همراه, the word searched for, so the edited word belongs to the
    // section as before.
    changed.description = QStringLiteral("گاهی همراه با تب و درد");
    popAndSettle(app, EditDictionaryResult::edited(changed));
    // Nothing was typed again: the row below the title shows the new description straight from the
    // returned result.
    QCOMPARE(model->index(1).data(DictionaryItemModel::DescriptionRole).toString(),
             changed.description.value());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model->index(1)).center());
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    popAndSettle(app, EditDictionaryResult::removed(changed));
    // With its last word gone the section loses its title row too, and the list is empty.
    QCOMPARE(rows(), QStringList{});
}
