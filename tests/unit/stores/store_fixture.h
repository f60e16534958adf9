/*
 * Sets up the box store in a temporary directory of its own before a test and tears it down
 * afterwards, and builds the category and word records that the tests store.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "database/box_store_instance.h"
#include "model/category.h"
#include "model/dictionary.h"

// Every test gets a fresh store home with the record layouts registered.
class StoreTest : public ::testing::Test {
  protected:
    static inline const QString kKey = QStringLiteral("kolora-test-key-0123456789abcdef");

    void SetUp() override {
        // A failed check leaves SetUp here, so the store is never opened on an unusable path.
        ASSERT_TRUE(dir_.isValid());
        Boxes::setUp(dir_.path(), kKey);
    }
    void TearDown() override { Boxes::tearDown(); }

    bool boxFileExists(const QString& name) const {
        return QDir(dir_.path()).exists(name + QStringLiteral(".bxf"));
    }

    static Category category(qint64 id, std::shared_ptr<const Category> parent = nullptr) {
        Category c;
        c.id = id;
        c.title = QStringLiteral("دسته ") + QString::number(id);
        c.parent = std::move(parent);
        return c;
    }

    static Dictionary word(const QString& name, const Category& category,
                           std::optional<qint64> id = std::nullopt) {
        Dictionary d;
        d.id = id;
        d.name = name;
        d.description = QStringLiteral("شرح ") + name;
        d.category = SharedRecord<Category>(category);
        return d;
    }

    // Deletes its directory when the test object is destroyed, which gtest does after TearDown, so
    // Boxes::tearDown has run before the files go.
    QTemporaryDir dir_;
};
