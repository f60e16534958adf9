/*
 * Checks how successive changes to a word fold into the proposals kept for it. The fixture's
 * helpers change the word box first and then record the matching proposal, and the tests read the
 * outcome through getAll. Words made by addWord have only the number their box gave them, while
 * downloadWord gives a service id and records no proposal. That difference decides whether an edit
 * has original texts to keep and what a later delete leaves behind.
 */
#include <gtest/gtest.h>

#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "model/suggestion_labels.h"
#include "store_fixture.h"

namespace {

// The labels come from the same table as the expected status, so the tests hold no label text of
// their own.
const QString& add() {
    return suggestionActionType[SuggestionActionKey::add];
}
const QString& edit() {
    return suggestionActionType[SuggestionActionKey::edit];
}
const QString& del() {
    return suggestionActionType[SuggestionActionKey::delete_];
}

// The screens' side of a change: the word box first, then the proposal.
class SuggestionStoreTest : public StoreTest {
  protected:
    // Constructed with the fixture, before SetUp opens the store, so its constructor must not need
    // an open store.
    DictionarySuggestionDatabase suggestions;

    // The proposal is recorded from the word that add returns, not from the one passed in, because
    // only the returned one is relied on to carry the databaseId that later edits and deletes use.
    Dictionary addWord(const Category& c, const QString& name) {
        Dictionary stored = DictionaryDatabase(c).add(word(name, c));
        suggestions.recordAdd(stored, c);
        return stored;
    }
    Dictionary downloadWord(const Category& c, const QString& name, qint64 id) {
        QList<Dictionary> list = {word(name, c, id)};
        DictionaryDatabase(c).addAll(list);
        return list.first();
    }
    // The texts before the edit come in separately, since the stored word already has the new
    // ones. The shown word must have a category, as it is dereferenced to pick the box.
    Dictionary editWord(const Dictionary& shown, const QString& name, const QString& description,
                        const Dictionary& original) {
        Dictionary changed = shown;
        changed.name = name;
        changed.description = description;
        const Dictionary stored = DictionaryDatabase(*shown.category).update(changed);
        suggestions.recordEdit(stored, original);
        return stored;
    }
    void deleteWord(const Dictionary& shown) {
        DictionaryDatabase(*shown.category).remove(shown);
        suggestions.recordDelete(shown);
    }
    // The word as the edit screen keeps it when it opens.
    static Dictionary originalOf(const Dictionary& w) {
        // A word without a service id has no service texts to compare with, so its original is an
        // empty record.
        if (!w.id) {
            return Dictionary{};
        }
        Dictionary o;
        o.id = w.id;
        o.category = w.category;
        o.name = w.name;
        o.description = w.description;
        return o;
    }
};

// Both edits pass an empty original because the word has no id. The single proposal must stay an
// add and take its texts from the second edit.
TEST_F(SuggestionStoreTest, AddThenEditTwiceKeepsOneAddWithLatestTexts) {
    const Category c = category(1);
    Dictionary w = addWord(c, QStringLiteral("سینوزیت"));
    w = editWord(w, QStringLiteral("سینوزیت حاد"), QStringLiteral("التهاب سینوس"), originalOf(w));
    w = editWord(w, QStringLiteral("سینوزیت مزمن"), QStringLiteral("التهاب طولانی"), originalOf(w));
    const auto kept = suggestions.getAll();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].actionType, add());
    EXPECT_EQ(kept[0].name, QStringLiteral("سینوزیت مزمن"));
    EXPECT_EQ(kept[0].description, QStringLiteral("التهاب طولانی"));
    EXPECT_EQ(kept[0].status, suggestionStatus[SuggestionStatusKey::wait]);
    EXPECT_EQ(kept[0].dictionaryDatabaseId, w.databaseId);
}

// Deleting a word whose add is still kept removes that proposal instead of turning it into a
// delete.
TEST_F(SuggestionStoreTest, AddThenDeleteLeavesNothing) {
    const Category c = category(1);
    const Dictionary w = addWord(c, QStringLiteral("اگزما"));
    deleteWord(w);
    EXPECT_TRUE(suggestions.getAll().isEmpty());
}

// The second edit passes the first edit's description as its original, yet the proposal must still
// hold the texts from the download. For the description that is the fixture's text, not the one
// set by the first edit.
TEST_F(SuggestionStoreTest, EditServiceWordTwiceKeepsFirstOriginals) {
    const Category c = category(2);
    Dictionary w = downloadWord(c, QStringLiteral("آسم"), 500);
    const Dictionary before = w;
    w = editWord(w, QStringLiteral("آسم"), QStringLiteral("تنگی نفس"), originalOf(w));
    w = editWord(w, QStringLiteral("آسم برونشی"), QStringLiteral("بیماری راه هوایی"),
                 originalOf(w));
    const auto kept = suggestions.getAll();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].actionType, edit());
    EXPECT_EQ(kept[0].name, QStringLiteral("آسم برونشی"));
    EXPECT_EQ(kept[0].originalName, before.name);
    EXPECT_EQ(kept[0].originalDescription, before.description);
    EXPECT_EQ(kept[0].dictionaryId, 500);
}

// The word handed to the delete already has the second edit's texts, so the expected ones can only
// come from the originals kept with the earlier edit proposal.
TEST_F(SuggestionStoreTest, EditThenDeleteGivesDeleteWithPreEditTexts) {
    const Category c = category(2);
    Dictionary w = downloadWord(c, QStringLiteral("میگرن"), 501);
    const Dictionary before = w;
    w = editWord(w, QStringLiteral("میگرن کلاسیک"), QStringLiteral("سردرد با اورا"), originalOf(w));
    w = editWord(w, QStringLiteral("میگرن ۲"), QStringLiteral("شرح ۲"), originalOf(w));
    deleteWord(w);
    const auto kept = suggestions.getAll();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].actionType, del());
    EXPECT_EQ(kept[0].name, before.name);
    EXPECT_EQ(kept[0].description, before.description);
    EXPECT_EQ(kept[0].dictionaryId, 501);
}

// With no edit proposal to take originals from, the delete keeps the texts of the deleted word
// itself.
TEST_F(SuggestionStoreTest, DeleteServiceWordWithoutEarlierProposals) {
    const Category c = category(2);
    const Dictionary w = downloadWord(c, QStringLiteral("کم‌خونی"), 502);
    deleteWord(w);
    const auto kept = suggestions.getAll();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].actionType, del());
    EXPECT_EQ(kept[0].name, w.name);
    EXPECT_EQ(kept[0].description, w.description);
}

// Each box numbers its words from 1, so a proposal is identified by category and number together.
// The delete is also given the word as it was before the edit, so its name no longer matches the
// proposal's.
TEST_F(SuggestionStoreTest, SameLocalNumberInTwoCategoriesNeverMix) {
    const Category a = category(1);
    const Category b = category(2);
    const Dictionary wa = addWord(a, QStringLiteral("تب"));
    const Dictionary wb = addWord(b, QStringLiteral("لرز"));
    ASSERT_EQ(wa.databaseId, 1);
    ASSERT_EQ(wb.databaseId, 1);
    editWord(wa, QStringLiteral("تب بالا"), QStringLiteral("دمای زیاد"), originalOf(wa));
    deleteWord(wa);
    const auto kept = suggestions.getAll();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].name, QStringLiteral("لرز"));
    EXPECT_EQ(kept[0].category->id, 2);
}

// Three proposals are kept, two of them in the first category; dropping that category leaves one.
TEST_F(SuggestionStoreTest, RedownloadDropsOnlyThatCategory) {
    const Category a = category(1);
    const Category b = category(2);
    addWord(a, QStringLiteral("الف"));
    addWord(a, QStringLiteral("ب"));
    addWord(b, QStringLiteral("پ"));
    suggestions.deleteCategory(a);
    const auto kept = suggestions.getAll();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].name, QStringLiteral("پ"));
}

TEST_F(SuggestionStoreTest, LookupsFailWhenNothingQualifies) {
    DictionarySuggestion probe(edit(), QStringLiteral("x"), QString(), category(1));
    // With a number set, the probe could match, so the lookups fail because no proposal is stored
    // and not because the probe is incomplete.
    probe.dictionaryDatabaseId = 1;
    EXPECT_FALSE(suggestions.isAddedBefore(probe));
    EXPECT_FALSE(suggestions.isUpdatedBefore(probe));
    EXPECT_THROW(suggestions.getAddedDictionary(probe), StoreError);
    EXPECT_THROW(suggestions.getUpdatedDictionary(probe), StoreError);
}

}  // namespace
