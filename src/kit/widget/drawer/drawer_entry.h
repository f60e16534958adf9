#pragma once

#include <QWidget>

class QLabel;

// One row of the drawer: a 40 × 40 picture at the leading edge, the label,
// and at the trailing edge an optional red number. A tap runs the row's action.
class DrawerEntry : public QWidget {
    Q_OBJECT
  public:
    DrawerEntry(const QString& picture, const QString& label, QWidget* parent = nullptr);

    QString label() const;
    // The number at the trailing edge; empty hides it.
    void setBadge(const QString& text);
    QLabel* badge() const { return badge_; }

  Q_SIGNALS:
    void tapped();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QLabel* label_;
    QLabel* badge_;
    bool hovered_ = false;
};
