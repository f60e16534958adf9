#pragma once

#include "page/common/word_list_page_base.h"

class SearchDictionariesCubit;

// Every downloaded word at once: filter as you type, sort, open a word in the
// edit screen.
class SearchDictionariesPage : public WordListPageBase {
    Q_OBJECT
  public:
    explicit SearchDictionariesPage(QWidget* parent = nullptr);

    SearchDictionariesCubit& cubit() const { return *cubit_; }

  private:
    void onStateChanged();
    void rebuild();
    void listen();

    SearchDictionariesCubit* cubit_;
};
