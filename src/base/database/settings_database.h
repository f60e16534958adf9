#pragma once

#include "database/abstract/base_database.h"
#include "model/settings.h"

// The service's about-us settings: at most one record, in box "settingss".
class SettingsDatabase : public BaseDatabase<Settings> {
  public:
    SettingsDatabase() : BaseDatabase(QStringLiteral("settingss")) {}

    // Empties the box when it holds anything, then stores the record as given.
    void add(const Settings& settings);
    bool isEmpty() const;
    // The first record; throws StoreError when the box is empty.
    Settings getSettings() const;
};
