/*
 * Checks that asking for the databases folder, not setting its path, creates it along with its
 * missing parents.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "utils/paths.h"

TEST(Paths, DatabasesFolderIsCreatedWithMissingParents) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString home = tmp.filePath("a/b/databases");
    Utils::setDatabasesPathOverride(home);
    EXPECT_FALSE(QDir(home).exists());
    EXPECT_EQ(QDir::fromNativeSeparators(Utils::getDatabasesPath()), home);
    EXPECT_TRUE(QDir(home).exists());
    // The override would otherwise outlast the temporary folder.
    Utils::setDatabasesPathOverride({});
}
