#pragma once

#include "core/cubit.h"
#include "page/sub_categories_page/sub_categories_state.h"

class CategoryDatabase;

// The sub-category screen's state holder: the stored children of one
// category, and where a tapped child leads.
class SubCategoriesCubit : public Cubit<SubCategoriesState> {
    Q_OBJECT
  public:
    explicit SubCategoriesCubit(CategoryDatabase& categories, QObject* parent = nullptr);
    // With the registry's category store.
    explicit SubCategoriesCubit(QObject* parent);

    // Reads the stored children of the category (store order) and shows them.
    // A store that cannot be read shows no children.
    void onInitState(const Category& category);
    void onCategoryTap(const Category& category);

  private:
    CategoryDatabase& categoryDatabase_;
};
