/*
 * Keeps a single settings record in a box: adding empties the box before writing, and reading
 * takes index 0 or throws StoreError when nothing is stored.
 */
#include "database/settings_database.h"

void SettingsDatabase::add(const Settings& settings) {
    OpenBox box(boxName());
    if (box->length() > 0) {
        box->clear();
    }
    box->add(wrap(settings));
}

bool SettingsDatabase::isEmpty() const {
    OpenBox box(boxName());
    return box->length() == 0;
}

Settings SettingsDatabase::getSettings() const {
    OpenBox box(boxName());
    if (box->length() == 0) {
        throw StoreError(boxName(), QStringLiteral("no settings are stored"));
    }
    return recordOf(box->valueAt(0));
}
