#pragma once

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "action_log.h"
#include "e2e/kolora_process.h"
#include "fault_schedule.h"
#include "monkey.h"
#include "support/dev_service_process.h"

// One soak run: the development service and the program, a signed-in user with
// the categories downloaded, then random actions until the time is up, with the
// service's faults switched on and off and the program closed and started again
// now and then. After every close the store is audited.
class SoakRun {
  public:
    struct Options {
        double minutes = 2;
        quint64 seed = 0;
    };

    explicit SoakRun(const Options& options);
    // Runs to the end; answers whether everything held. Prints its report.
    bool run();

  private:
    bool prepare();
    bool startProgram();
    bool signIn();
    bool downloadEverything();
    bool act();
    bool restart();
    bool closeAndAudit();
    bool closeWindow();
    // Whether the program still runs without a sanitizer report.
    bool programHealthy();
    // Whether the program's output since the last look holds no sanitizer report.
    bool outputClean();
    bool fail(const QString& why);
    void report(bool passed);

    Options options_;
    DevServiceProcess service_;
    std::unique_ptr<QTemporaryDir> folder_;
    KoloraProcess::Setup setup_;
    std::unique_ptr<KoloraProcess> app_;
    Monkey monkey_;
    FaultSchedule faults_;
    ActionLog log_;
    QElapsedTimer clock_;
    QSet<QString> screens_;
    std::map<QString, int> actionsByKind_;
    qsizetype outputSeen_ = 0;
    int restarts_ = 0;
    int signIns_ = 0;
    int audits_ = 0;
    int boxesChecked_ = 0;
    int nextRestart_ = 0;
    QString failure_;
};
