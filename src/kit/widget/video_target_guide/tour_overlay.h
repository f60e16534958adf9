#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "widget/video_target_guide/tour_target.h"

class QPushButton;

// The guided-tour overlay: the window strongly dimmed around a highlighted
// control, a sentence about it, and "رد کردن همه" at the bottom right (in
// another corner when the highlight or the sentence is there). A tap
// anywhere moves to the next target; targets not on screen are passed over.
//
// It holds the keyboard while it shows: Enter, Space and the Left arrow (the
// forward direction, right to left) move to the next target, Escape skips
// them all, and Tab goes between the overlay and its skip button. Nothing
// reaches the page under it.
//
// The end action runs once, with how the tour ended: only `finished` and
// `skipped` mean that the user had the tour in front of them.
class TourOverlay : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kSkipText = QStringLiteral("رد کردن همه");

    enum class Outcome {
        finished,   // the last target was passed
        skipped,    // "رد کردن همه" or Escape
        notShown,   // nothing of the tour was on screen: it never showed
        abandoned,  // its screen went away or was covered while it showed
    };
    using EndAction = std::function<void(Outcome)>;

    // `screen` is the control whose screen the tour explains: the tour shows
    // only while that screen is in front.
    TourOverlay(QWidget* screen, std::vector<TourTarget> targets, EndAction onEnd);
    ~TourOverlay() override;

    // Shows the first target that is on screen, or ends at once (notShown)
    // when the screen is not in front or none of its targets is on screen.
    void start();
    void next();
    void skip();

    bool hasEnded() const { return ended_; }
    int currentIndex() const { return index_; }
    const TourTarget* currentTarget() const;
    QPushButton* skipButton() const { return skip_; }
    // The highlighted area, in the overlay's coordinates: inside the window, and
    // round (a circle) or a rounded box. A circle wanted near the window's edge
    // shrinks to stay whole, or becomes a box when the control would not fit it.
    QRectF highlight() const;
    bool highlightIsRound() const;
    // Where the sentence about the current target is written.
    QRectF textArea() const { return textArea(highlight()); }

    // Whether `screen` is the page in front: visible, in a visible window,
    // and not covered by another page.
    static bool isInFront(const QWidget* screen);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Hole {
        QRectF area;
        bool round = false;
    };
    Hole hole() const;
    // "رد کردن همه" at the bottom right, or in another corner when the highlight
    // or its sentence would be under it there.
    void placeSkip();
    void advanceTo(int from);
    void finish(Outcome outcome);
    void place();
    void keepFocus(QWidget* now);
    QRectF textArea(const QRectF& hole) const;

    QPointer<QWidget> screen_;
    QPointer<QWidget> focusBefore_;
    std::vector<TourTarget> targets_;
    EndAction onEnd_;
    int index_ = -1;
    bool ended_ = false;
    bool shown_ = false;
    QPushButton* skip_;
};
