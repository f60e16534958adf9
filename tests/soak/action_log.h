#pragma once

#include <QString>
#include <QStringList>
#include <deque>

// The most recent actions of a run, oldest first, for the report of a failure.
class ActionLog {
  public:
    explicit ActionLog(std::size_t keep = 50) : keep_(keep) {}

    void add(const QString& action) {
        ++count_;
        lines_.push_back(QStringLiteral("%1  %2").arg(count_, 6).arg(action));
        if (lines_.size() > keep_) {
            lines_.pop_front();
        }
    }
    long count() const { return count_; }
    QStringList lines() const { return QStringList(lines_.begin(), lines_.end()); }

  private:
    std::size_t keep_;
    long count_ = 0;
    std::deque<QString> lines_;
};
