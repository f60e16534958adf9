#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QLabel;
class QWidget;

// Reloading a scrolling list on the desktop: F5 or Ctrl+R anywhere on the
// list's screen asks for a refresh, and so does a touch drag pulling the
// content down past a threshold while the list stands at its top. The mouse
// wheel only scrolls: at the top of a list it never reloads. A small
// "refreshing" mark shows at the top until finished() is called.
class PullToRefresh : public QObject {
    Q_OBJECT
  public:
    static constexpr int kThreshold = 80;

    // `screen` is where the keys work: the list's page (the keys act while the
    // keyboard focus is anywhere on it); the list itself when null.
    explicit PullToRefresh(QAbstractScrollArea* area, QWidget* screen = nullptr);

    // The owner's reload has ended: the mark goes.
    void finished();
    bool isRefreshing() const { return refreshing_; }
    // Asks for a refresh as a completed pull would (F5 and Ctrl+R do this).
    void trigger();

  Q_SIGNALS:
    void refreshRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool atTop() const;
    void placeMark();

    QPointer<QAbstractScrollArea> area_;
    QLabel* mark_;
    int pressY_ = -1;
    bool refreshing_ = false;
};
