#pragma once

#include <QByteArray>
#include <QString>

// Loads the 32-byte data key of the secure store kept in folder, making and
// keeping a fresh random one the first time. Empty on failure.
QByteArray loadOrCreateSecureStoreKey(const QString& folder);
