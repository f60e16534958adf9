/*
 * Checks the label tables `suggestionActionType` and `suggestionStatus` and the records built from
 * them. Each table is read both ways, from key to label and from label back to key, because a
 * DictionarySuggestion is given the label text while hasAction and hasStatus are asked with a key.
 * The last test builds records with three, eight and no arguments to pin which fields are then
 * set.
 */
#include <gtest/gtest.h>

#include "model/dictionary_suggestion.h"

namespace {

TEST(SuggestionLabels, TablesHoldTheExactPersianLabels) {
    // Spelled out in code points: a wrong letter form or a lost space must fail here.
    EXPECT_EQ(suggestionActionType[SuggestionActionKey::add],
              QString::fromUtf16(u"\u0627\u0636\u0627\u0641\u0647 \u06A9\u0631\u062F\u0646"));
    EXPECT_EQ(suggestionActionType[SuggestionActionKey::edit],
              QString::fromUtf16(u"\u0648\u06CC\u0631\u0627\u06CC\u0634"));
    EXPECT_EQ(suggestionActionType[SuggestionActionKey::delete_],
              QString::fromUtf16(u"\u062D\u0630\u0641"));
    EXPECT_EQ(suggestionStatus[SuggestionStatusKey::accept],
              QString::fromUtf16(u"\u062A\u0627\u06CC\u06CC\u062F \u0634\u062F\u0647"));
    EXPECT_EQ(suggestionStatus[SuggestionStatusKey::wait],
              QString::fromUtf16(u"\u0627\u0646\u062A\u0638\u0627\u0631"));
    EXPECT_EQ(suggestionStatus[SuggestionStatusKey::reject],
              QString::fromUtf16(u"\u0631\u062F \u0634\u062F\u0647"));
}

TEST(SuggestionLabels, KeysAreFoundOnlyForExactLabels) {
    for (auto key :
         {SuggestionActionKey::add, SuggestionActionKey::edit, SuggestionActionKey::delete_})
        EXPECT_EQ(suggestionActionType.keyOf(suggestionActionType[key]), key);
    for (auto key :
         {SuggestionStatusKey::accept, SuggestionStatusKey::wait, SuggestionStatusKey::reject})
        EXPECT_EQ(suggestionStatus.keyOf(suggestionStatus[key]), key);
    // The trailing space makes this a different text from the wait label, so the lookup must not
    // trim its input.
    EXPECT_FALSE(suggestionStatus.keyOf(QStringLiteral("انتظار ")));
    // The enumerator's name is no label; only the Persian text leads back to a key.
    EXPECT_FALSE(suggestionActionType.keyOf(QStringLiteral("add")));
}

TEST(SuggestionLabels, ConstructorSetsTheGivenFieldsAndLeavesTheRestAbsent) {
    const DictionarySuggestion plain(suggestionActionType[SuggestionActionKey::delete_],
                                     QStringLiteral("قلب"),
                                     suggestionStatus[SuggestionStatusKey::wait]);
    EXPECT_TRUE(plain.hasAction(SuggestionActionKey::delete_));
    EXPECT_FALSE(plain.hasAction(SuggestionActionKey::add));
    EXPECT_TRUE(plain.hasStatus(SuggestionStatusKey::wait));
    EXPECT_EQ(plain.name, QStringLiteral("قلب"));
    EXPECT_FALSE(plain.category || plain.databaseId || plain.description ||
                 plain.dictionaryDatabaseId || plain.dictionaryId || plain.id || plain.user);
    EXPECT_FALSE(plain.isBusy);

    Category category;
    category.id = 4;
    // The numbers 1, 2 and 3 differ so that swapped integer arguments fail: databaseId comes
    // before the description, dictionaryDatabaseId and dictionaryId after it.
    const DictionarySuggestion full(
        suggestionActionType[SuggestionActionKey::edit], QStringLiteral("کبد"),
        suggestionStatus[SuggestionStatusKey::wait], category, 1, QStringLiteral("شرح"), 2, 3);
    ASSERT_TRUE(full.category);
    EXPECT_EQ(full.category->id, 4);
    EXPECT_EQ(full.databaseId, 1);
    EXPECT_EQ(full.description, QStringLiteral("شرح"));
    EXPECT_EQ(full.dictionaryDatabaseId, 2);
    EXPECT_EQ(full.dictionaryId, 3);

    // With no action or status text, the question for a key must be answered with false instead of
    // matching some key.
    const DictionarySuggestion empty;
    EXPECT_FALSE(empty.hasAction(SuggestionActionKey::add));
    EXPECT_FALSE(empty.hasStatus(SuggestionStatusKey::wait));
}

}  // namespace
