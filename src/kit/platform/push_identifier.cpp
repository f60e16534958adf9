/*
 * Returns the stored identifier, or saves a new random UUID when it is missing or empty.
 */
#include "platform/push_identifier.h"

#include <QUuid>

#include "core/preference_store.h"

QString DesktopPushIdentifier::token() {
    if (auto stored = preferences_.value(kKey); stored && !stored->isEmpty()) {
        return *stored;
    }
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    preferences_.setValue(kKey, fresh);
    return fresh;
}
