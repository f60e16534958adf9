#pragma once

#include <stdexcept>
#include <string>

namespace box_store {

// A frame passed its checksum but its contents cannot be decoded. The box that meets one
// fails to open with a StoreError that names the frame.
class ValueDecodeError : public std::runtime_error {
  public:
    explicit ValueDecodeError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace box_store
