/*
 * Holds what the menu shows as one value, changed by making copies.
 */
#pragma once

#include <QList>
#include <optional>

#include "model/category.h"

enum class MenuStatus {
    loading,
    loaded,
    navigate_to_list_words_page,
    navigate_to_sub_category_page,
};

struct MenuState {
    MenuStatus status = MenuStatus::loading;
    // The top-level categories, in store order.
    QList<Category> categories;
    // The tile last tapped.
    std::optional<Category> itemTapped;

    MenuState copyWith(MenuStatus next, std::optional<Category> tapped = std::nullopt) const {
        MenuState copy = *this;
        copy.status = next;
        // Without a tapped category the earlier one stays, so copyWith can replace itemTapped but
        // not clear it.
        if (tapped) {
            copy.itemTapped = std::move(tapped);
        }
        return copy;
    }
};
