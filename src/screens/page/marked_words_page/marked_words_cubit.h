#pragma once

#include <QCoroTask>
#include <vector>

#include "model/word_mark.h"
#include "page/common/word_list_cubit.h"
#include "page/marked_words_page/marked_words_state.h"

class WordMarkDatabase;

// A list of marked words (the recent words or the words marked with the star), the newest
// first: each word as its category holds it now, or with its texts as last seen and the note
// "حذف شده" when it is no longer there. Filter, sort, open, take one off, clear.
class MarkedWordsCubit : public WordListCubit<MarkedWordsStatus> {
  public:
    static inline const QString kGoneNote = QStringLiteral("حذف شده");

    explicit MarkedWordsCubit(WordMarkDatabase& store, QObject* parent = nullptr);

    // Reads the marks and their words on a worker thread and shows them.
    QCoro::Task<void> init();
    // Pull-to-refresh: empties the search text and reads again.
    QCoro::Task<void> onRefresh() override;

    // A word no longer in its category has no screen to open: the tap says so instead.
    void onDictionaryItemTap(const Dictionary& word) override;
    // The edit screen changed or deleted the word: read again (a deleted word stays, gone).
    void onPopItemEdited(const Dictionary& word) override;
    void onPopItemRemoved(const Dictionary& word) override;

    // Takes the mark of the word shown in `row` off the list (and the store).
    QCoro::Task<void> removeShown(int row);
    // Takes every mark off.
    QCoro::Task<void> clearAll();

    // "حذف شده" for a word of the full list that is no longer in its category.
    QString noteAt(qsizetype position) const;
    bool isGoneAt(qsizetype position) const;
    const QString& failure() const { return failure_; }

  private:
    QCoro::Task<void> load();
    QCoro::Task<void> change(std::function<void(WordMarkDatabase&)> step);
    void fail(const QString& message);
    qsizetype positionOf(const Dictionary& word) const;

    WordMarkDatabase& store_;
    QList<WordMark> marks_;   // by full-list position
    std::vector<bool> gone_;  // by full-list position
    QString failure_;
    LoadCounter markLoads_;
};
