/*
 * Keeps a single config: add() on a filled box copies the config first, then clears and stores,
 * and an empty box reads as a default AppConfig.
 */
#include "database/app_config_database.h"

void AppConfigDatabase::add(const AppConfig& config) {
    OpenBox box(boxName());
    if (box->length() == 0) {
        box->add(wrap(config));
        return;
    }
    const AppConfig copy = copyThroughJson(config);
    box->clear();
    box->add(wrap(copy));
}

AppConfig AppConfigDatabase::getAppConfig() const {
    OpenBox box(boxName());
    if (box->length() == 0) {
        return AppConfig{};
    }
    return recordOf(box->valueAt(0));
}
