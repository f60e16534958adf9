/*
 * Turns the held code into words, a failure kind or a StoreError, using the platform's ioErrorText
 * and ioErrorKind for both lookups.
 */
#include "database/box_store/io_status.h"

namespace box_store {

QString IoStatus::text() const {
    return ioErrorText(code_);
}

StoreError::Kind IoStatus::kind() const {
    return ioErrorKind(code_);
}

StoreError IoStatus::error(const QString& box, const QString& what) const {
    return StoreError(box, what.arg(text()), kind());
}

StoreError IoStatus::error() const {
    return StoreError(text(), kind());
}

}  // namespace box_store
