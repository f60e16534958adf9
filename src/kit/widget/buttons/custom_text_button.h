#pragma once

#include <QWidget>

// A small 65 × 40 text button: gradient label on a clear background, and
// white label on the gradient while it is held down. Tab reaches it; Enter
// and Space act as a tap.
class CustomTextButton : public QWidget {
    Q_OBJECT
  public:
    explicit CustomTextButton(const QString& label, QWidget* parent = nullptr);

    QString label() const { return label_; }
    bool isPressed() const { return pressed_; }

  Q_SIGNALS:
    void tapped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString label_;
    bool pressed_ = false;
};
