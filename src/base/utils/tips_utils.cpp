/*
 * Tests a flag by key presence alone, without reading its value.
 */
#include "utils/tips_utils.h"

#include "core/secure_store.h"

bool TipsUtils::isWatched(const QString& key) const {
    return store_.containsKey(key);
}

bool TipsUtils::watched(const QString& key) {
    store_.write(key, key);
    return true;
}
