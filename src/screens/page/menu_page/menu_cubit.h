#pragma once

#include "core/cubit.h"
#include "page/menu_page/menu_state.h"

class CategoryDatabase;
class InboxListCubit;

// The menu's state: the stored top-level categories and the tile last tapped.
class MenuCubit : public Cubit<MenuState> {
    Q_OBJECT
  public:
    MenuCubit(CategoryDatabase& categories, InboxListCubit& inbox, QObject* parent = nullptr);

    // Reads the top-level categories from the store. A store that cannot be
    // read shows as empty (the download button), and the failure is logged.
    void getCategories();
    void onCategoryTap(const Category& category);
    // Asks the shared inbox holder for the unread count.
    void getInboxUnReadCount();

  private:
    CategoryDatabase& categories_;
    InboxListCubit& inbox_;
};
