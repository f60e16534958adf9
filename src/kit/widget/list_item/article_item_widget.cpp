/*
 * Builds an article card and draws its title on one line, shrunk when it is too long. The
 * constructor puts the picture beside a column holding the title and the download button, then
 * wraps the row in a container that fills the widget. On each resize the card caps the title's
 * width from the window's width. The label works out its scale from that width whenever it paints,
 * so no scale is stored that could go stale.
 */
#include "widget/list_item/article_item_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/theme.h"
#include "utils/r.h"
#include "widget/buttons/custom_text_button.h"
#include "widget/custom_container.h"
#include "widget/network_image_view.h"

FitWidthLabel::FitWidthLabel(const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent), text_(text), color_(QColor::fromRgba(Theme::kText)) {
    setFont(font);
    // Ignored lets the layout make the label narrower than its text; the size hint would otherwise
    // claim the full text width and scale() would have less reason to shrink it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(QFontMetrics(font).height() + 4);
    setAccessibleName(text);
}

void FitWidthLabel::setColor(QColor color) {
    color_ = color;
    update();
}

qreal FitWidthLabel::naturalWidth() const {
    return QFontMetricsF(font()).horizontalAdvance(text_);
}

qreal FitWidthLabel::scale() const {
    const qreal natural = naturalWidth();
    // Empty text has no width and returns here, which also keeps the division below from dividing
    // by zero. Text 300 wide in a label 200 wide gives 200 / 300, about 0.67.
    if (natural <= 0 || natural <= width()) {
        return 1.0;
    }
    return width() / natural;
}

QSize FitWidthLabel::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(naturalWidth())), height());
}

QSize FitWidthLabel::minimumSizeHint() const {
    return QSize(0, height());
}

void FitWidthLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color_);
    p.setFont(font());
    const qreal factor = scale();
    const qreal natural = naturalWidth();
    // Drawn at full size in a box as wide as the text, then the whole box is
    // scaled about the label's start edge and its vertical middle.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const qreal anchorX = rightToLeft ? width() : 0;
    p.translate(anchorX, height() / 2.0);
    p.scale(factor, factor);
    // When shrunk, width() / factor is the natural width again: 200 / 0.67 is 300. When the text
    // fits, the factor is 1 and the box is the whole label.
    const qreal boxWidth = std::max<qreal>(natural, width() / factor);
    const QRectF box(rightToLeft ? -boxWidth : 0, -height() / 2.0, boxWidth, height());
    p.drawText(box,
               Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignAbsolute | Qt::TextSingleLine,
               text_);
}

ArticleItemWidget::ArticleItemWidget(const Article& article, NetworkImageCache& images,
                                     std::function<void()> onDownload, QWidget* parent)
    : QWidget(parent) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(14);

    picture_ = new NetworkImageView(images, content);
    picture_->setFixedSize(kPictureSize, kPictureSize);
    picture_->setFit(NetworkImageView::Fit::Cover);
    picture_->setRadius(12);
    picture_->setAddress(article.photo.value_or(QString()));
    row->addWidget(picture_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    title_ = new FitWidthLabel(article.title.value_or(QString()),
                               Theme::font(Theme::kIranSans, 16, QFont::Bold), content);
    title_->setObjectName(QStringLiteral("articleTitle"));
    // This stretch and the one after the button share the spare height, which keeps the pair
    // centred beside the picture.
    column->addStretch();
    column->addWidget(title_);
    download_ = new CustomTextButton(R::strings().ui.downloadLink, content);
    // Room for the whole label at the button's type size.
    download_->setFixedSize(100, 40);
    download_->setObjectName(QStringLiteral("articleDownload"));
    // The action is moved into the connection and runs without a check, so callers must pass a
    // callable: an empty std::function throws when called.
    connect(download_, &CustomTextButton::tapped, this,
            [action = std::move(onDownload)]() { action(); });
    column->addWidget(download_, 0, Qt::AlignLeading);
    column->addStretch();
    row->addLayout(column, 1);

    auto* card = new CustomContainer(content, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    setAccessibleName(title_->text());
}

void ArticleItemWidget::resizeEvent(QResizeEvent* event) {
    // A window 400 wide leaves the title at most 210; one narrower than 190 gives 0 instead of a
    // negative maximum.
    QWidget::resizeEvent(event);
    // The title gets the window's width less what stands beside it.
    title_->setMaximumWidth(std::max(0, window()->width() - kBesideTitle));
}
