#pragma once

#include <QObject>
#include <chrono>

// Counts the jobs that are running: sequences of a service call and store steps that go on
// whatever happens to the screen that started them. The program waits for them before it
// ends, and screens ask whether any runs.
class JobTracker : public QObject {
    Q_OBJECT
  public:
    // How long the program waits at exit for jobs still talking to the service. Their store
    // steps never start after that: a call cut off at exit fails like any dropped connection.
    static constexpr std::chrono::seconds kExitLimit{30};

    static JobTracker& instance();

    int running() const { return running_; }

    // Runs the event loop until no job runs or `limit` has passed, then waits (without a
    // limit) for the workers that write the store. Answers whether every job ended.
    bool waitForAll(std::chrono::milliseconds limit);

    // Held by a job from its start to its end.
    class Run {
      public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
    };

  Q_SIGNALS:
    void runningChanged(int running);

  private:
    JobTracker() = default;
    void started();
    void ended();

    int running_ = 0;
};
