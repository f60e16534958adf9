#pragma once

#include "database/abstract/base_database.h"
#include "model/user.h"

// The signed-in user: at most one record, in box "user".
class UserDatabase : public BaseDatabase<User> {
  public:
    UserDatabase() : BaseDatabase(QStringLiteral("user")) {}

    // Empties the box when it holds anything, then stores the user as given.
    void add(const User& user);
    // The first record; throws StoreError when the box is empty.
    User getUser() const;
    bool isEmpty() const;
    // Replaces the first record by a JSON copy of user; answers the stored copy.
    User update(const User& user);
};
