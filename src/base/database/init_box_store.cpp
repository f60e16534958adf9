#include "database/init_box_store.h"

#include "core/app_settings.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "utils/paths.h"

void initBoxStore(const AppSettings& settings) {
    Boxes::setUp(Utils::getDatabasesPath(), settings.boxCipherKey);
    Boxes::store().setWarmBudget(std::uint64_t(settings.storeCacheMb) << 20);
    // A missing or malformed key is reported now rather than at the first box.
    box_store::BoxCipherKey::fromString(settings.boxCipherKey);
}
