#include <gtest/gtest.h>

#include <QDir>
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

TEST(AppSettings, OnlyAnHttpsAddressEndingInApiIsAServiceAddress) {
    struct Case {
        const char* url;
        bool usable;
    };
    const Case cases[] = {
        {"https://example.test/api/", true},
        {"https://127.0.0.1:8443/api/", true},
        {"HTTPS://Example.test/api/", true},
        {"https://example.test/kolora/api/", true},  // behind a path of its own
        {"http://example.test/api/", false},         // the token would travel in clear
        {"https://example.test/api", false},         // "user/info" would land on /apiuser/info
        {"https://example.test/", false},
        {"https://example.test", false},
        {"https:///api/", false},
        {"https://example.test/api/?key=1", false},
        {"https://example.test/api/#top", false},
        {"https://someone:secret@example.test/api/", false},
        {"ftp://example.test/api/", false},
        {"example.test/api/", false},
        {"/api/", false},
    };
    QTemporaryDir dir;
    const QString ini = dir.filePath("kolora.ini");
    for (const Case& c : cases) {
        const QString url = QString::fromLatin1(c.url);
        SCOPED_TRACE(c.url);
        // From the command line...
        const AppSettings given =
            AppSettings::load({"kolora", "--config", ini, "--service-url", url});
        const QString problem = given.serviceBaseUrlProblem();
        EXPECT_EQ(problem.isEmpty(), c.usable) << problem.toStdString();
        if (!c.usable) {
            EXPECT_TRUE(problem.startsWith("--service-url ")) << problem.toStdString();
            EXPECT_FALSE(problem.contains("secret")) << problem.toStdString();
        }
        // ...and from the file, where the message names the key and the file.
        write(ini, "[service]\nbase_url=" + url.toUtf8() + "\n");
        const QString fromFile =
            AppSettings::load({"kolora", "--config", ini}).serviceBaseUrlProblem();
        EXPECT_EQ(fromFile.isEmpty(), c.usable) << fromFile.toStdString();
        if (!c.usable) {
            EXPECT_TRUE(fromFile.startsWith("service/base_url in " + QDir::toNativeSeparators(ini)))
                << fromFile.toStdString();
        }
    }
}

TEST(AppSettings, NoServiceAddressAtAllNamesBothWaysToGiveOne) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("kolora.ini");
    write(ini, "[store]\ncipher_key=0123456789abcdef0123456789abcdef\n");
    const QString problem = AppSettings::load({"kolora", "--config", ini}).serviceBaseUrlProblem();
    EXPECT_TRUE(problem.contains("service/base_url in " + QDir::toNativeSeparators(ini)))
        << problem.toStdString();
    EXPECT_TRUE(problem.contains("--service-url")) << problem.toStdString();
}

}  // namespace

TEST(AppSettings, StoreCacheMegabytes) {
    struct Case {
        QByteArray line;  // the [store] line, or nothing
        qint64 megabytes;
    };
    const Case cases[] = {
        {"", AppSettings::kDefaultStoreCacheMb},
        {"cache_mb=64", 64},
        {"cache_mb=0", 0},  // nothing kept
        {"cache_mb= 512 ", 512},
        {"cache_mb=-1", AppSettings::kDefaultStoreCacheMb},
        {"cache_mb=lots", AppSettings::kDefaultStoreCacheMb},
        {"cache_mb=1.5", AppSettings::kDefaultStoreCacheMb},
    };
    QTemporaryDir dir;
    const QString ini = dir.filePath("kolora.ini");
    for (const Case& c : cases) {
        write(ini, "[store]\ncipher_key=0123456789abcdef0123456789abcdef\n" + c.line + "\n");
        EXPECT_EQ(AppSettings::fromFile(ini).storeCacheMb, c.megabytes) << c.line.constData();
    }
}
