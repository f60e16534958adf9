#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "model/category.h"
#include "model/dictionary.h"

enum class CategoriesStatus { loading, loaded, showWarningMessage };

// The service's categories, shared by successive states and changed in place
// (isDownloading and state): emitting a new state shows those changes.
using CategoryList = std::shared_ptr<std::vector<Category>>;

struct CategoriesState {
    CategoriesStatus status = CategoriesStatus::loading;
    CategoryList categories = std::make_shared<std::vector<Category>>();
    QString warningMessage;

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

// One pending save: the fetched words of a category and its position in the
// list when the fetch started.
struct IsolateModel {
    Category category;
    QList<Dictionary> dictionaries;
    int index = -1;
};

// How far a "download all" has got: categories saved (or failed) of those
// it started, together with the first children they lead to.
struct DownloadAllProgress {
    bool running = false;
    int total = 0;
    int saved = 0;
    int failed = 0;

    bool active() const { return running; }
    int settled() const { return saved + failed; }
};
