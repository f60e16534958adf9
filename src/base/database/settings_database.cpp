#include "database/settings_database.h"

void SettingsDatabase::add(const Settings& settings) {
    OpenBox box(boxName());
    if (box->length() == 0) {
        box->add(wrap(settings));
        return;
    }
    // The kept copy is replaced in one step: a crash never leaves the box empty.
    std::vector<box_store::BoxValue> values;
    values.push_back(wrap(settings));
    box->replaceAll(std::move(values));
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
