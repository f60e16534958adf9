#pragma once

#include "widget/gradient_page.h"

class AppBarSearch;
class ListArticlesCubit;
class LoadingView;
class NetworkImageCache;
class PullToRefresh;
class QScrollArea;
class QStackedLayout;

// The scientific articles: a search bar with the sort menu over one card per
// article; pulling the list down loads it again.
class ListArticlesPage : public GradientPage {
    Q_OBJECT
  public:
    explicit ListArticlesPage(QWidget* parent = nullptr);

    ListArticlesCubit& cubit() const { return *cubit_; }
    AppBarSearch* appBar() const { return appBar_; }
    QScrollArea* list() const { return scroll_; }
    PullToRefresh* pullToRefresh() const { return pull_; }
    bool isShowingList() const;

  private:
    void onStateChanged();
    void rebuild();
    void listen();
    // No browser took the article's address: says so and offers to copy it.
    void offerToCopy(const QString& address);

    ListArticlesCubit* cubit_;
    NetworkImageCache& images_;
    AppBarSearch* appBar_;
    QStackedLayout* stack_;
    LoadingView* loading_;
    QScrollArea* scroll_;
    PullToRefresh* pull_;
};
