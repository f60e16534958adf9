#pragma once

#include <QJsonObject>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Faults injected through /dev/faults for the next calls of a path.
struct Fault {
    std::string method;  // empty: any method
    std::string path;    // exact path, or a prefix when it ends in '*'
    int remaining = 1;   // calls still to fail
    int status = 0;      // 0: answer normally (after the delay)
    int delayMs = 0;
    bool wrongShape = false;          // a 200 whose body has the wrong JSON shape
    std::optional<std::string> body;  // the body to send instead
    bool drop = false;                // cut the connection in the middle of the answer

    static std::optional<Fault> fromJson(const QJsonObject& json, QString* error);
    QJsonObject toJson() const;
};

class FaultTable {
  public:
    void add(Fault fault);
    void clear();
    std::vector<Fault> list() const;
    // The fault for this call, counted as used; the first matching one wins.
    std::optional<Fault> take(const std::string& method, const std::string& path);

  private:
    mutable std::mutex mutex_;
    std::vector<Fault> faults_;
};
