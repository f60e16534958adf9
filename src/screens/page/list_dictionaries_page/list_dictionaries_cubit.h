#pragma once

#include <QCoroTask>
#include <chrono>

#include "model/category.h"
#include "page/common/word_list_cubit.h"
#include "page/list_dictionaries_page/list_dictionaries_state.h"

// The word list of one category: its words as stored, filtered, sorted and
// kept in step with the edit and add screens. Only local data.
class ListDictionariesCubit : public WordListCubit<ListDictionariesStatus> {
  public:
    static constexpr std::chrono::milliseconds kLoadWait{400};
    static constexpr std::chrono::milliseconds kRefreshWait{500};

    explicit ListDictionariesCubit(QObject* parent = nullptr);

    // Remembers the category, shows the loading view for a moment, then every
    // word of the category in alphabet order (none when its store cannot be
    // read).
    QCoro::Task<void> init(const Category& category);
    // Pull-to-refresh: empties the search text and reads the words again.
    QCoro::Task<void> onRefresh() override;
    // The add button's pulse has played: the add screen is to open.
    void buttonAddOnPress();

    const Category& category() const { return category_; }

  private:
    QCoro::Task<void> loadWords();
    // Runs on a worker thread.
    static QList<Dictionary> readWords(const Category& category);

    Category category_;
};
