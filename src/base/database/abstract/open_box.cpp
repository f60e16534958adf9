#include "database/abstract/open_box.h"

#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"

OpenBox::OpenBox(const QString& name)
    : claim_(Boxes::store().claim(name)), box_(Boxes::store().open(name, Boxes::cipherKey())) {}

OpenBox::~OpenBox() {
    try {
        box_->close();
    } catch (...) {
        // Closing never fails in a way the operation could still act on.
    }
}
