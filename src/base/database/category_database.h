#pragma once

#include "database/abstract/base_database.h"
#include "model/category.h"

// The downloaded categories, in box "categories".
class CategoryDatabase : public BaseDatabase<Category> {
  public:
    CategoryDatabase() : BaseDatabase(QStringLiteral("categories")) {}

    // Replaces the stored category with the same id, or stores a new one.
    Category add(const Category& category);
    // Top-level categories, in key order.
    QList<Category> getParents() const;
    // Categories whose parent has the given category's id, in key order.
    QList<Category> getChildren(const Category& category) const;
};
