#pragma once

#include <QString>
#include <memory>
#include <mutex>

#include "database/box_store/box.h"

// A box opened for one store operation and closed again when the operation
// ends, whether it ends normally or by an exception.
class OpenBox {
  public:
    explicit OpenBox(const QString& name);
    ~OpenBox();
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

    box_store::Box& operator*() const { return *box_; }
    box_store::Box* operator->() const { return box_.get(); }

  private:
    // Taken first and released last: the box is this thread's from its opening to its closing.
    std::unique_lock<std::recursive_mutex> claim_;
    std::shared_ptr<box_store::Box> box_;
};
