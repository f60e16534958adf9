#pragma once

#include <QList>
#include <QString>

#include "model/article.h"
#include "model/dictionary.h"
#include "model/dictionary_suggestion.h"

// The search of each list screen over its full list, by the rule of search_rule.h:
// words by `name`, suggestions by `status` text, articles by `title`. Each returns a
// new list in the full list's order.
namespace Utils {

// The whole rule: picks the normalized or the as-stored comparison by the query.
QList<Dictionary> searchDictionaries(const QList<Dictionary>& full, const QString& query);
QList<DictionarySuggestion> searchSuggestions(const QList<DictionarySuggestion>& full,
                                              const QString& query);
QList<Article> searchBooks(const QList<Article>& full, const QString& query);

// The two halves: for a query in normal form (field normalized) and for any other
// query (field as stored).
QList<Dictionary> getDictionariesNormal(const QList<Dictionary>& full, const QString& query);
QList<Dictionary> getDictionariesUnNormal(const QList<Dictionary>& full, const QString& query);
QList<DictionarySuggestion> getSuggestionsNormal(const QList<DictionarySuggestion>& full,
                                                 const QString& query);
QList<DictionarySuggestion> getSuggestionsUnNormal(const QList<DictionarySuggestion>& full,
                                                   const QString& query);
QList<Article> getBooksNormal(const QList<Article>& full, const QString& query);
QList<Article> getBooksUnNormal(const QList<Article>& full, const QString& query);

}  // namespace Utils
