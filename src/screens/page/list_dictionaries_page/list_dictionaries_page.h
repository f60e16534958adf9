#pragma once

#include "model/category.h"
#include "page/common/word_list_page_base.h"

class AddWordButton;
class ListDictionariesCubit;
class TipsUtils;

// The words of one category: filter as you type, sort, open a word in the
// edit screen, add a word with the add screen.
class ListDictionariesPage : public WordListPageBase {
    Q_OBJECT
  public:
    explicit ListDictionariesPage(Category category, QWidget* parent = nullptr);

    ListDictionariesCubit& cubit() const { return *cubit_; }
    AddWordButton* addButton() const { return addButton_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onStateChanged();
    void rebuild();
    void listen();
    QCoro::Task<void> openAddPage();
    void showGuide();

    ListDictionariesCubit* cubit_;
    AddWordButton* addButton_;
    TipsUtils& tips_;
    bool firstLoadDone_ = false;
};
