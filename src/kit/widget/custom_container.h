#pragma once

#include <QWidget>

// A white card with one strongly rounded corner (top-left), three slightly
// rounded ones and a soft shadow. Content is clipped to the card.
class CustomContainer : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kBigRadius = 40;
    static constexpr int kSmallRadius = 8;
    static constexpr int kShadow = 8;

    // content is laid inside the card; the container takes ownership.
    explicit CustomContainer(QWidget* content, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRectF card() const;
    QWidget* content_;
};
