/*
 * Adds storing by id and parent lookups to the generic database; both lookups load the stored
 * categories and filter them in memory.
 */
#include "database/category_database.h"

Category CategoryDatabase::add(const Category& category) {
    if (category.id) {
        bool stored = false;
        {
            // The inner scope ends the use of this box before update or the base add runs.
            OpenBox box(boxName());
            stored = containsId(*box, *category.id);
        }
        if (stored) {
            return update(category);
        }
    }
    return BaseDatabase::add(category);
}

QList<Category> CategoryDatabase::getParents() const {
    QList<Category> parents;
    for (Category& c : getAll()) {
        if (!c.parent) {
            parents.append(std::move(c));
        }
    }
    return parents;
}

QList<Category> CategoryDatabase::getChildren(const Category& category) const {
    QList<Category> children;
    for (Category& c : getAll()) {
        if (c.parent && c.parent->id == category.id) {
            children.append(std::move(c));
        }
    }
    return children;
}
