/*
 * Holds the sub-category screen's step, list and last tap; copyWith makes the next state and
 * leaves the current one as it is.
 */
#pragma once

#include <QList>
#include <optional>

#include "model/category.h"

enum class SubCategoriesStatus {
    loading,
    loaded,
    navigate_to_list_words_page,
    navigate_to_sub_category_page,
};

struct SubCategoriesState {
    SubCategoriesStatus status = SubCategoriesStatus::loading;
    QList<Category> categories;
    // Later copies keep it, so its presence does not mean a tap is waiting; the status tells that.
    std::optional<Category> itemTapped;

    // Keeps the list and, when none is given, the tapped category.
    SubCategoriesState copyWith(SubCategoriesStatus newStatus,
                                std::optional<Category> newItemTapped = std::nullopt) const {
        SubCategoriesState next = *this;
        next.status = newStatus;
        if (newItemTapped) {
            next.itemTapped = std::move(newItemTapped);
        }
        return next;
    }
};
