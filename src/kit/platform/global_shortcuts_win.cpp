// Windows: RegisterHotKey without a window posts WM_HOTKEY to this thread, where the event
// dispatcher hands it to the native event filter.
#ifndef NOMINMAX  // Qt's headers may have defined it
#define NOMINMAX
#endif
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QLoggingCategory>

#include "platform/global_shortcuts_platform.h"

Q_LOGGING_CATEGORY(lcShortcuts, "kolora.platform.shortcuts")

namespace {

// The virtual key of a Qt key; 0 for keys without one here.
UINT virtualKeyOf(Qt::Key key) {
    // Qt uses the upper-case ASCII codes for letters and digits, as Windows does: Key_A and the
    // virtual key for A are both 0x41.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return UINT(key);  // the same codes
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Both ranges are consecutive, so F5 is VK_F1 + 4.
        return UINT(VK_F1 + (key - Qt::Key_F1));
    }
    switch (key) {
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Return:
            return VK_RETURN;
        case Qt::Key_Tab:
            return VK_TAB;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Pause:
            return VK_PAUSE;
        default:
            return 0;
    }
}

UINT modifiersOf(Qt::KeyboardModifiers held) {
    // Without this flag, holding the keys down would post a stream of WM_HOTKEY messages instead
    // of one.
    UINT mods = MOD_NOREPEAT;
    if (held & Qt::ShiftModifier) {
        mods |= MOD_SHIFT;
    }
    if (held & Qt::ControlModifier) {
        mods |= MOD_CONTROL;
    }
    if (held & Qt::AltModifier) {
        mods |= MOD_ALT;
    }
    if (held & Qt::MetaModifier) {
        mods |= MOD_WIN;
    }
    return mods;
}

// Hot key ids: one per slot, from this base.
constexpr int kFirstId = 0x4b00;

}  // namespace

// Keeps no list of grabs: the hot key id in the message is enough to tell the slot.
struct GlobalShortcuts::Platform::Native : QAbstractNativeEventFilter {
    Activated activated;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_dispatcher_MSG" && type != "windows_generic_MSG") {
            return false;
        }
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_HOTKEY) {
            return false;
        }
        // Reverses the id arithmetic of grab(): 0x4b01 - 0x4b00 = 1, which is Slot::watch. The
        // range check leaves other hot keys alone and relies on lookup being the first slot in the
        // enum and escape the last.
        const int slot = int(msg->wParam) - kFirstId;
        if (slot < int(Slot::lookup) || slot > int(Slot::escape)) {
            return false;
        }
        activated(Slot(slot));
        return true;
    }
};

// Hot keys registered without a window belong to the calling thread, so this object must be made,
// used and destroyed on one thread, the one whose dispatcher feeds the filter.
GlobalShortcuts::Platform::Platform(Activated activated) : native_(std::make_unique<Native>()) {
    native_->activated = std::move(activated);
    QCoreApplication::instance()->installNativeEventFilter(native_.get());
}

GlobalShortcuts::Platform::~Platform() {
    // Unregistering an id that is not registered merely fails, so every slot is tried without
    // knowing which are held. A new slot has to be added to this list.
    for (const Slot slot : {Slot::lookup, Slot::watch, Slot::escape}) {
        UnregisterHotKey(nullptr, kFirstId + int(slot));
    }
    QCoreApplication::instance()->removeNativeEventFilter(native_.get());
}

bool GlobalShortcuts::Platform::available() {
    return true;
}

bool GlobalShortcuts::Platform::canName(Qt::Key key) {
    return virtualKeyOf(key) != 0;
}

// The id depends on the slot alone, so a slot's old keys must be released before new ones are
// registered; GlobalShortcuts::set() does so.
bool GlobalShortcuts::Platform::grab(Slot slot, QKeyCombination keys) {
    if (RegisterHotKey(nullptr, kFirstId + int(slot), modifiersOf(keys.keyboardModifiers()),
                       virtualKeyOf(keys.key()))) {
        return true;
    }
    // ERROR_HOTKEY_ALREADY_REGISTERED: another program holds these keys.
    qCInfo(lcShortcuts) << "keys" << keys << "refused, error" << GetLastError();
    return false;
}

void GlobalShortcuts::Platform::release(Slot slot) {
    UnregisterHotKey(nullptr, kFirstId + int(slot));
}
