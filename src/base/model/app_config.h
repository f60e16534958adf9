#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"

// Local configuration; never sent to the service.
struct AppConfig {
    static constexpr qint64 kDefaultFontSize = 17;

    // The keys that look up the copied text from any program, and those that switch
    // watching the clipboard, in QKeySequence's portable text form.
    static inline const QString kDefaultLookupShortcut = QStringLiteral("Ctrl+Alt+K");
    static inline const QString kDefaultWatchShortcut = QStringLiteral("Ctrl+Alt+J");

    qint64 fontSize = kDefaultFontSize;     // font size of word texts; required in JSON
    std::optional<qint64> databaseId;       // local number
    std::optional<QString> lookupShortcut;  // absent: the default; empty: none
    std::optional<QString> watchShortcut;   // absent: the default; empty: none
    std::optional<bool> keepInTray;         // closing the window leaves the program in the tray

    QString lookupKeys() const { return lookupShortcut.value_or(kDefaultLookupShortcut); }
    QString watchKeys() const { return watchShortcut.value_or(kDefaultWatchShortcut); }
    bool keepsInTray() const { return keepInTray.value_or(false); }

    // Fails (JsonReadError) when `fontSize` is missing, null or not a number.
    static AppConfig fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
