#pragma once

#include "app/page.h"
#include "model/category.h"

class SubCategoriesCubit;

// "زیردسته بندی ها": the stored children of one category as tiles.
class SubCategoriesPage : public Page {
    Q_OBJECT
  public:
    explicit SubCategoriesPage(Category category, QWidget* parent = nullptr);
    ~SubCategoriesPage() override;

    SubCategoriesCubit* cubit() const { return cubit_; }
    const Category& category() const { return category_; }

  private:
    Category category_;
    SubCategoriesCubit* cubit_ = nullptr;
};
