/*
 * Keeps the program's box store and cipher key in function-local statics, which are created on
 * first use and so do not depend on the order of static initialisation across files.
 */
#include "database/box_store_instance.h"

#include <memory>

#include "core/store_error.h"
#include "database/box_store/box_store.h"
#include "database/layouts/record_layouts.h"

namespace Boxes {
namespace {
std::unique_ptr<box_store::BoxStore>& instance() {
    static std::unique_ptr<box_store::BoxStore> store;
    return store;
}
QString& key() {
    static QString k;
    return k;
}
}  // namespace

box_store::BoxStore& store() {
    if (!instance()) {
        throw StoreError(QStringLiteral("the local store is not set up"));
    }
    return *instance();
}

const QString& cipherKey() {
    return key();
}

void setUp(const QString& home, const QString& cipherKey) {
    // On a repeated call the new store is built before the old one is destroyed.
    instance() = std::make_unique<box_store::BoxStore>(home);
    registerRecordLayouts(*instance());
    key() = cipherKey;
}

void tearDown() {
    // References obtained from store() are invalid from here on.
    instance().reset();
    key().clear();
}

}  // namespace Boxes
