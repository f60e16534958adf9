#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <vector>

class QGraphicsEffect;
class QPropertyAnimation;
class QWidget;

// A route for one page: the page fades in over 300 ms when the route is
// pushed and fades out when it is popped. The route owns its page and carries
// the result the page hands back to whoever opened it.
class FadeTransitionRoute : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDurationMs = 300;

    explicit FadeTransitionRoute(QWidget* page);
    ~FadeTransitionRoute() override;

    QWidget* page() const { return page_; }

    // Fades the page in (opacity 0 → 1) or out (1 → 0), then calls done.
    void fadeIn(std::function<void()> done);
    void fadeOut(std::function<void()> done);
    // Jumps a running fade to its end (its done callback runs now).
    void finishFade();
    bool isFading() const;

    // Hands the result back (once; later calls are ignored). The opener hears
    // of it from the event loop, after the navigation that completed it.
    void complete(const QVariant& result);

  Q_SIGNALS:
    void completed(const QVariant& result);

  private:
    void fade(qreal from, qreal to, std::function<void()> done);

    QPointer<QWidget> page_;
    QPointer<QPropertyAnimation> animation_;
    // The page's own effects, turned off while it fades.
    std::vector<QPointer<QGraphicsEffect>> restingEffects_;
    bool completed_ = false;
    bool announced_ = false;
    QVariant result_;

    void announce();
};
