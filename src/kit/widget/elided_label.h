#pragma once

#include <QWidget>

// Text wrapped over at most `maxLines` lines, the last one cut with an
// ellipsis when the text is longer. Right-aligned in a right-to-left window.
class ElidedLabel : public QWidget {
    Q_OBJECT
  public:
    ElidedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setColor(QColor color);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString text_;
    int maxLines_;
    QColor color_;
};
