#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "widget/video_target_guide/tour_target.h"

class QPushButton;

// The guided-tour overlay: the window strongly dimmed around a highlighted
// control, a sentence about it, and "رد کردن همه" at the bottom right. A tap
// anywhere moves to the next target; targets not on screen are passed over.
// Finishing and skipping both close the overlay and run the end action once.
class TourOverlay : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kSkipText = QStringLiteral("رد کردن همه");

    TourOverlay(QWidget* window, std::vector<TourTarget> targets, std::function<void()> onEnd);

    // Shows the first target that is on screen (or ends at once if none is).
    void start();
    void next();
    void skip();

    int currentIndex() const { return index_; }
    const TourTarget* currentTarget() const;
    QPushButton* skipButton() const { return skip_; }
    // The highlighted area, in the overlay's coordinates.
    QRectF highlight() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void advanceTo(int from);
    void finish();
    QRectF textArea(const QRectF& hole) const;

    std::vector<TourTarget> targets_;
    std::function<void()> onEnd_;
    int index_ = -1;
    bool ended_ = false;
    QPushButton* skip_;
};
