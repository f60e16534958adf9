/*
 * Keeps the box at one record: add empties it before writing, and update puts its copy in the
 * place of the front entry. getUser and update throw StoreError on an empty box, while isEmpty
 * answers without throwing.
 */
#include "database/user_database.h"

void UserDatabase::add(const User& user) {
    OpenBox box(boxName());
    if (box->length() > 0) {
        box->clear();
    }
    box->add(wrap(user));
}

User UserDatabase::getUser() const {
    OpenBox box(boxName());
    if (box->length() == 0) {
        throw StoreError(boxName(), QStringLiteral("no user is stored"));
    }
    return recordOf(box->valueAt(0));
}

bool UserDatabase::isEmpty() const {
    OpenBox box(boxName());
    return box->length() == 0;
}

User UserDatabase::update(const User& user) {
    OpenBox box(boxName());
    if (box->length() == 0) {
        throw StoreError(boxName(), QStringLiteral("no user is stored"));
    }
    User copy = copyThroughJson(user);
    // One write: a failure or a crash never finds the session removed and its copy not stored.
    const std::uint32_t key = box->moveToEnd(box->entries().front().key, wrap(copy));
    // Read back by the key that moveToEnd answered, not by the old front key.
    return recordOf(*box->find(box_store::BoxKey(key)));
}
