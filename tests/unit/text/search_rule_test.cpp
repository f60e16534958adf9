/*
 * Checks the substring search that filters dictionaries, suggestions and articles. The query
 * decides what is compared: in normal form it is looked for in the normalized text, otherwise in
 * the text as stored. Matches come back in list order with their stored spelling. One table runs
 * through several entry points, which must agree, and the "UnNormal" functions are shown to
 * compare stored text even for a query in normal form.
 */
#include <gtest/gtest.h>

#include "utils/list_filters.h"
#include "utils/search_rule.h"

namespace {

Dictionary word(const QString& name) {
    Dictionary d;
    d.name = name;
    return d;
}

// A missing name becomes a visible marker, so it cannot be mistaken for an empty one in a
// comparison.
QStringList namesOf(const QList<Dictionary>& list) {
    QStringList names;
    for (const Dictionary& d : list)
        names.append(d.name.value_or(QStringLiteral("<none>")));
    return names;
}

// Written by number because the Arabic yeh and the Persian one can look the same in source.
const QString kArabicYeh = QString(QChar(0x064A));

TEST(SearchRule, QueryInNormalFormMatchesNormalizedNamesOtherwiseStoredNames) {
    const QList<Dictionary> full = {
        word(QStringLiteral("علی")),              // Persian yeh
        word(QStringLiteral("عل") + kArabicYeh),  // Arabic yeh
        word(QStringLiteral("آب")),
        word(QStringLiteral("اب")),
        word(QStringLiteral("کتاب")),
        word(QStringLiteral("كتاب")),  // Arabic kaf
        word(QStringLiteral("Book shelf")),
    };
    const struct {
        QString query;
        QStringList expected;
    } cases[] = {
        // Normal form: both spellings of yeh are found.
        {QStringLiteral("ی"), {QStringLiteral("علی"), QStringLiteral("عل") + kArabicYeh}},
        // Not normal form (Arabic yeh): only the name stored that way.
        {QStringLiteral("عل") + kArabicYeh, {QStringLiteral("عل") + kArabicYeh}},
        // "آ" normalizes to "ا": compared as stored.
        {QStringLiteral("آ"), {QStringLiteral("آب")}},
        {QStringLiteral("اب"),
         {QStringLiteral("آب"), QStringLiteral("اب"), QStringLiteral("کتاب"),
          QStringLiteral("كتاب")}},
        {QStringLiteral("ك"), {QStringLiteral("كتاب")}},
        // Exact and case-sensitive; the query is not trimmed.
        {QStringLiteral("book"), {}},
        {QStringLiteral("Book "), {QStringLiteral("Book shelf")}},
        {QStringLiteral("اب "), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesOf(Utils::searchDictionaries(full, c.query)), c.expected)
            << c.query.toStdString();
        EXPECT_EQ(namesOf(Utils::filterByQuery(full, c.query, &Dictionary::name)), c.expected)
            << c.query.toStdString();
    }
    for (const auto& c : cases) {
        QStringList byIndex;
        // The indexes refer to the full list. Dereferencing the name is allowed here because each
        // word in this list was given one.
        for (qsizetype i : Utils::indexesMatchingQuery(full, c.query, &Dictionary::name))
            byIndex.append(*full[i].name);
        EXPECT_EQ(byIndex, c.expected) << c.query.toStdString();
    }
    // The empty query keeps everything, in order.
    EXPECT_EQ(namesOf(Utils::searchDictionaries(full, QString())), namesOf(full));
}

TEST(SearchRule, HalvesAndWholeRuleAgree) {
    const QList<Dictionary> full = {word(QStringLiteral("آب")), word(QStringLiteral("اب"))};
    // With "اب" the first half normalizes "آب" to "اب" and finds both words, while the second
    // compares the stored text and finds one.
    EXPECT_EQ(namesOf(Utils::getDictionariesNormal(full, QStringLiteral("اب"))), namesOf(full));
    EXPECT_EQ(namesOf(Utils::getDictionariesUnNormal(full, QStringLiteral("اب"))),
              QStringList{QStringLiteral("اب")});
}

TEST(SearchRule, ItemsWithoutTheFieldAreSearchedAsEmptyText) {
    const QList<Dictionary> full = {word(QStringLiteral("قلب")), Dictionary{}};
    // The empty query is contained in empty text, so the word without a name is kept too.
    EXPECT_EQ(Utils::searchDictionaries(full, QString()).size(), 2);
    EXPECT_EQ(namesOf(Utils::searchDictionaries(full, QStringLiteral("ق"))),
              QStringList{QStringLiteral("قلب")});
    EXPECT_EQ(namesOf(Utils::getDictionariesUnNormal(full, QStringLiteral("ك"))), QStringList{});
}

TEST(SearchRule, SuggestionsAreSearchedByStatusAndArticlesByTitle) {
    const auto suggestion = [](SuggestionStatusKey status, const char* name) {
        return DictionarySuggestion(suggestionActionType[SuggestionActionKey::add],
                                    QString::fromUtf8(name), suggestionStatus[status]);
    };
    const QList<DictionarySuggestion> suggestions = {
        suggestion(SuggestionStatusKey::wait, "a"),
        suggestion(SuggestionStatusKey::accept, "b"),
        suggestion(SuggestionStatusKey::wait, "c"),
        suggestion(SuggestionStatusKey::reject, "d"),
    };
    const QList<DictionarySuggestion> waiting =
        Utils::searchSuggestions(suggestions, QStringLiteral("انتظار"));
    // A fatal check, because the lines below index into the result.
    ASSERT_EQ(waiting.size(), 2);
    EXPECT_EQ(waiting[0].name, QStringLiteral("a"));
    EXPECT_EQ(waiting[1].name, QStringLiteral("c"));
    // "شده" is in both "تایید شده" and "رد شده".
    EXPECT_EQ(Utils::getSuggestionsNormal(suggestions, QStringLiteral("شده")).size(), 2);

    Article a;
    a.title = QStringLiteral("مقاله‌ی قلب");
    Article b;
    b.title = QStringLiteral("كليه");  // Arabic kaf and yeh
    const QList<Article> articles = {a, b};
    // The query has Persian kaf and yeh and is in normal form, so it meets the title after
    // normalization; the article that comes back still has its stored spelling.
    ASSERT_EQ(Utils::searchBooks(articles, QStringLiteral("کلیه")).size(), 1);
    EXPECT_EQ(Utils::searchBooks(articles, QStringLiteral("کلیه"))[0].title, b.title);
    // The same query against the stored title finds nothing, since its kaf and yeh are different
    // characters.
    EXPECT_EQ(Utils::getBooksUnNormal(articles, QStringLiteral("کلیه")).size(), 0);
    EXPECT_EQ(Utils::getBooksNormal(articles, QStringLiteral("قلب")).size(), 1);
}

TEST(SearchRule, CachedNormalizedTextGivesTheSameAnswer) {
    const QStringList names = {QStringLiteral("آب"), QStringLiteral("كتاب"),
                               QStringLiteral("عل") + kArabicYeh, QStringLiteral("x y")};
    const QStringList queries = {QString(),           QStringLiteral("ا"), QStringLiteral("آ"),
                                 QStringLiteral("ی"), kArabicYeh,          QStringLiteral(" ")};
    for (const QString& q : queries) {
        // One query object serves the whole list of names. For "آ" and Arabic yeh, which are not
        // in normal form, the stored name must decide even though normalized text is passed: "آب"
        // matches "آ", its normalized form "اب" does not.
        const Utils::SearchQuery query(q);
        for (const QString& name : names)
            EXPECT_EQ(query.matches(name, Utils::normalize(name)), query.matches(name))
                << q.toStdString() << " / " << name.toStdString();
    }
}

}  // namespace
