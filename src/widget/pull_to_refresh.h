#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QLabel;

// Pull-to-refresh for a scrolling list on the desktop: at the top of the list,
// dragging the content down with the mouse, or scrolling up further with the
// wheel or touchpad, past a threshold asks for a refresh; so does F5. A small
// "refreshing" mark shows at the top until finished() is called.
class PullToRefresh : public QObject {
    Q_OBJECT
  public:
    static constexpr int kThreshold = 80;

    explicit PullToRefresh(QAbstractScrollArea* area);

    // The owner's reload has ended: the mark goes.
    void finished();
    bool isRefreshing() const { return refreshing_; }
    // Asks for a refresh as a completed pull would (the F5 key does this).
    void trigger();

  Q_SIGNALS:
    void refreshRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool atTop() const;
    void pulled(int distance);
    void placeMark();

    QPointer<QAbstractScrollArea> area_;
    QLabel* mark_;
    int pull_ = 0;
    int pressY_ = -1;
    bool refreshing_ = false;
};
