#pragma once

#include <QCoroTask>

#include "model/dictionary.h"
#include "page/list_dictionaries_page/displayed_words.h"
#include "widget/gradient_page.h"

class AppBarSearch;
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

    // The state holder's operations the bar and the list call.
    virtual void searchTextChanged(const QString& text) = 0;
    virtual void ascendingTapped() = 0;
    virtual void descendingTapped() = 0;
    virtual void wordTapped(const Dictionary& word) = 0;
    virtual void refreshRequested() = 0;
    virtual void wordEdited(const Dictionary& word) = 0;
    virtual void wordRemoved(const Dictionary& word) = 0;
    // The words shown now (the list's taps are resolved against them).
    virtual const DisplayedWords& shownWords() const = 0;

    // Shows the loading view or `words`; the search field shows `searchText`.
    void showBody(bool loading, const DisplayedWords& words, const QString& searchText);
    // Opens the edit screen for `word` and applies what it reports.
    QCoro::Task<void> openEditPage(Dictionary word);
    // No field keeps the keyboard focus (after another screen closes).
    void takeFocusAway();
    // A pushed screen is open: taps that would open another are not acted on.
    bool isAwayOnAnotherScreen() const { return away_; }
    void setAwayOnAnotherScreen(bool away) { away_ = away; }

  private:
    AppBarSearch* appBar_;
    WordsListBody* body_;
    bool away_ = false;
};
