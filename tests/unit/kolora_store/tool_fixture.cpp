/*
 * Gives each test a box directory, a key file and a way to run the tool on them as a child
 * process. Setup points the test process's own store at the same directory and key, so the tool
 * can read boxes written through the database classes. Helpers for box files bypass the engine and
 * read or replace raw bytes, while run() adds the common options and leaves the process itself to
 * runRaw().
 */
#include "tool_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include "database/box_store_instance.h"
#include "support/process_start.h"

// Output that ends in a newline splits into one empty piece too many: "a\nb\n" gives "a", "b" and
// "". Only that last piece is dropped, so blank lines in between stay.
QList<QByteArray> ToolRun::lines() const {
    QList<QByteArray> all = out.split('\n');
    if (!all.isEmpty() && all.last().isEmpty()) {
        all.removeLast();
    }
    return all;
}

void ToolTest::SetUp() {
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(scratch_.isValid());
    Boxes::setUp(home_.path(), kKey);
    keyFile_ = scratch_.filePath(QStringLiteral("key.txt"));
    QFile key(keyFile_);
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    // The file is closed, and its buffer written out, when the local QFile goes out of scope,
    // before a test can start the tool.
    key.write(kKey.toUtf8() + "\n");
}

void ToolTest::TearDown() {
    Boxes::tearDown();
}

QString ToolTest::boxFile(const QString& name) const {
    return home_.filePath(name + QStringLiteral(".bxf"));
}

QByteArray ToolTest::readBoxFile(const QString& name) const {
    QFile file(boxFile(name));
    // An ASSERT cannot be used in a function that returns a value, so a failed open is reported
    // and the read goes on to give empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

void ToolTest::writeBoxFile(const QString& name, const QByteArray& bytes) const {
    QFile file(boxFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

ToolRun ToolTest::run(const QStringList& args, const QByteArray& input) const {
    return runRaw(
        QStringList{QStringLiteral("--home"), home(), QStringLiteral("--key-file"), keyFile_} +
            args,
        input);
}

ToolRun ToolTest::runRaw(const QStringList& args, const QByteArray& input) {
    QProcess process;
    ToolRun result;
    if (!startProcess(process, QStringLiteral(KOLORA_STORE_TOOL), args)) {
        ADD_FAILURE() << "kolora-store did not start: " << process.errorString().toStdString();
        return result;
    }
    process.write(input);
    // Closing the channel gives the child its end of input; a command that reads to the end would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "kolora-store did not finish normally";
        process.kill();
        // Waits for the killed child to end, so that the QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

Category ToolTest::category(qint64 id, const QString& title) {
    Category c;
    c.id = id;
    c.title = title;
    return c;
}

Dictionary ToolTest::word(qint64 id, const QString& name, const QString& description,
                          const Category& category) {
    Dictionary d;
    d.id = id;
    d.name = name;
    d.description = description;
    d.category = SharedRecord<Category>(category);
    return d;
}

QJsonValue ToolTest::parsed(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    // Malformed JSON leaves a null document, so the caller gets an empty object along with the
    // reported failure.
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}
