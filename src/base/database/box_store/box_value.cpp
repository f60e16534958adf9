/*
 * Moves lists and maps into values and compares values by kind, then contents.
 */
#include "database/box_store/box_value.h"

namespace box_store {

BoxValue::BoxValue(BoxList list) : data_(std::move(list)) {}
BoxValue::BoxValue(BoxMap map) : data_(std::move(map)) {}

// Integer 1 and double 1.0 differ, as they are different alternatives.
bool operator==(const BoxValue& a, const BoxValue& b) {
    return a.data_ == b.data_;
}

}  // namespace box_store
