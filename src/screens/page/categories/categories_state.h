#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "jobs/category_download_job.h"
#include "model/category.h"

enum class CategoriesStatus { loading, loaded, showWarningMessage };

// The service's categories, shared by successive states and changed in place
// (isDownloading and state): emitting a new state shows those changes.
using CategoryList = std::shared_ptr<std::vector<Category>>;

struct CategoriesState {
    CategoriesStatus status = CategoriesStatus::loading;
    CategoryList categories = std::make_shared<std::vector<Category>>();
    QString warningMessage;
    // Why the last read of the categories failed; empty while one runs or after one succeeded.
    QString loadFailure;

    // A nullopt argument keeps the old value, so a warning text stays in later states until
    // another is passed. Copying duplicates only the pointer to the list, so both states see the
    // same vector.
    CategoriesState copyWith(std::optional<CategoriesStatus> newStatus,
                             std::optional<CategoryList> newCategories = std::nullopt,
                             std::optional<QString> newWarningMessage = std::nullopt) const {
        CategoriesState next = *this;
        if (newStatus) {
            next.status = *newStatus;
        }
        if (newCategories) {
            next.categories = *newCategories;
        }
        if (newWarningMessage) {
            next.warningMessage = *newWarningMessage;
        }
        return next;
    }
};
