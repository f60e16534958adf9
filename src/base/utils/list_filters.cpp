/*
 * Ties the generic filters of search_rule.h to the one field that is searched in each item type,
 * passed as a pointer to member. Nothing is kept between calls: each search walks the whole list
 * and copies the matching items into a new one.
 */
#include "utils/list_filters.h"

#include "utils/search_rule.h"

namespace Utils {

QList<Dictionary> searchDictionaries(const QList<Dictionary>& full, const QString& query) {
    return filterByQuery(full, query, &Dictionary::name);
}

QList<DictionarySuggestion> searchSuggestions(const QList<DictionarySuggestion>& full,
                                              const QString& query) {
    return filterByQuery(full, query, &DictionarySuggestion::status);
}

QList<Article> searchBooks(const QList<Article>& full, const QString& query) {
    return filterByQuery(full, query, &Article::title);
}

QList<Dictionary> getDictionariesNormal(const QList<Dictionary>& full, const QString& query) {
    // The query is compared as given, not folded here. One holding Arabic yeh U+064A finds
    // nothing, since normalize() turns that letter into U+06CC in the names.
    return filterNormalized(full, query, &Dictionary::name);
}

QList<Dictionary> getDictionariesUnNormal(const QList<Dictionary>& full, const QString& query) {
    // A query with Farsi yeh U+06CC misses a name stored with U+064A.
    return filterAsStored(full, query, &Dictionary::name);
}

QList<DictionarySuggestion> getSuggestionsNormal(const QList<DictionarySuggestion>& full,
                                                 const QString& query) {
    return filterNormalized(full, query, &DictionarySuggestion::status);
}

QList<DictionarySuggestion> getSuggestionsUnNormal(const QList<DictionarySuggestion>& full,
                                                   const QString& query) {
    return filterAsStored(full, query, &DictionarySuggestion::status);
}

QList<Article> getBooksNormal(const QList<Article>& full, const QString& query) {
    return filterNormalized(full, query, &Article::title);
}

QList<Article> getBooksUnNormal(const QList<Article>& full, const QString& query) {
    return filterAsStored(full, query, &Article::title);
}

}  // namespace Utils
