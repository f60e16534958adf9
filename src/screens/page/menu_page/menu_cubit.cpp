/*
 * Turns store reads and tile taps into new MenuState values, each copied from the current one so
 * that the loaded list survives a tap, while the unread count is only requested here and reaches
 * the page through the inbox cubit's own state.
 */
#include "page/menu_page/menu_cubit.h"

#include <QLoggingCategory>

#include "core/coro.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/category_database.h"
#include "page/inbox_list_page/inbox_list_cubit.h"

Q_LOGGING_CATEGORY(lcMenu, "kolora.menu")

MenuCubit::MenuCubit(CategoryDatabase& categories, InboxListCubit& inbox, QObject* parent)
    : Cubit(MenuState{}, parent), categories_(categories), inbox_(inbox) {}

void MenuCubit::getCategories() {
    MenuState next = state().copyWith(MenuStatus::loaded);
    try {
        next.categories = categories_.getParents();
    } catch (const StoreError& e) {
        qCWarning(lcMenu) << "could not read the stored categories:" << e.message();
        next.categories.clear();
    }
    emitState(std::move(next));
}

void MenuCubit::onCategoryTap(const Category& category) {
    // An unset hasChild counts as false, so such a category opens its word list.
    const MenuStatus next = category.hasChild.value_or(false)
                                ? MenuStatus::navigate_to_sub_category_page
                                : MenuStatus::navigate_to_list_words_page;
    emitState(state().copyWith(next, category));
}

void MenuCubit::getInboxUnReadCount() {
    launch(this, inbox_.getUnReadCount());
}
