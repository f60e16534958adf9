#pragma once

#include <QCoroTask>
#include <QPointer>

#include "widget/gradient_page.h"

class InboxListCubit;
class NetworkImageCache;
class PullToRefresh;
class QScrollArea;
class QVBoxLayout;

// The inbox: one card per message from the service; a tap opens the message.
class InboxListPage : public GradientPage {
    Q_OBJECT
  public:
    explicit InboxListPage(QWidget* parent = nullptr);

    QScrollArea* list() const { return scroll_; }
    PullToRefresh* pullToRefresh() const { return pull_; }

  private:
    void onStateChanged();
    void rebuild();
    void listen();
    QCoro::Task<void> openSelectedMessage();

    InboxListCubit& cubit_;
    NetworkImageCache& images_;
    QScrollArea* scroll_;
    QWidget* column_;
    PullToRefresh* pull_;
};
