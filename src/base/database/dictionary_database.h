#pragma once

#include "database/abstract/base_database.h"
#include "model/category.h"
#include "model/dictionary.h"

class CategoryDatabase;

// The words of one category, in the box named by the category's id.
class DictionaryDatabase : public BaseDatabase<Dictionary> {
  public:
    explicit DictionaryDatabase(qint64 categoryId);
    explicit DictionaryDatabase(const Category& category);

    // Replaces the stored word with the same id, or stores a new one (a word
    // without an id is always new).
    Dictionary add(const Dictionary& word);

    // Every word, in alphabet order. Once the box is open, a failure reading
    // or sorting gives an empty list (a failure to open is thrown).
    QList<Dictionary> getAll() const;
    // The words whose category has the given category's id, in alphabet order;
    // failures as getAll().
    QList<Dictionary> getFromCategory(const Category& category) const;
    // Whether a word of the category has exactly this name.
    bool checkWordExist(const QString& name, const Category& category) const;

    // The words of every stored category, category by category in the
    // category store's order, each category's words in alphabet order.
    static QList<Dictionary> getAllDictionaries(const CategoryDatabase& categories);

    static QString boxNameFor(qint64 categoryId) { return QString::number(categoryId); }

  private:
    // The words of the box that `keep` accepts, in the order SortUtils::sort gives them; each
    // word's sort key is made once and kept beside it in the box.
    template <class Keep>
    QList<Dictionary> sortedWords(const box_store::Box& box, Keep keep) const;
};
