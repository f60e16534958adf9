#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

// One floating notice bar, laid over the window's content.
class ToastWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kShowMs = 2000;
    static constexpr int kTextHeight = 40;
    static constexpr int kBottomFromTop = 200;  // the bar ends 200 below the top
    static constexpr int kSideMargin = 16;
    static constexpr int kSwipeDistance = 60;
    static constexpr QRgb kSuccess = 0xFF2E9E5B;
    static constexpr QRgb kWarning = 0xFFE0403A;

    ToastWidget(QWidget* window, const QString& text, QColor background);

    QString text() const { return text_; }
    QColor background() const { return background_; }
    // The text's pixel size after scaling it down to fit the bar.
    int fittedPixelSize() const { return pixelSize_; }

    void dismiss();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    QString text_;
    QColor background_;
    int pixelSize_ = 14;
    QPoint pressAt_;
    int dragX_ = 0;
    bool pressed_ = false;
};
