#pragma once

#include <QJsonObject>
#include <QString>
#include <random>

// Chooses what a restless user does next. Every choice comes from the seeded
// generator, so one seed gives one sequence of choices; what they land on follows
// from the screens the program shows at that moment.
class Monkey {
  public:
    enum class Kind { tap, type, key, back, scroll, pause };
    struct Action {
        Kind kind = Kind::pause;
        QJsonObject command;  // the driver command; empty for a pause
        int pauseMs = 0;      // how long to wait after it
    };

    explicit Monkey(quint64 seed) : random_(seed) {}

    // `controls`: how many controls show now; `fields`: the indexes among them
    // that take text.
    Action next(int controls, const QList<int>& fields);
    // A number in [low, high], from the run's generator.
    int between(int low, int high);
    bool chance(double probability);

  private:
    QString someText();

    std::mt19937_64 random_;
};
