#pragma once

#include "database/abstract/base_database.h"
#include "model/app_config.h"

// Local preferences (the font size): at most one record, in box "config".
class AppConfigDatabase : public BaseDatabase<AppConfig> {
  public:
    AppConfigDatabase() : BaseDatabase(QStringLiteral("config")) {}

    // Stores the record; a stored one is replaced by a JSON copy of the new one.
    void add(const AppConfig& config);
    // The stored record, or a new one with font size 17 (not stored) when the
    // box is empty.
    AppConfig getAppConfig() const;
};
