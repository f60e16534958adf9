/*
 * Drives the program through a whole run: it starts the service, signs in, downloads the
 * categories, then repeats single random turns until the time is up. Each turn checks the
 * program's health, may change the faults or restart the program, and otherwise sends one drawn
 * action. Closing is followed by a store audit, both at restarts and at the end. Steps that must
 * hold record their reason through fail() and return false, which travels up to run() and ends the
 * run with a report; a sign-in or action that merely did not work during the random part is logged
 * and the run goes on.
 */
#include "soak_run.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>
#include <QTextStream>

#include "store_audit.h"

namespace {

const QString kPhone = QStringLiteral("09127770002");
// These labels are matched against the text the program shows, so they must be kept the same as
// its wording.
const QString kSendCode = QStringLiteral("ارسال کد فعالسازی");
const QString kCodeTitle = QStringLiteral("تایید شماره موبایل");
const QString kConfirm = QStringLiteral("تایید");
const QString kDownloaded = QStringLiteral("دانلود شده");

// What a sanitizer or Qt prints when the program went wrong.
const QStringList kFailureMarks = {
    QStringLiteral("ERROR: AddressSanitizer"), QStringLiteral("ERROR: LeakSanitizer"),
    QStringLiteral("runtime error:"),          QStringLiteral("FATAL"),
    QStringLiteral("terminate called"),
};

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

void say(const QString& line) {
    // Qt::endl flushes, so each line is out even if the run is cut short later.
    out() << line << Qt::endl;
}

// The names become the keys of actionsByKind_ and appear in the log lines. The switch has no
// default, which lets the compiler warn when a new kind is left out.
QString kindName(Monkey::Kind kind) {
    switch (kind) {
        case Monkey::Kind::tap:
            return QStringLiteral("tap");
        case Monkey::Kind::type:
            return QStringLiteral("type");
        case Monkey::Kind::key:
            return QStringLiteral("key");
        case Monkey::Kind::back:
            return QStringLiteral("back");
        case Monkey::Kind::scroll:
            return QStringLiteral("scroll");
        case Monkey::Kind::pause:
            return QStringLiteral("pause");
    }
    return QString();
}

}  // namespace

// faults_ keeps references to service_ and monkey_, so both must stay declared before it in the
// class. The order there also destroys app_ before the folder and the service it works with.
SoakRun::SoakRun(const Options& options)
    : options_(options), monkey_(options.seed), faults_(service_, monkey_) {}

bool SoakRun::run() {
    say(QStringLiteral("soak: seed %1, %2 minutes (replay: soak_kolora --seed %1 --minutes %2)")
            .arg(options_.seed)
            .arg(options_.minutes));
    // The clock starts before the setup, so signing in and downloading use up part of the minutes
    // asked for.
    clock_.start();
    if (!prepare()) {
        report(false);
        return false;
    }
    const qint64 end = static_cast<qint64>(options_.minutes * 60000);
    // The threshold is compared with the number of log lines, not with time or turns.
    nextRestart_ = monkey_.between(200, 400);
    while (clock_.elapsed() < end) {
        if (!act()) {
            report(false);
            return false;
        }
    }
    faults_.calm();
    const bool passed = closeAndAudit();
    report(passed);
    return passed;
}

// Brings the run to a signed-in user with every category downloaded. The service goes first
// because its address and certificate file are part of the program's setup. No fault is armed in
// this phase, since the schedule is stepped only from act(), so a failure here ends the run.
bool SoakRun::prepare() {
    if (!service_.start()) {
        return fail(QStringLiteral("the development service did not start: ") +
                    service_.errorString());
    }
    folder_ = std::make_unique<QTemporaryDir>();
    const auto setup = KoloraProcess::Setup::inFolder(
        folder_->path(), service_.baseUrl().toString(), service_.caFile());
    if (!setup) {
        return fail(QStringLiteral("the run's folders could not be made"));
    }
    setup_ = *setup;
    if (!startProgram()) {
        return false;
    }
    // A first sign-in of a new account asks for the names.
    if (!app_->waitForTop("LoginPage") || !signIn()) {
        return fail(QStringLiteral("the first sign-in did not reach the profile page"));
    }
    // The conditions run left to right and stop at the first that fails; the page on top is added
    // to the reason to show how far it got.
    if (!app_->waitForTop("UpdateProfilePage") ||
        !app_->type({{"class", "QTextEdit"}, {"index", 0}}, QStringLiteral("سارا")) ||
        !app_->type({{"class", "QTextEdit"}, {"index", 1}}, QStringLiteral("آزمون")) ||
        !app_->click({{"text", QStringLiteral("ثبت")}}) || !app_->waitForTop("MenuPage")) {
        return fail(QStringLiteral("the profile was not saved; top: ") + app_->topPage());
    }
    app_->skipTourIfShown();
    return downloadEverything();
}

bool SoakRun::startProgram() {
    app_ = std::make_unique<KoloraProcess>();
    // A new process starts with empty output. Keeping the old offset would make outputClean() skip
    // the first part of what the new one prints. The setup is reused as it was, so a restarted
    // program gets the same folders.
    outputSeen_ = 0;
    if (!app_->start(setup_)) {
        return fail(QStringLiteral("the program did not start: ") + app_->errorString());
    }
    return true;
}

// Signs in from the sign-in page as it stands: the terms, the number, then the code the
// service sent. False when the page did not get that far (faults may be on).
bool SoakRun::signIn() {
    // Counts attempts, including those that fail.
    ++signIns_;
    // An earlier attempt may have left the code dialog open; then the number is not asked for
    // again and only the code is entered.
    if (!app_->showsText(kCodeTitle)) {
        // A click toggles the box, so it is clicked only while unticked; a second click would
        // withdraw the consent.
        if (!app_->send({{"cmd", "read"}, {"class", "QCheckBox"}}).value("checked").toBool()) {
            app_->click({{"class", "QCheckBox"}});
        }
        if (!app_->type({{"class", "DigitsField"}, {"index", 0}}, kPhone) ||
            !app_->click({{"text", kSendCode}}) || !app_->waitForText(kCodeTitle, 8000)) {
            log_.add(QStringLiteral("sign in: no code asked for"));
            return false;
        }
    }
    // The code is read straight from the service by phone number. If there is none, the value is
    // an empty string and nothing is typed.
    const QString code =
        service_.dev("GET", QStringLiteral("/dev/codes")).object().value(kPhone).toString();
    const bool in =
        !code.isEmpty() && app_->type({{"class", "DigitsField"}, {"index", -1}}, code) &&
        app_->click({{"text", kConfirm}}) &&
        app_->sendUntil(
            {{"cmd", "top"}},
            [](const QJsonObject& a) { return a.value("page").toString() != "LoginPage"; }, 8000);
    if (!in) {
        // The code asked for may have been for another number, or run out: the next attempt
        // starts over from the number.
        log_.add(QStringLiteral("sign in: the code was not taken; the code dialog closed"));
        app_->send({{"cmd", "key"}, {"key", "Esc"}});
        QTest::qWait(300);
        return false;
    }
    log_.add(QStringLiteral("sign in"));
    return true;
}

bool SoakRun::downloadEverything() {
    if (!app_->click({{"name", "downloadButton"}}) || !app_->waitForTop("CategoriesPage")) {
        return fail(QStringLiteral("the categories page did not open"));
    }
    app_->skipTourIfShown(500);
    if (!app_->waitForText(QStringLiteral("دانلود")) ||
        !app_->click({{"text", QStringLiteral("دانلود همه مطالب")}})) {
        return fail(QStringLiteral("no download offered"));
    }
    // The first wait stores the number of download buttons in rows, and the second waits until as
    // many of them read as downloaded: with 7 rows it ends at a count of 7. The order matters,
    // because the second lambda reads what the first one wrote.
    int rows = 0;
    const bool done =
        app_->sendUntil({{"cmd", "count"}, {"class", "DownloadStateButton"}},
                        [&rows](const QJsonObject& a) {
                            rows = a.value("count").toInt();
                            return rows > 0;
                        }) &&
        app_->sendUntil(
            {{"cmd", "count"}, {"class", "DownloadStateButton"}, {"text", kDownloaded}},
            [&rows](const QJsonObject& a) { return a.value("count").toInt() == rows; }, 60000);
    if (!done) {
        return fail(QStringLiteral("the download did not finish"));
    }
    log_.add(QStringLiteral("downloaded every category"));
    return true;
}

// Plays one turn of the run. False means the run is over: the program is unhealthy or a restart
// failed. A failed sign-in or an action the driver could not do still counts as a good turn.
bool SoakRun::act() {
    if (!programHealthy()) {
        return false;
    }
    const QString top = app_->topPage();
    if (!top.isEmpty()) {
        screens_.insert(top);
    }
    // Four times in five the sign-in page gets a proper sign-in, as random actions alone would
    // hardly get past it; otherwise it is treated like any page. A sign-in turn returns before the
    // fault schedule is stepped.
    if (top == QLatin1String("LoginPage") && monkey_.chance(0.8)) {
        signIn();
        return true;
    }
    if (const QString change = faults_.step(); !change.isEmpty()) {
        log_.add(change);
    }
    // Sign-ins and fault changes add log lines as well, so they bring the restart closer. At 312
    // lines a draw of 250 sets the next one at 562.
    if (log_.count() >= nextRestart_) {
        nextRestart_ = static_cast<int>(log_.count()) + monkey_.between(200, 400);
        return restart();
    }

    // The list is fetched anew each turn because a command names a control by its position in it.
    // The positions gathered in fields use the same numbering.
    const QJsonArray controls = app_->send({{"cmd", "controls"}}).value("controls").toArray();
    QList<int> fields;
    for (int i = 0; i < controls.size(); ++i) {
        if (controls[i].toObject().value("field").toBool()) {
            fields.append(i);
        }
    }
    const Monkey::Action action = monkey_.next(static_cast<int>(controls.size()), fields);
    // Counted before sending, so actions that could not be done are included.
    ++actionsByKind_[kindName(action.kind)];
    QString line = QStringLiteral("[%1] %2").arg(top, kindName(action.kind));
    if (!action.command.isEmpty()) {
        const QJsonObject answer = app_->send(action.command);
        // Values are cut to 60 characters, since a typed text can be made of up to 60 pieces.
        for (const char* detail : {"key", "text", "delta"}) {
            if (action.command.contains(detail)) {
                line += QStringLiteral(" %1=%2").arg(
                    QString::fromLatin1(detail),
                    action.command.value(detail).toVariant().toString().left(60));
            }
        }
        line += answer.value("ok").toBool()
                    ? QStringLiteral(" -> ") + answer.value("target").toString()
                    : QStringLiteral(" (not done: %1)").arg(answer.value("error").toString());
    }
    log_.add(line);
    QTest::qWait(action.pauseMs);
    return true;
}

// Faults are ended before the window is closed, but the schedule keeps its current stretch, so in
// a faulty one new faults may be armed again soon after the restart.
bool SoakRun::restart() {
    log_.add(QStringLiteral("close the window and start again"));
    faults_.calm();
    if (!closeAndAudit()) {
        return false;
    }
    ++restarts_;
    return startProgram();
}

// Checks that the program is still well, closes it, and audits the store only once the process has
// ended. Looking at health first keeps a program that died by itself from being taken for one that
// was closed.
bool SoakRun::closeAndAudit() {
    if (!programHealthy()) {
        return false;
    }
    if (!closeWindow()) {
        return false;
    }
    // Looked at again after the end, because some reports, such as the leak sanitizer's, are
    // printed only as the process exits.
    if (!outputClean()) {
        return false;
    }
    int boxes = 0;
    const QStringList problems = StoreAudit(setup_.storeHome, setup_.cipherKeyFile).run(&boxes);
    ++audits_;
    boxesChecked_ += boxes;
    if (!problems.isEmpty()) {
        return fail(QStringLiteral("the store audit found:\n  ") +
                    problems.join(QStringLiteral("\n  ")));
    }
    return true;
}

// Closes the window as a user does: a page with unsaved work asks first, and the user
// answers with any of the question's buttons (staying is one), then closes again.
bool SoakRun::closeWindow() {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (app_->askToQuit(3000)) {
            if (!app_->endedCleanly()) {
                return fail(QStringLiteral("the program did not end cleanly when closed (%1)")
                                .arg(app_->howItEnded()));
            }
            return true;
        }
        // The control is drawn from 0 to 99 without listing what shows, and a tap that misses
        // costs only one of the ten attempts.
        const QJsonObject answer =
            app_->send({{"cmd", "click"}, {"control", monkey_.between(0, 99)}});
        log_.add(QStringLiteral("[closing] tap -> ") + answer.value("target").toString());
        QTest::qWait(500);
    }
    return fail(QStringLiteral("the window did not close after ten attempts"));
}

// The output is checked before the process, so when a crash left a report, the report's mark
// becomes the recorded reason and not just the fact that the program ended.
bool SoakRun::programHealthy() {
    if (!outputClean()) {
        return false;
    }
    if (!app_->isRunning()) {
        return fail(QStringLiteral("the program ended on its own (%1)").arg(app_->howItEnded()));
    }
    return true;
}

bool SoakRun::outputClean() {
    const QString output = app_->output();
    // Only text added since the last look is searched: with 5000 characters seen and 5200 now, the
    // last 200 are. startProgram() sets the offset back to 0 for each new process.
    const QString fresh = output.mid(outputSeen_);
    outputSeen_ = output.size();
    for (const QString& mark : kFailureMarks) {
        if (fresh.contains(mark)) {
            return fail(QStringLiteral("the program printed \"%1\"").arg(mark));
        }
    }
    return true;
}

// Keeps the first reason, which is nearest the cause, and ignores later ones. It returns false so
// that a caller can record the reason and give up in one statement.
bool SoakRun::fail(const QString& why) {
    if (failure_.isEmpty()) {
        failure_ = why;
    }
    return false;
}

// Prints the totals for every run, and for a failed one also the reason, the last actions and the
// program's output. It must cope with a run that failed during the setup, when some totals are
// still zero.
void SoakRun::report(bool passed) {
    QStringList kinds;
    for (const auto& [kind, count] : actionsByKind_) {
        kinds << QStringLiteral("%1 %2").arg(kind).arg(count);
    }
    QStringList injected;
    int faultCount = 0;
    for (const auto& [kind, count] : faults_.injected()) {
        injected << QStringLiteral("%1 %2").arg(kind).arg(count);
        faultCount += count;
    }
    QStringList screens(screens_.begin(), screens_.end());
    // A QSet has no fixed order, so the names are sorted to make reports comparable.
    screens.sort();
    say(QStringLiteral("soak: %1 s, %2 actions (%3)")
            .arg(clock_.elapsed() / 1000)
            .arg(log_.count())
            .arg(kinds.join(QStringLiteral(", "))));
    say(QStringLiteral("soak: %1 screens visited: %2")
            .arg(screens.size())
            .arg(screens.join(QStringLiteral(", "))));
    say(QStringLiteral("soak: %1 faults injected (%2)")
            .arg(faultCount)
            .arg(injected.join(QStringLiteral(", "))));
    say(QStringLiteral("soak: %1 sign-ins, %2 restarts, %3 store audits (%4 box checks)")
            .arg(signIns_)
            .arg(restarts_)
            .arg(audits_)
            .arg(boxesChecked_));
    if (passed) {
        say(QStringLiteral("soak: passed (seed %1)").arg(options_.seed));
        return;
    }
    say(QStringLiteral("soak: FAILED (seed %1): %2").arg(options_.seed).arg(failure_));
    say(QStringLiteral("soak: the last actions:"));
    for (const QString& line : log_.lines()) {
        say(QStringLiteral("  ") + line);
    }
    // There is no program object yet if the setup failed before startProgram().
    if (app_) {
        // A sanitizer's report whole; otherwise the end of what the program printed.
        const QString output = app_->output();
        // Finds the earliest mark, whichever it is: with marks at 900 and 400 the output is
        // printed from 400, up to 60000 characters. If none is found, from stays -1 and the last
        // 6000 characters are printed.
        qsizetype from = -1;
        for (const QString& mark : kFailureMarks) {
            const qsizetype at = output.indexOf(mark);
            if (at >= 0 && (from < 0 || at < from)) {
                from = at;
            }
        }
        say(QStringLiteral("soak: the program's output%1:\n")
                .arg(from >= 0 ? QStringLiteral(" from its report") : QStringLiteral(", its end")) +
            (from >= 0 ? output.mid(from, 60000) : output.right(6000)));
    }
}
