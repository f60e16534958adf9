#pragma once

#include <memory>
#include <optional>
#include <utility>

// An optional nested record, held through a shared pointer to an immutable value.
// Reads like std::optional<T> (if (d.user), d.user->firstName, d.user = user,
// d.user = std::nullopt), but a record that nests others stays small and cheap to copy:
// a word list of 100,000 entries copies pointers, not every author's and category's
// fields, and words read together may share one category. To change a nested record,
// copy it out, change the copy and assign it back.
template <class T>
class SharedRecord {
  public:
    SharedRecord() = default;
    SharedRecord(std::nullopt_t) {}
    SharedRecord(T value) : record_(std::make_shared<const T>(std::move(value))) {}
    SharedRecord(std::optional<T> value) {
        if (value)
            record_ = std::make_shared<const T>(std::move(*value));
    }
    SharedRecord(std::shared_ptr<const T> record) : record_(std::move(record)) {}

    bool has_value() const { return record_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *record_; }
    const T* operator->() const { return record_.get(); }
    // The record; throws std::bad_optional_access when there is none.
    const T& value() const {
        if (!record_)
            throw std::bad_optional_access();
        return *record_;
    }
    void reset() { record_.reset(); }
    // The shared value itself, to hand the same record to another owner.
    const std::shared_ptr<const T>& pointer() const { return record_; }

    friend bool operator==(const SharedRecord& record, std::nullopt_t) { return !record; }

  private:
    std::shared_ptr<const T> record_;
};
