#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "model/category.h"
#include "model/dictionary.h"

// What a run of the kolora-store binary gave.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QString err;

    // Standard output as lines, without the trailing empty one.
    QList<QByteArray> lines() const;
};

// A fresh store home with the record layouts registered (Boxes::setUp), a key file for it, and
// a way to run the real tool over that home as a child process.
class ToolTest : public ::testing::Test {
  protected:
    static inline const QString kKey = QStringLiteral("kolora-tool-key-0123456789abcdef");

    void SetUp() override;
    void TearDown() override;

    QString home() const { return home_.path(); }
    QString boxFile(const QString& name) const;
    QByteArray readBoxFile(const QString& name) const;
    void writeBoxFile(const QString& name, const QByteArray& bytes) const;

    // Runs kolora-store with `args` after --home and --key-file, feeding `input` to it.
    ToolRun run(const QStringList& args, const QByteArray& input = {}) const;
    // Runs kolora-store with exactly `args`.
    static ToolRun runRaw(const QStringList& args, const QByteArray& input = {});

    static Category category(qint64 id, const QString& title);
    static Dictionary word(qint64 id, const QString& name, const QString& description,
                           const Category& category);
    // A record's JSON form as Qt reads it, for comparing with the tool's output.
    template <class T>
    static QJsonValue jsonOf(const T& record) {
        return parsed(record.toJson().serialize());
    }
    static QJsonValue parsed(const QByteArray& json);

    QTemporaryDir home_;
    QTemporaryDir scratch_;
    QString keyFile_;
};
