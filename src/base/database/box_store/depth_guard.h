#pragma once

namespace box_store {

// Counts one level of nesting back out when a nested value has been read or written.
struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
};

}  // namespace box_store
