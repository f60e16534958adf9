#pragma once

#include <QString>
#include <map>

class DevServiceProcess;
class Monkey;

// Switches the development service's faults on and off during a run: stretches
// of calm, and stretches in which calls fail now and then — dropped
// connections, 5xx answers, slow answers, bodies of the wrong shape, and
// now and then every access token refused.
class FaultSchedule {
  public:
    FaultSchedule(DevServiceProcess& service, Monkey& monkey)
        : service_(service), monkey_(monkey) {}

    // Called once per action; answers what it changed ("" when nothing).
    QString step();
    // Ends every fault (before the checks at the end of a run).
    void calm();
    // How many of each kind were armed.
    const std::map<QString, int>& injected() const { return injected_; }

  private:
    QString armOne();

    DevServiceProcess& service_;
    Monkey& monkey_;
    bool faulty_ = false;
    int stretchLeft_ = 0;
    std::map<QString, int> injected_;
};
