/*
 * Builds the deployment settings in layers: member defaults, then the ini file, then the command
 * line. Loading does not reject a bad service address; serviceBaseUrlProblem() reports it
 * separately as text. One process-wide copy is replaced by setCurrent() and read through
 * current(), which shows the defaults until then.
 */
#include "core/app_settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

// Built on first use, so it does not depend on the initialisation order of other static objects.
AppSettings& currentSettings() {
    static AppSettings settings;
    return settings;
}

// The last occurrence wins: "--config a --config=b" gives "b". An option that is missing, or
// stands last without a value, leaves the text empty, which load() takes as not given.
QString optionValue(const QStringList& args, const QString& name) {
    QString value;
    const QString prefix = name + QLatin1Char('=');
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == name && i + 1 < args.size()) {
            value = args[i + 1];
        } else if (args[i].startsWith(prefix)) {
            value = args[i].mid(prefix.size());
        }
    }
    return value;
}

QString firstLineOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray line = file.readLine();
    // A loop, because a line ending in "\r\n" has two characters to drop.
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);  // only the line break: a key may hold spaces
    }
    return QString::fromUtf8(line);
}

}  // namespace

AppSettings AppSettings::fromFile(const QString& path) {
    AppSettings s;
    // Recorded before the existence check, so that messages can name the file even when it is
    // missing.
    s.settingsFile = path;
    if (!QFile::exists(path)) {
        return s;
    }
    QSettings ini(path, QSettings::IniFormat);
    const QString base = ini.value("service/base_url").toString();
    if (!base.isEmpty()) {
        s.serviceBaseUrl = QUrl(base);
    }
    const QDir dir = QFileInfo(path).absoluteDir();
    // Relative paths in the file count from the file's own folder, not the working directory. An
    // empty one stays empty, since absoluteFilePath would turn it into that folder and it would
    // look set.
    auto resolved = [&dir](const QString& p) { return p.isEmpty() ? p : dir.absoluteFilePath(p); };
    s.extraCaFile = resolved(ini.value("service/ca_file").toString());
    s.boxCipherKey = ini.value("store/cipher_key").toString();
    s.storeHome = resolved(ini.value("store/home").toString());
    if (const QString mb = ini.value("store/cache_mb").toString().trimmed(); !mb.isEmpty()) {
        bool ok = false;
        const qint64 value = mb.toLongLong(&ok);
        // Zero and 1048576 are both accepted. "512" is kept, while "-1", "2000000" and "lots"
        // leave the default of 256 in place and log a warning.
        if (ok && value >= 0 && value <= (qint64(1) << 20)) {
            s.storeCacheMb = value;
        } else {
            qWarning().noquote() << "store/cache_mb in" << path << "is" << mb
                                 << "rather than a number of megabytes; using"
                                 << kDefaultStoreCacheMb;
        }
    }
    s.androidStoreUrl = ini.value("share/android_store_url").toString();
    s.windowsInstallerUrl = ini.value("share/windows_installer_url").toString();
    return s;
}

AppSettings AppSettings::load(const QStringList& args) {
    QString config = optionValue(args, "--config");
    if (config.isEmpty()) {
        // applicationDirPath() needs the QCoreApplication object to exist, so load() must run
        // after it is created.
        config = QDir(QCoreApplication::applicationDirPath()).filePath("kolora.ini");
    }
    AppSettings s = fromFile(config);
    // An empty option leaves the file's value standing, so the command line can replace this
    // setting but not clear it.
    if (const QString v = optionValue(args, "--service-url"); !v.isEmpty()) {
        s.serviceBaseUrl = QUrl(v);
        s.serviceBaseUrlFromCommandLine = true;
    }
    if (const QString v = optionValue(args, "--ca-file"); !v.isEmpty()) {
        s.extraCaFile = v;
    }
    if (const QString v = optionValue(args, "--store-home"); !v.isEmpty()) {
        s.storeHome = v;
    }
    if (const QString v = optionValue(args, "--user-data"); !v.isEmpty()) {
        // Made absolute at once, so a later change of working directory does not move it.
        s.userDataRoot = QDir(v).absolutePath();
    }
    if (const QString v = optionValue(args, "--cipher-key-file"); !v.isEmpty()) {
        s.boxCipherKey = firstLineOf(v);
    }
    return s;
}

QString AppSettings::serviceBaseUrlSetting() const {
    if (serviceBaseUrlFromCommandLine) {
        return QStringLiteral("--service-url");
    }
    return QStringLiteral("service/base_url in %1").arg(QDir::toNativeSeparators(settingsFile));
}

QString AppSettings::serviceBaseUrlProblem() const {
    const QUrl& url = serviceBaseUrl;
    if (url.isEmpty()) {
        return QStringLiteral(
                   "no service address: set service/base_url in %1 or pass --service-url")
            .arg(QDir::toNativeSeparators(settingsFile));
    }
    const bool usable = url.isValid() && url.scheme() == QLatin1String("https") &&
                        !url.host().isEmpty() && url.userInfo().isEmpty() &&
                        url.path().endsWith(QLatin1String("/api/")) && !url.hasQuery() &&
                        !url.hasFragment();
    if (usable) {
        return {};
    }
    // Both texts go into one arg() call, so a "%2" inside the file path is not taken for a
    // placeholder.
    return QStringLiteral(
               "%1 is \"%2\"; the service address must be https://HOST/api/ "
               "(HTTPS, its path ending in /api/, no query)")
        .arg(serviceBaseUrlSetting(), url.toString(QUrl::RemovePassword));
}

const AppSettings& AppSettings::current() {
    return currentSettings();
}

void AppSettings::setCurrent(const AppSettings& settings) {
    // Assigns into the existing object, so references already handed out by current() stay valid
    // and show the new values.
    currentSettings() = settings;
}
