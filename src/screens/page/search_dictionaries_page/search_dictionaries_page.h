#pragma once

#include "page/common/word_list_page_base.h"

class SearchDictionariesCubit;

// Every downloaded word at once: filter as you type, sort, open a word in the
// edit screen. It opens with the typing cursor in its search field.
class SearchDictionariesPage : public WordListPageBase {
    Q_OBJECT
  public:
    explicit SearchDictionariesPage(QWidget* parent = nullptr);
    ~SearchDictionariesPage() override;

    SearchDictionariesCubit& cubit() const { return *cubit_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void onStateChanged();
    void rebuild();
    void listen();

    SearchDictionariesCubit* cubit_;
    bool shownOnce_ = false;
};
