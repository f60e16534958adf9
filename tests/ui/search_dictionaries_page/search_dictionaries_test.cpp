#include "search_dictionaries_test.h"

#include <QListView>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/common/words_list_body.h"
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/edit_dictionary_page/edit_dictionary_result.h"
#include "page/menu_page/menu_page.h"
#include "page/search_dictionaries_page/search_dictionaries_cubit.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "shell/navigator.h"
#include "support/word_list_support.h"
#include "widget/app_bars/app_bars.h"
#include "widget/list_item/dictionary_item_model.h"
#include "words/word_search_snapshot.h"

void SearchDictionariesTest::searchListsEveryCategoryInStoreOrder() {
    app.navigator().push(new Page);
    app.navigator().push(new SearchDictionariesPage);
    auto* nothing = app.waitForTop<SearchDictionariesPage>();
    QVERIFY(nothing && spinUntil([&] { return nothing->body()->isShowingList(); }));
    QCOMPARE(nothing->body()->model()->rowCount(), 0);  // nothing downloaded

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
    QCOMPARE(shownNames(page).count(QStringLiteral("آسم")), 2);
    type(page, QStringLiteral("آسم"));
    QCOMPARE(shownNames(page), (QStringList{QStringLiteral("آسم"), QStringLiteral("آسم")}));
    app.screenshot(QStringLiteral("word_search"));
}

// An unchanged set of word stores gives the next search the list the last one made; any
// change in between must show.
void SearchDictionariesTest::searchOpenedAgainShowsEveryChangeSinceTheLastOpening() {
    const Category a = storeCategory(14, QStringLiteral("قلب"));
    const Category b = storeCategory(15, QStringLiteral("کلیه"));
    storeWords(a, {QStringLiteral("نبض"), QStringLiteral("آنژین")});
    storeWords(b, {QStringLiteral("سنگ")});
    app.navigator().push(new Page);
    const auto openSearch = [&]() -> QStringList {
        app.navigator().push(new SearchDictionariesPage);
        auto* page = app.waitForTop<SearchDictionariesPage>();
        if (!page || !spinUntil([&] { return loaded(page); })) {
            return {QStringLiteral("<not loaded>")};
        }
        const QStringList names = shownNames(page);
        app.navigator().pop();
        return names;
    };
    const QStringList first = openSearch();
    QCOMPARE(first,
             (QStringList{QStringLiteral("آنژین"), QStringLiteral("نبض"), QStringLiteral("سنگ")}));
    QCOMPARE(openSearch(), first);

    // A word renamed in its store.
    DictionaryDatabase inA(a);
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
    QCOMPARE(openSearch().size(), 5);
    // A word deleted from its store.
    DictionaryDatabase inB(b);
    inB.remove(inB.getAll().first());
    QCOMPARE(openSearch().size(), 4);
    QVERIFY(WordSearchSnapshot::isHeld());

    // Opened again over the same stores, the words are joined anew and the kept indexes taken
    // over: what they find must be the words at those places of the new list.
    app.navigator().push(new SearchDictionariesPage);
    auto* again = app.waitForTop<SearchDictionariesPage>();
    QVERIFY(again && spinUntil([&] { return loaded(again); }));
    const LoadedWords& full = again->cubit().fullList();
    QCOMPARE(full.size(), 4);
    for (qsizetype i = 0; i < full.size(); ++i) {
        const QString name = *full.at(i).name;
        QCOMPARE(full.describing(*full.at(i).description), QList<qsizetype>{i});
        QVERIFY2(full.matching(name).contains(i), qPrintable(name));
        const QList<qsizetype> close = full.similarTo(name);
        QVERIFY2(!close.isEmpty() && close.first() == i, qPrintable(name));
    }
    app.navigator().pop();

    // A store that keeps no boxes read keeps no search either.
    Boxes::store().setWarmBudget(0);
    const auto restore =
        qScopeGuard([] { Boxes::store().setWarmBudget(box_store::WarmBoxes::kDefaultBudget); });
    QCOMPARE(openSearch().size(), 4);
    QVERIFY(!WordSearchSnapshot::isHeld());
}

void SearchDictionariesTest::searchKeepsWordsOfOtherStoresWithTheSameLocalNumber() {
    // Local numbers count per word store: the first word of each store has the same one.
    const Category a = storeCategory(12, QStringLiteral("الف"));
    const Category b = storeCategory(13, QStringLiteral("ب"));
    const QList<Dictionary> inA = storeWords(a, {QStringLiteral("تب")});
    const QList<Dictionary> inB = storeWords(b, {QStringLiteral("لرز")});
    QCOMPARE(inA[0].databaseId, inB[0].databaseId);
    app.navigator().push(new Page);
    app.navigator().push(new SearchDictionariesPage);
    auto* page = app.waitForTop<SearchDictionariesPage>();
    QVERIFY(page && spinUntil([&] { return loaded(page); }));
    watchModel(page);
    const int rowOfB = static_cast<int>(shownNames(page).indexOf(QStringLiteral("لرز")));

    tapRow(page, rowOfB);
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    Dictionary edited = inB[0];
    edited.name = QStringLiteral("لرز شدید");
    popAndSettle(app, EditDictionaryResult::edited(edited));
    QCOMPARE(app.waitForTop<SearchDictionariesPage>(), page);
    QCOMPARE(shownNames(page).size(), 2);
    QVERIFY(shownNames(page).contains(QStringLiteral("تب")));
    QVERIFY(shownNames(page).contains(QStringLiteral("لرز شدید")));

    tapRow(page, rowOfB);
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    popAndSettle(app, EditDictionaryResult::removed(edited));
    QCOMPARE(app.waitForTop<SearchDictionariesPage>(), page);
    QCOMPARE(shownNames(page), QStringList{QStringLiteral("تب")});
}

void SearchDictionariesTest::menuSearchButtonOpensTheSearch() {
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
    QCOMPARE(app.waitForTop<MenuPage>(), menu);
}

// The word search: the words found by name, then "کلمات مشابه" only when none is, then the
// other words whose description matches, each section under its title row.
void SearchDictionariesTest::searchShowsDescriptionsAfterNamesAndSimilarNamesOnlyWhenNoneMatch() {
    const Category category = storeCategory(31, QStringLiteral("تنفس"));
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
    QCOMPARE(model->index(3).data(DictionaryItemModel::PositionTextRole).toString(),
             QStringLiteral("۱"));  // counted within its section
    app.screenshot(QStringLiteral("word_search_sections"));
    type(page, QStringLiteral("نفس"));  // in a description only
    QCOMPARE(rows(), (QStringList{inDescriptions, QStringLiteral("آسم")}));
    type(page, QStringLiteral("سرقه"));  // one letter wrong: nothing by name
    QCOMPARE(rows(), (QStringList{similar, QStringLiteral("سرفه")}));
    type(page, QStringLiteral("اسم"));  // the rule finds آسم by its normal form: nothing similar
    QCOMPARE(rows(), (QStringList{QStringLiteral("آسم")}));
    type(page, QString());
    QCOMPARE(model->rowCount(), 4);

    // A title row opens nothing; a word of a section opens its word.
    type(page, QStringLiteral("همراه"));
    QCOMPARE(rows(), (QStringList{inDescriptions, QStringLiteral("سرفه")}));
    QListView* list = page->body()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model->index(0)).center());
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
    changed.description = QStringLiteral("گاهی همراه با تب و درد");
    popAndSettle(app, EditDictionaryResult::edited(changed));
    QCOMPARE(model->index(1).data(DictionaryItemModel::DescriptionRole).toString(),
             changed.description.value());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model->index(1)).center());
    QVERIFY(app.waitForTop<EditDictionaryPage>());
    popAndSettle(app, EditDictionaryResult::removed(changed));
    QCOMPARE(rows(), QStringList{});
}
