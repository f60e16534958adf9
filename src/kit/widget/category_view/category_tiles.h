#pragma once

#include <QWidget>
#include <vector>

#include "model/category.h"

class CategoryView;

// Category tiles centred in rows that wrap, in list order, right to left.
// Each tile is as wide as CategoryView::tileWidth gives for the window.
class CategoryTiles : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSpacing = 12;

    explicit CategoryTiles(QWidget* parent = nullptr);

    void setCategories(const std::vector<Category>& categories);
    const std::vector<CategoryView*>& tiles() const { return tiles_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  Q_SIGNALS:
    void categoryTapped(const Category& category);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    int tileWidthNow() const;
    // Lays the tiles out for the given width; answers the height they need.
    int arrange(int width, bool move) const;

    std::vector<CategoryView*> tiles_;
};
