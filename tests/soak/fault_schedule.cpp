/*
 * Turns one call per action into alternating calm and faulty stretches, and within a faulty one
 * arms faults on the development service at random. Stretch lengths, fault kinds and their
 * parameters are drawn from the generator the run shares with its user actions, so they follow the
 * seed too.
 */
#include "fault_schedule.h"

#include "monkey.h"
#include "support/dev_service_process.h"

QString FaultSchedule::step() {
    // The counter starts at 0 with faults off, so the first call opens a faulty stretch. A draw of
    // 40 then lets 40 calls pass before the next switch.
    if (stretchLeft_-- <= 0) {
        faulty_ = !faulty_;
        stretchLeft_ = monkey_.between(40, 160);
        if (!faulty_) {
            calm();
            return QStringLiteral("faults off");
        }
        return QStringLiteral("faults on");
    }
    if (faulty_ && monkey_.chance(0.12)) {
        return armOne();
    }
    return QString();
}

void FaultSchedule::calm() {
    service_.dev("DELETE", QStringLiteral("/dev/faults"));
}

QString FaultSchedule::armOne() {
    QJsonObject fault{{"path", "/api/*"}, {"count", monkey_.between(1, 3)}};
    QString kind;
    const int roll = monkey_.between(1, 100);
    if (roll <= 25) {
        kind = QStringLiteral("5xx");
        fault.insert("status", monkey_.chance(0.5) ? 500 : (monkey_.chance(0.5) ? 502 : 503));
    } else if (roll <= 45) {
        kind = QStringLiteral("dropped connection");
        fault.insert("drop", true);
    } else if (roll <= 65) {
        kind = QStringLiteral("slow answer");
        fault.insert("delay_ms", monkey_.between(1500, 6000));
    } else if (roll <= 90) {
        kind = QStringLiteral("wrong-shaped body");
        fault.insert("wrong_shape", true);
    } else {
        kind = QStringLiteral("refused token");
        // Tokens are expired at once by their own call instead of being armed for coming requests,
        // so the count drawn above plays no part and the kind is tallied here.
        service_.dev("POST", QStringLiteral("/dev/tokens/expire"));
        ++injected_[kind];
        return kind;
    }
    if (!service_.injectFault(fault)) {
        return QStringLiteral("fault not armed: ") + kind;
    }
    ++injected_[kind];
    return QStringLiteral("fault: %1 x%2").arg(kind).arg(fault.value("count").toInt());
}
