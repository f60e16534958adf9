#pragma once

#include <QFont>
#include <QWidget>

// One line of text painted with the theme's dark-to-normal primary gradient,
// centred, shrunk to fit its width. It reports taps when it is tappable; then
// Tab reaches it too, and Enter or Space is a tap.
class GradientText : public QWidget {
    Q_OBJECT
  public:
    GradientText(const QString& text, const QFont& font, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setTappable(bool tappable);

    QSize sizeHint() const override;

  Q_SIGNALS:
    void tapped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString text_;
    QFont font_;
    bool tappable_ = false;
};
