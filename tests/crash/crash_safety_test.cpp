// Kills a process doing the program's store work (SIGKILL) at random moments during downloads
// and word edits, over and over on one store, and checks after each kill that every box opens,
// that every acknowledged operation is in the store and the one cut short is there whole or not
// at all (its steps done up to some point), and that kolora-store finds at most a cut tail.
//
// KOLORA_CRASH_KILLS (default 100) and KOLORA_CRASH_SECONDS (default 60) bound the run;
// KOLORA_CRASH_SEED replays a run (the seed is printed).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <random>

#include "core/store_error.h"
#include "crash/crash_operation.h"
#include "crash/store_facts.h"
#include "database/box_store_instance.h"
#include "database/category_download_commit.h"
#include "support/process_start.h"

namespace {

const QString kKey = QStringLiteral("crash-test-key-0123456789abcdefg");

// Where a worker may kill itself (see crash_worker.cpp).
const char* const kDiePoints[] = {"replace.sync:cut", "replace.sync", "compaction.copy:cut",
                                  "compaction.sync", "compaction.replaced", "write.append",
                                  // the steps of a download, between its boxes
                                  "download.intent_written", "download.words_replaced",
                                  "download.suggestions_dropped", "download.category_stored"};

qint64 envNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// What one worker run printed before it was killed.
struct WorkerRun {
    bool ready = false;
    QList<CrashOperation> finished;
    std::optional<CrashOperation> inFlight;
    QString error;
};

WorkerRun parseOutput(const QByteArray& output) {
    WorkerRun run;
    QList<QByteArray> lines = output.split('\n');
    lines.removeLast();  // the text after the last line break: empty or a line the kill cut
    for (const QByteArray& bytes : lines) {
        const QString line = QString::fromUtf8(bytes);
        if (line == QLatin1String("ready")) {
            run.ready = true;
        } else if (line.startsWith(QLatin1String("ack "))) {
            if (!run.inFlight || run.inFlight->number != line.mid(4).toLongLong()) {
                run.error = QStringLiteral("unexpected line: %1").arg(line);
                return run;
            }
            run.finished.append(*run.inFlight);
            run.inFlight.reset();
        } else if (auto op = CrashOperation::fromLine(line); op && !run.inFlight) {
            run.inFlight = op;
        } else {
            run.error = QStringLiteral("unexpected line: %1").arg(line);
            return run;
        }
    }
    return run;
}

// Whether `actual` is `model` after the first k steps of `op`, for some k. A download is one
// step: its words, its dropped suggestions and its category, all or none.
std::optional<int> stepsDone(const StoreFacts& model, const CrashOperation& op,
                             const StoreFacts& actual) {
    StoreFacts expected = model;
    for (int k = 0;; ++k) {
        if (actual == expected) {
            return k;
        }
        if (k == op.stepCount()) {
            return std::nullopt;
        }
        op.applyStep(k, model, expected);
    }
}

class CrashSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        home_ = dir_.filePath(QStringLiteral("databases"));
        // The program makes its databases folder at start-up, before any box is opened.
        ASSERT_TRUE(QDir().mkpath(home_));
        keyFile_ = dir_.filePath(QStringLiteral("key.txt"));
        QFile key(keyFile_);
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write(kKey.toUtf8() + '\n');
    }
    void TearDown() override { Boxes::tearDown(); }

    // Runs kolora-store's check over every box; answers its exit code and prints its report
    // when it finds more than a cut tail.
    int checkWithTool() {
        QProcess tool;
        if (!startProcess(tool, QStringLiteral(KOLORA_STORE_TOOL),
                          {QStringLiteral("boxes"), QStringLiteral("--home"), home_,
                           QStringLiteral("--key-file"), keyFile_})) {
            return -1;
        }
        const bool finished = tool.waitForFinished(60'000);
        const int code =
            finished && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        if (code < 0) {
            // Keep the store for a replay of the tool alone.
            dir_.setAutoRemove(false);
            std::printf("kolora-store %s (exit code %d, %s); the store is kept in %s\n",
                        finished ? "crashed" : "did not finish in 60 s", tool.exitCode(),
                        qPrintable(tool.errorString()), qPrintable(home_));
        }
        if (code > 1 || code < 0) {
            std::printf("%s%s", tool.readAllStandardOutput().constData(),
                        tool.readAllStandardError().constData());
        }
        return code;
    }

    // Appends a few random bytes, the start of a frame that never got written whole, to one
    // of the box files that hold frames. (A torn first frame of an empty box is not a cut tail:
    // it cannot be told from a file written with another key, and is moved aside instead.)
    // Answers false when no box file holds a frame yet (a kill before the first write).
    bool tearLastAppend(std::mt19937_64& rng) {
        QFileInfoList files;
        for (const QFileInfo& f :
             QDir(home_).entryInfoList({QStringLiteral("*.bxf")}, QDir::Files)) {
            if (f.size() > 0) {
                files.append(f);
            }
        }
        if (files.isEmpty()) {
            return false;
        }
        QFile file(files[static_cast<qsizetype>(rng() % files.size())].filePath());
        if (!file.open(QIODevice::Append)) {
            ADD_FAILURE() << "cannot append to " << file.fileName().toStdString();
            return false;
        }
        QByteArray bytes(static_cast<qsizetype>(1 + rng() % 300), '\0');
        for (char& b : bytes) {
            b = static_cast<char>(rng());
        }
        return file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir_;
    QString home_;
    QString keyFile_;
};

TEST_F(CrashSafety, AcknowledgedWorkSurvivesKillsAndEveryBoxOpens) {
    const std::uint64_t seed = static_cast<std::uint64_t>(
        envNumber("KOLORA_CRASH_SEED", static_cast<qint64>(std::random_device()() & 0x7fffffff)));
    const qint64 kills = envNumber("KOLORA_CRASH_KILLS", 100);
    const qint64 budgetMs = envNumber("KOLORA_CRASH_SECONDS", 60) * 1000;
    std::printf("crash seed %llu (KOLORA_CRASH_SEED replays it)\n",
                static_cast<unsigned long long>(seed));
    std::mt19937_64 rng(seed);

    StoreFacts model;  // what the store must hold: at first every word box empty, as read back
    for (qint64 category : kCrashCategories) {
        model.words[category];
    }
    qint64 nextNumber = 1;
    qint64 done = 0, acknowledged = 0, cutShort = 0, partly = 0, damagedTails = 0;
    qint64 startupMs = 100;
    qint64 workerMs = 0, toolMs = 0, readMs = 0, tornAppends = 0;
    QElapsedTimer clock;
    clock.start();
    for (; done < kills && clock.elapsed() < budgetMs; ++done) {
        SCOPED_TRACE(QStringLiteral("seed %1, kill %2").arg(seed).arg(done).toStdString());
        // The first run, and one in five after it, also dies at a chosen point of the engine's
        // file work, the first one with a download cut in the middle of its new contents.
        QStringList args{home_, kKey, QString::number(seed), QString::number(nextNumber)};
        const bool diesItself = done == 0 || rng() % 5 == 0;
        if (diesItself) {
            args << QLatin1String(done == 0 ? kDiePoints[0]
                                            : kDiePoints[rng() % std::size(kDiePoints)]);
        }
        QProcess worker;
        ASSERT_TRUE(startProcess(worker, QStringLiteral(CRASH_WORKER), args));
        QElapsedTimer sinceStart;
        sinceStart.start();
        QByteArray output;
        if (done == 0) {
            // The first download on the empty store goes as far as its cut.
            worker.waitForFinished(60'000);
        } else if (rng() % 10 == 0) {
            // One kill in ten lands while the worker opens and reads its boxes.
            QThread::msleep(static_cast<unsigned long>(rng() % (startupMs + 1)));
        } else {
            while (!output.contains("ready\n") && worker.state() == QProcess::Running) {
                worker.waitForReadyRead(100);
                output += worker.readAllStandardOutput();
            }
            startupMs = sinceStart.elapsed();
            QThread::msleep(static_cast<unsigned long>(rng() % 600));
        }
        const bool wasRunning = worker.state() == QProcess::Running;
        worker.kill();
        worker.waitForFinished();
        output += worker.readAllStandardOutput();
        ASSERT_TRUE(wasRunning || (diesItself && worker.exitStatus() == QProcess::CrashExit))
            << "the worker ended by itself: " << worker.readAllStandardError().toStdString();

        const WorkerRun run = parseOutput(output);
        ASSERT_TRUE(run.error.isEmpty()) << run.error.toStdString();
        for (const CrashOperation& op : run.finished) {
            op.applyAll(model);
            nextNumber = op.number + 1;
        }
        acknowledged += run.finished.size();

        workerMs += sinceStart.elapsed();
        // A kill in the middle of an append leaves part of a frame at the end of a box file.
        // Such a kill is rare on a fast disk, so one run in five ends with a torn append.
        const bool torn = rng() % 5 == 0 && tearLastAppend(rng);
        if (torn) {
            ++tornAppends;
        }
        QElapsedTimer phase;
        phase.start();
        const int toolCode = checkWithTool();
        toolMs += phase.restart();
        ASSERT_GE(toolCode, 0) << "kolora-store did not finish";
        ASSERT_LE(toolCode, 1) << "kolora-store found more than a cut tail";
        ASSERT_TRUE(!torn || toolCode == 1) << "kolora-store did not see the torn append";
        damagedTails += toolCode;

        StoreFacts actual;
        Boxes::setUp(home_, kKey);
        try {
            // As the program starts: a download cut short is finished or undone first.
            CategoryDownloadCommit::recoverInterrupted();
            actual = readStoreFacts();
        } catch (const std::exception& e) {
            FAIL() << "a box does not open after the kill: " << e.what();
        }
        Boxes::tearDown();
        readMs += phase.restart();

        if (!run.inFlight) {
            ASSERT_TRUE(actual == model)
                << actual.differencesFrom(model).join(QLatin1String("; ")).toStdString();
            continue;
        }
        const CrashOperation& op = *run.inFlight;
        const std::optional<int> steps = stepsDone(model, op, actual);
        StoreFacts whole = model;
        op.applyAll(whole);
        ASSERT_TRUE(steps.has_value())
            << "cut short: " << op.line().toStdString() << "; against the state before it: "
            << actual.differencesFrom(model).join(QLatin1String("; ")).toStdString()
            << "; against the state after it: "
            << actual.differencesFrom(whole).join(QLatin1String("; ")).toStdString();
        ++cutShort;
        partly += (*steps > 0 && *steps < op.stepCount()) ? 1 : 0;
        model = actual;
        nextNumber = op.number + 1;
    }
    std::printf(
        "%lld kills in %.1f s: %lld operations acknowledged, %lld cut short (%lld with some "
        "steps done), %lld times kolora-store found a cut tail (%lld torn appends made)\n",
        static_cast<long long>(done), static_cast<double>(clock.elapsed()) / 1000.0,
        static_cast<long long>(acknowledged), static_cast<long long>(cutShort),
        static_cast<long long>(partly), static_cast<long long>(damagedTails),
        static_cast<long long>(tornAppends));
    std::printf("time: %.1f s in the workers, %.1f s in kolora-store, %.1f s reading back\n",
                workerMs / 1000.0, toolMs / 1000.0, readMs / 1000.0);
    EXPECT_GT(acknowledged, 0);
    EXPECT_GT(cutShort, 0);
}

}  // namespace
