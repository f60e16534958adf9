#pragma once

#include <QWidget>
#include <functional>

#include "model/inbox_message.h"

class CustomContainer;
class NetworkImageCache;

// One inbox message as a card: the picture standing half above the card's top
// edge, then the title and two lines of the message, right-aligned. The card is
// as wide as the item and kCardHeight high. A tap anywhere runs the tap action.
class InboxListItemWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kCardHeight = 200;
    static constexpr int kPictureHeight = 120;

    InboxListItemWidget(const InboxMessage& message, NetworkImageCache& images,
                        std::function<void()> onTap, QWidget* parent = nullptr);

    CustomContainer* card() const { return card_; }
    QWidget* picture() const { return picture_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::function<void()> onTap_;
    CustomContainer* card_;
    QWidget* picture_;
};
