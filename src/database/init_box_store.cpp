#include "database/init_box_store.h"

#include "core/app_settings.h"
#include "utils/paths.h"

void initBoxStore(const AppSettings&) {
    Utils::getDatabasesPath();
}
