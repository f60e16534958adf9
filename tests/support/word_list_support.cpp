/*
 * Fills the local stores without the service and drives the word list and word search through
 * their widgets. The category that storeCategory returns is what storeWords and openWords take.
 * openWords returns the base class of both screens, so the helpers that type, read rows and click
 * work on either.
 */
#include "support/word_list_support.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QPointer>
#include <QTest>

#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "widget/app_bars/app_bars.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/text_fields/search_field.h"

Category storeCategory(qint64 id, const QString& title) {
    Category c;
    c.id = id;
    c.title = title;
    c.hasChild = false;
    return sl<CategoryDatabase>().add(c);
}

QList<Dictionary> storeWords(const Category& category, const QStringList& names,
                             const QList<qint64>& serviceIds) {
    QList<Dictionary> words;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Dictionary d;
        // With three names and one id, only the first word gets a service id; the others keep the
        // default.
        if (i < serviceIds.size()) {
            d.id = serviceIds[i];
        }
        d.name = names[i];
        // The description contains the name, so a text that occurs in a name occurs in its
        // description too.
        d.description = names[i] + QStringLiteral(" توضیح");
        d.category = SharedRecord<Category>(category);
        words.append(d);
    }
    DictionaryDatabase(category).addAll(words);
    return words;
}

QStringList column(DictionaryItemModel* model, int role) {
    QStringList values;
    // Bounded by words() and not by rowCount(), as other rows may follow the words.
    for (int row = 0; row < model->words().size(); ++row) {
        values << model->index(row).data(role).toString();
    }
    return values;
}

QStringList shownNames(WordListPageBase* page) {
    return column(page->body()->model(), DictionaryItemModel::NameRole);
}

void type(WordListPageBase* page, const QString& text) {
    page->appBar()->field()->setText(text);  // as typed: textChanged reaches the screen
}

void popAndSettle(UiHarness& app, const QVariant& result) {
    // Taken before the pop; it turns null when the page is destroyed, so the wait covers its
    // deletion too.
    QPointer<QWidget> top = app.navigator().top();
    app.navigator().pop(result);
    // A failed QVERIFY returns from this helper only: the test is marked failed, but its caller
    // runs on.
    QVERIFY(spinUntil([&] { return top.isNull(); }));
}

// The category plays no part when `search` is true.
WordListPageBase* openWords(UiHarness& app, bool search, const Category& category) {
    app.navigator().push(new Page);
    if (search) {
        app.navigator().push(new SearchDictionariesPage);
        return app.waitForTop<SearchDictionariesPage>();
    }
    app.navigator().push(new ListDictionariesPage(category));
    return app.waitForTop<ListDictionariesPage>();
}

void watchModel(WordListPageBase* page) {
    DictionaryItemModel* model = page->body()->model();
    // The model is also the tester's parent, so the two are deleted together; a broken model rule
    // fails the running test.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 model);
}

void tapRow(WordListPageBase* page, int row) {
    QListView* list = page->body()->list();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // visualRect answers in viewport coordinates, so the click goes to the viewport; the row has
    // to be scrolled into view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}
