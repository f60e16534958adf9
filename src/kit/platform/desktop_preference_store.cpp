/*
 * Reads and writes string preferences through one QSettings object, opened on the user's native
 * settings or a given INI file.
 */
#include "platform/desktop_preference_store.h"

DesktopPreferenceStore::DesktopPreferenceStore()
    : settings_(QSettings::UserScope, QStringLiteral("kolora"), QStringLiteral("kolora")) {}

DesktopPreferenceStore::DesktopPreferenceStore(const QString& iniPath)
    : settings_(iniPath, QSettings::IniFormat) {}

std::optional<QString> DesktopPreferenceStore::value(const QString& key) const {
    const QVariant v = settings_.value(key);
    // An invalid QVariant means the key is absent; a stored empty string still comes back as a
    // value.
    if (!v.isValid()) {
        return std::nullopt;
    }
    return v.toString();
}

void DesktopPreferenceStore::setValue(const QString& key, const QString& value) {
    settings_.setValue(key, value);
    // Writes the change out now instead of waiting for QSettings' delayed write.
    settings_.sync();
}

QString DesktopPackageInfo::version() const {
    return QStringLiteral(KOLORA_VERSION);
}
