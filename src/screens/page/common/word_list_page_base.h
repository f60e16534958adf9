#pragma once

#include <QCoroTask>

#include "model/dictionary.h"
#include "widget/gradient_page.h"
#include "words/displayed_words.h"

class AppBarSearch;
class WordListActions;
class WordsListBody;
class QVBoxLayout;

// What the two word screens share on screen: the search app bar over the
// list body, Ctrl+F to the search field, opening the edit screen for a word
// and handing its result to the screen's state holder.
class WordListPageBase : public GradientPage {
    Q_OBJECT
  public:
    AppBarSearch* appBar() const { return appBar_; }
    WordsListBody* body() const { return body_; }

  protected:
    explicit WordListPageBase(QWidget* parent = nullptr);
    // The page's state holder, which the bar and the list call from then on
    // (set once, in the page's constructor; it lives as long as the page).
    void bind(WordListActions& actions) { actions_ = &actions; }

    // Shows the loading view or the words shown by the state holder; the
    // search field shows its search text.
    void showBody(bool loading);
    // Opens the edit screen for `word` and applies what it reports.
    QCoro::Task<void> openEditPage(Dictionary word);
    // No field keeps the keyboard focus (after another screen closes): the
    // page itself takes it.
    void takeFocusAway();
    // A pushed screen is open: taps that would open another are not acted on.
    bool isAwayOnAnotherScreen() const { return away_; }
    void setAwayOnAnotherScreen(bool away) { away_ = away; }

  private:
    WordListActions* actions_ = nullptr;
    AppBarSearch* appBar_;
    WordsListBody* body_;
    bool away_ = false;
};
