#pragma once

// What the word list and word search tests share: words stored straight into
// real stores, the two screens opened over a plain page, and their rows read
// and clicked.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "model/category.h"
#include "model/dictionary.h"
#include "page/common/word_list_page_base.h"
#include "page/common/words_list_body.h"
#include "support/ui_actions.h"
#include "support/ui_harness.h"

class DictionaryItemModel;

// Stores a category without children under that service id.
Category storeCategory(qint64 id, const QString& title);

// Stores words of `category` with these names (description "<name> desc");
// `serviceIds` gives the service id of each (none when shorter).
QList<Dictionary> storeWords(const Category& category, const QStringList& names,
                             const QList<qint64>& serviceIds = {});

// The rows of the words found by name (the word search's sections follow them).
QStringList column(DictionaryItemModel* model, int role);
QStringList shownNames(WordListPageBase* page);

// Types into the screen's search field (textChanged reaches the screen).
void type(WordListPageBase* page, const QString& text);

template <class PageT>
bool loaded(PageT* page) {
    return page->body()->isShowingList();
}

// Closes the top page with `result` and waits until it is gone (its result
// reaches the page below from the event loop).
void popAndSettle(UiHarness& app, const QVariant& result = QVariant());

// Opens the word search, or the word list of `category`, over a plain page
// (the navigator never pops its last page).
WordListPageBase* openWords(UiHarness& app, bool search, const Category& category);

// Checks the list's model on every change for as long as it lives.
void watchModel(WordListPageBase* page);

// Clicks the row's card in the list.
void tapRow(WordListPageBase* page, int row);
