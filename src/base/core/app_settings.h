#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Deployment settings, read from kolora.ini beside the executable (or the file
// named by --config) and overridable on the command line:
//
//   [service]  base_url=https://host/api/    ca_file=/path/extra-ca.pem
//   [store]    cipher_key=<32 characters>     home=/path/to/databases
//              cache_mb=256 (memory for boxes kept read between operations; 0: none)
//   [share]    android_store_url=...          windows_installer_url=...
//
// Command-line options: --config FILE, --service-url URL, --ca-file FILE,
// --store-home DIR, --cipher-key-file FILE (the key as the file's first line,
// so that it never shows in a process list), --user-data DIR (the secure store, the
// preferences and the picture cache under DIR instead of the user's profile: the home folder
// on Linux, %LOCALAPPDATA% and the registry on Windows; every test run uses one of its own).
struct AppSettings {
    QUrl serviceBaseUrl;
    bool serviceBaseUrlFromCommandLine = false;  // --service-url, not service/base_url
    QString settingsFile;                        // the file read (it may be missing)
    QString extraCaFile;
    QString boxCipherKey;
    QString storeHome;  // empty: "databases" beside the executable
    // Megabytes of boxes kept read between store operations (store/cache_mb).
    static constexpr qint64 kDefaultStoreCacheMb = 256;
    qint64 storeCacheMb = kDefaultStoreCacheMb;
    QString userDataRoot;  // --user-data; empty: the user's profile
    QString androidStoreUrl;
    QString windowsInstallerUrl;

    // Reads the settings file and applies the options in args (argv, the
    // program name first). Unknown options are left for others to read.
    static AppSettings load(const QStringList& args);

    // Reads one settings file; missing keys stay empty.
    static AppSettings fromFile(const QString& path);

    // The service address must be https:// with a host and a path ending in
    // "/api/", without a query or a fragment: the service paths are appended to
    // it and the session token goes with every call. Answers what is wrong,
    // naming the setting to correct, or an empty text when it can be used.
    QString serviceBaseUrlProblem() const;
    // Where the service address is set: "--service-url" or "service/base_url in FILE".
    QString serviceBaseUrlSetting() const;

    // The settings of this process (set once at start-up).
    static const AppSettings& current();
    static void setCurrent(const AppSettings& settings);
};
