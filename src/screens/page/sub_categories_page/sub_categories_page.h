#pragma once

#include "model/category.h"
#include "shell/page.h"

class CategoryTiles;
class BannerCard;
class SubCategoriesCubit;

// "زیردسته بندی ها": the stored children of one category as tiles, under the
// menu's banner; a tapped child opens its own children or its word list.
class SubCategoriesPage : public Page {
    Q_OBJECT
  public:
    explicit SubCategoriesPage(Category category, QWidget* parent = nullptr);
    ~SubCategoriesPage() override;

    SubCategoriesCubit* cubit() const { return cubit_; }
    const Category& category() const { return category_; }
    CategoryTiles* tiles() const { return tiles_; }
    BannerCard* banner() const { return banner_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onStateChanged();
    void rebuild();
    void listen();

    Category category_;
    SubCategoriesCubit* cubit_ = nullptr;
    BannerCard* banner_ = nullptr;
    CategoryTiles* tiles_ = nullptr;
};
