/*
 * Builds an inbox card by laying two child widgets over each other: a white container with the
 * title and body, and a picture whose lower half covers the container's top. The constructor fixes
 * the height and creates the children, while resizeEvent() places both, since their widths are
 * known only then. Mouse release, the activation keys and the accessible press all lead to onTap_,
 * which is called unchecked, so the caller must pass a real function.
 */
#include "widget/list_item/inbox_list_item_widget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "shell/accessible.h"
#include "shell/theme.h"
#include "widget/custom_container.h"
#include "widget/elided_label.h"
#include "widget/focus_mark.h"
#include "widget/network_image_view.h"

InboxListItemWidget::InboxListItemWidget(const InboxMessage& message, NetworkImageCache& images,
                                         std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    Accessible::describe(this, QAccessible::Button, [this]() { onTap_(); });
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(message.title.value_or(QString()));
    // 60 for the picture's upper half, 200 for the card, then room for the shadow below, which the
    // item would otherwise cut off.
    setFixedHeight(kPictureHeight / 2 + kCardHeight + CustomContainer::shadowMargins().bottom());

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The picture's lower half covers the top of the card.
    column->setContentsMargins(20, kPictureHeight / 2 + 8, 20, 12);
    column->setSpacing(4);
    auto* title = new QLabel(message.title.value_or(QString()));
    title->setObjectName(QStringLiteral("inboxTitle"));
    title->setFont(Theme::font(Theme::kIranSans, 20, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Theme::kText).name()));
    title->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    auto* body = new ElidedLabel(message.message.value_or(QString()), 2);
    body->setObjectName(QStringLiteral("inboxBody"));
    body->setFont(Theme::font(Theme::kIranSans, 18));
    column->addWidget(title);
    column->addWidget(body);
    column->addStretch();
    card_ = new CustomContainer(content, this);

    auto* picture = new NetworkImageView(images, this);
    picture->setRadius(12);
    if (message.photo && !message.photo->isEmpty()) {
        picture->setAddress(*message.photo);
    }
    picture_ = picture;
    FocusMark::attach(this, FocusMark::onLight(), FocusMark::Shape::Rounded, 12, card_);
}

void InboxListItemWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The white card takes the whole width and kCardHeight; its shadow goes past the
    // sides, where the list ends anyway.
    const QMargins shadow = CustomContainer::shadowMargins();
    // Adding the margins grows the rectangle outwards, so the white part itself stays at y 60 and
    // 200 high.
    card_->setGeometry(QRect(0, kPictureHeight / 2, width(), kCardHeight) + shadow);
    // The width follows the window, not the item: in a window 400 wide an item of 360 gets a
    // picture of 240, starting at x 60.
    const int pictureWidth = static_cast<int>(window()->width() * 0.6);
    picture_->setGeometry((width() - pictureWidth) / 2, 0, pictureWidth, kPictureHeight);
    picture_->raise();
}

void InboxListItemWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // sliding off the item before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onTap_();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void InboxListItemWidget::keyPressEvent(QKeyEvent* event) {
    if (FocusMark::isActivationKey(event)) {
        onTap_();
        return;
    }
    QWidget::keyPressEvent(event);
}
