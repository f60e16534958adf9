#include "database/init_box_store.h"

#include "core/app_settings.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store_instance.h"
#include "utils/paths.h"

void initBoxStore(const AppSettings& settings) {
    Boxes::setUp(Utils::getDatabasesPath(), settings.boxCipherKey);
    // A missing or malformed key is reported now rather than at the first box.
    box_store::BoxCipherKey::fromString(settings.boxCipherKey);
}
