#pragma once

#include <QCoroTask>
#include <chrono>

#include "page/common/word_list_cubit.h"
#include "page/search_dictionaries_page/search_dictionaries_state.h"

// The search over every downloaded word: the words of all categories, store
// after store, filtered, sorted and kept in step with the edit screen. After the
// words found by name come, under their titles, the words whose names are close
// to the query when none is found by name ("کلمات مشابه"), and the other words
// whose description matches it ("در توضیحات").
class CategoryDatabase;

class SearchDictionariesCubit : public WordListCubit<SearchDictionariesStatus> {
  public:
    static constexpr std::chrono::milliseconds kLoadWait{400};
    static constexpr std::chrono::milliseconds kRefreshWait{500};
    static inline const QString kSimilarTitle = QStringLiteral("کلمات مشابه");
    static inline const QString kDescriptionsTitle = QStringLiteral("در توضیحات");

    explicit SearchDictionariesCubit(CategoryDatabase& categories, QObject* parent = nullptr);
    // With the registry's category store.
    explicit SearchDictionariesCubit(QObject* parent);

    // Shows the loading view for a moment, then every stored word: category
    // by category in the category store's order, each category's words in
    // alphabet order. A word store that cannot be read adds no words.
    QCoro::Task<void> init();
    // Pull-to-refresh: empties the search text and loads again.
    QCoro::Task<void> onRefresh() override;

  protected:
    void beforeFullListChanges() override;
    QList<std::pair<QString, QList<qsizetype>>> sectionsFor(
        const QString& text, const QList<qsizetype>& names) const override;

  private:
    QList<qint64> readCategoryIds() const;
    // Runs on a worker thread: touches only the word boxes, through their own stores.
    static std::shared_ptr<LoadedWords> readWordsOf(const QList<qint64>& categoryIds);

    CategoryDatabase& categories_;
};
