/*
 * Builds one tile per category and places the tiles in centred, wrapping rows. arrange() does all
 * the row arithmetic, both to answer a height for the layout and to move the tiles, so the two
 * cannot disagree. It runs again on a new list, a resize, a change of parent and a show.
 */
#include "widget/category_view/category_tiles.h"

#include <QEvent>
#include <algorithm>

#include "widget/category_view/category_view.h"

CategoryTiles::CategoryTiles(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CategoryTiles::setCategories(const std::vector<Category>& categories) {
    for (CategoryView* tile : tiles_) {
        // deleteLater() keeps an old tile alive until the event loop runs again, so the list may
        // be replaced from within a tile's own tap. Hiding takes it off the screen meanwhile.
        tile->deleteLater();
        tile->hide();
    }
    tiles_.clear();
    for (const Category& category : categories) {
        auto* tile = new CategoryView(category, this);
        connect(tile, &CategoryView::tapped, this,
                [this, tile] { Q_EMIT categoryTapped(tile->category()); });
        tiles_.push_back(tile);
        tile->show();
    }
    updateGeometry();
    arrange(width(), true);
}

int CategoryTiles::tileWidthNow() const {
    // The tile width follows the whole window, not this widget, so it can change while the
    // widget's own width stays the same.
    const QWidget* w = window();
    return CategoryView::tileWidth(w ? w->width() : width());
}

int CategoryTiles::arrange(int width, bool move) const {
    if (tiles_.empty()) {
        return 0;
    }
    const int tileWidth = tileWidthNow();
    // The extra spacing makes up for the last tile having no gap after it: width 400 with 150 wide
    // tiles gives 412 / 162 = 2. At least 1 is needed for the loop below to advance.
    const int perRow = std::max(1, (width + kSpacing) / (tileWidth + kSpacing));
    const int rowHeight = CategoryView::kHeight;
    int y = kSpacing;
    for (size_t first = 0; first < tiles_.size(); first += static_cast<size_t>(perRow)) {
        const size_t count = std::min(tiles_.size() - first, static_cast<size_t>(perRow));
        const int rowWidth =
            static_cast<int>(count) * tileWidth + static_cast<int>(count - 1) * kSpacing;
        // Right to left: the first tile of a row stands at its right end.
        int x = (width + rowWidth) / 2 - tileWidth;
        // In that example the row is 312 wide and the tiles land at x 206 and 44. When move is
        // false only the height is counted.
        for (size_t i = 0; i < count && move; ++i) {
            CategoryView* tile = tiles_[first + i];
            tile->setTileWidth(tileWidth);
            tile->setGeometry(x, y, tileWidth, rowHeight);
            x -= tileWidth + kSpacing;
        }
        y += rowHeight + kSpacing;
    }
    return y;
}

int CategoryTiles::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize CategoryTiles::sizeHint() const {
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void CategoryTiles::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

bool CategoryTiles::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::event(event);
}
