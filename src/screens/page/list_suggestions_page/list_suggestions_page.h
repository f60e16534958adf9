#pragma once

#include <QCoroTask>
#include <QList>

#include "model/dictionary.h"
#include "widget/gradient_page.h"

class AppBarSearch;
class ListSuggestionsCubit;
class PullToRefresh;
class QScrollArea;
class SendAllButton;
class SuggestionItemWidget;
class TipsUtils;

// The user's suggestions: the local ones with "ارسال" and "حذف", then the
// sent ones with their review status, page by page as the list is scrolled
// to its end. Filters by status text, sorts by name, sends all at once.
// The first time, a guided tour over a sample card comes before the list.
class ListSuggestionsPage : public GradientPage {
    Q_OBJECT
  public:
    explicit ListSuggestionsPage(QWidget* parent = nullptr);

    ListSuggestionsCubit& cubit() const { return *cubit_; }
    AppBarSearch* appBar() const { return appBar_; }
    QScrollArea* list() const { return scroll_; }
    PullToRefresh* pullToRefresh() const { return pull_; }
    SendAllButton* sendAllButton() const { return sendAll_; }
    // The cards shown now, in order (the sample card during the tour).
    QList<SuggestionItemWidget*> items() const;
    // The sample card shows instead of the list until the tour ends.
    bool isShowingTour() const { return !showRealList_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onStateChanged();
    void rebuild();
    void listen();
    void showGuide();
    void askSendAll();
    void onScrolled(int position);
    void openWord(const Dictionary& word);

    ListSuggestionsCubit* cubit_;
    AppBarSearch* appBar_;
    QScrollArea* scroll_;
    PullToRefresh* pull_;
    SendAllButton* sendAll_;
    TipsUtils& tips_;
    bool showRealList_ = true;
    bool rebuilding_ = false;
};
