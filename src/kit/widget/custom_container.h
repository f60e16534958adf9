#pragma once

#include <QMargins>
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

    // The room the shadow takes round the card: a container is this much larger
    // than the card it shows.
    static QMargins shadowMargins();
    // The white card, in the container's coordinates.
    QRectF card() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* content_;
};
