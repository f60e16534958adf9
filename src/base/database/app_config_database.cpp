#include "database/app_config_database.h"

void AppConfigDatabase::add(const AppConfig& config) {
    OpenBox box(boxName());
    if (box->length() == 0) {
        box->add(wrap(config));
        return;
    }
    // The kept size is replaced in one step: a crash never leaves the box empty.
    const AppConfig copy = copyThroughJson(config);
    std::vector<box_store::BoxValue> values;
    values.push_back(wrap(copy));
    box->replaceAll(std::move(values));
}

AppConfig AppConfigDatabase::getAppConfig() const {
    OpenBox box(boxName());
    if (box->length() == 0) {
        return AppConfig{};
    }
    return recordOf(box->valueAt(0));
}
