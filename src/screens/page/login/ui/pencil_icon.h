#pragma once

#include <QWidget>

// The small decorative pencil beside the number in the code dialog (20 × 20).
class PencilIcon : public QWidget {
    Q_OBJECT
  public:
    explicit PencilIcon(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
