#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/app_settings.h"

namespace {

void write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(AppSettings, FileThenCommandLineOverrides) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("kolora.ini");
    write(ini,
          "[service]\nbase_url=https://example.test/api/\nca_file=ca.pem\n"
          "[store]\ncipher_key=0123456789abcdef0123456789abcdef\n"
          "[share]\nandroid_store_url=https://store.test/a\n"
          "windows_installer_url=https://dl.test/w.exe\n");
    const QString keyFile = dir.filePath("key");
    write(keyFile, " key with spaces 0123456789abcde\n");

    AppSettings s = AppSettings::load({"kolora", "--config", ini});
    EXPECT_EQ(s.serviceBaseUrl, QUrl("https://example.test/api/"));
    EXPECT_EQ(s.extraCaFile, dir.filePath("ca.pem"));  // relative to the file
    EXPECT_EQ(s.boxCipherKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(s.androidStoreUrl, "https://store.test/a");
    EXPECT_EQ(s.windowsInstallerUrl, "https://dl.test/w.exe");
    EXPECT_TRUE(s.storeHome.isEmpty());

    s = AppSettings::load({"kolora", "--config=" + ini, "--service-url", "https://127.0.0.1:9/api/",
                           "--store-home", "/tmp/x", "--cipher-key-file", keyFile});
    EXPECT_EQ(s.serviceBaseUrl, QUrl("https://127.0.0.1:9/api/"));
    EXPECT_EQ(s.storeHome, "/tmp/x");
    EXPECT_EQ(s.boxCipherKey, " key with spaces 0123456789abcde");
}

TEST(AppSettings, MissingFileGivesEmptySettings) {
    const AppSettings s = AppSettings::fromFile("/nonexistent/kolora.ini");
    EXPECT_TRUE(s.serviceBaseUrl.isEmpty());
    EXPECT_TRUE(s.boxCipherKey.isEmpty());
}

}  // namespace
