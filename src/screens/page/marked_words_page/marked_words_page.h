#pragma once

#include "page/common/word_list_page_base.h"

class MarkedWordsCubit;
class QLabel;
class QPushButton;
class WordMarkDatabase;

// The words the user came back to, in the word-list style: the recent words ("کلمات اخیر",
// newest first, with "پاک کردن همه") or the words marked with the star
// ("نشان‌شده‌ها", which sort in alphabet order as well). A row's menu and the Delete
// key take a word off the list.
class MarkedWordsPage : public WordListPageBase {
    Q_OBJECT
  public:
    enum class Kind { recent, marked };
    static inline const QString kRecentTitle = QStringLiteral("کلمات اخیر");
    static inline const QString kMarkedTitle = QStringLiteral("نشان‌شده‌ها");

    explicit MarkedWordsPage(Kind kind, QWidget* parent = nullptr);

    MarkedWordsCubit& cubit() const { return *cubit_; }
    QLabel* title() const { return title_; }
    // "پاک کردن همه" (the recent words only).
    QPushButton* clearButton() const { return clear_; }

  private:
    void onStateChanged();
    void rebuild();
    void listen();
    void askToClear();

    MarkedWordsCubit* cubit_;
    QLabel* title_;
    QLabel* empty_;
    QPushButton* clear_ = nullptr;
};
