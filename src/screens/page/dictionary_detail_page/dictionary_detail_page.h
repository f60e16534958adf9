#pragma once

#include "model/dictionary.h"
#include "widget/gradient_page.h"

class DictionaryDetailCubit;
class WordDetailBody;

// One word, read-only, with the comments the service holds for it. Used for
// words built from suggestions, which have no store behind them. Back is
// never refused; the screen returns nothing.
class DictionaryDetailPage : public GradientPage {
    Q_OBJECT
  public:
    explicit DictionaryDetailPage(Dictionary word, QWidget* parent = nullptr);

    WordDetailBody* body() const { return body_; }
    DictionaryDetailCubit* cubit() const { return cubit_; }

  private:
    void rebuild();
    void listen();

    DictionaryDetailCubit* cubit_;
    WordDetailBody* body_;
};
