// X11: the keys are grabbed on the root window, so that the server sends their presses to this
// program whichever window has the focus. Wayland gives no program such keys.
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QLoggingCategory>

#include "platform/global_shortcuts_platform.h"

Q_LOGGING_CATEGORY(lcShortcuts, "kolora.platform.shortcuts")

namespace {

// Alt is taken to be Mod1 and the Windows key Mod4, the usual X11 assignment.
constexpr std::uint16_t kShift = XCB_MOD_MASK_SHIFT;
constexpr std::uint16_t kControl = XCB_MOD_MASK_CONTROL;
constexpr std::uint16_t kAlt = XCB_MOD_MASK_1;
constexpr std::uint16_t kSuper = XCB_MOD_MASK_4;
// Caps Lock and Num Lock (Mod2 on every common layout) change nothing: each grab is made
// with every mix of the two.
constexpr std::uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                           XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Null without an application object or when Qt does not run on X11, so callers must check it.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The X keysym of a Qt key; 0 for keys without one here.
xcb_keysym_t keysymOf(Qt::Key key) {
    // Letters map to the lower-case keysyms, which are their character codes: Key_C is 2 past
    // Key_A and gives 'a' + 2 = 'c'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return xcb_keysym_t(u'a' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return xcb_keysym_t(u'0' + (key - Qt::Key_0));
    }
    // The function keysyms are consecutive from F1 at 0xffbe, so F5 gives 0xffbe + 4 = 0xffc2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return xcb_keysym_t(0xffbe + (key - Qt::Key_F1));
    }
    switch (key) {
        case Qt::Key_Escape:
            return 0xff1b;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_Return:
            return 0xff0d;
        case Qt::Key_Tab:
            return 0xff09;
        case Qt::Key_Insert:
            return 0xff63;
        case Qt::Key_Delete:
            return 0xffff;
        case Qt::Key_Home:
            return 0xff50;
        case Qt::Key_End:
            return 0xff57;
        case Qt::Key_PageUp:
            return 0xff55;
        case Qt::Key_PageDown:
            return 0xff56;
        case Qt::Key_Pause:
            return 0xff13;
        default:
            return 0;
    }
}

// The first key code of the keyboard that gives `keysym`; 0 when none does.
xcb_keycode_t keycodeOf(xcb_connection_t* c, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    // Both ends are included: key codes 8 to 255 make 248.
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), std::uint8_t(count)), nullptr);
    if (!reply) {
        return 0;
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && !found; ++code) {
        // The reply is one flat table with perCode keysyms for each key code. With 7 per code and
        // a first code of 8, index 30 covers entries 210 to 216 and stands for key code 38. Any
        // level may match, not just the unshifted one.
        for (int level = 0; level < perCode; ++level) {
            if (syms[code * perCode + level] == keysym) {
                found = xcb_keycode_t(first + code);
                break;
            }
        }
    }
    // xcb allocates replies with malloc and leaves freeing them to the caller.
    free(reply);
    return found;
}

std::uint16_t modifiersOf(Qt::KeyboardModifiers held) {
    std::uint16_t mods = 0;
    if (held & Qt::ShiftModifier) {
        mods |= kShift;
    }
    if (held & Qt::ControlModifier) {
        mods |= kControl;
    }
    if (held & Qt::AltModifier) {
        mods |= kAlt;
    }
    if (held & Qt::MetaModifier) {
        mods |= kSuper;
    }
    return mods;
}

}  // namespace

// Holds the connection and the grabs, and turns key presses into slots. A null connection means
// that shortcuts are unavailable; then no filter is installed and no grab can be made.
struct GlobalShortcuts::Platform::Native : QAbstractNativeEventFilter {
    struct Grab {
        xcb_keycode_t code;
        std::uint16_t mods;
    };

    Activated activated;
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    std::map<Slot, Grab> grabs;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS) {
            return false;
        }
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        // The state also carries lock and mouse button bits, which have to go before the
        // comparison. Ctrl+Alt with Num Lock on arrives as 0x04 + 0x08 + 0x10 = 0x1c and is
        // compared as 0x0c.
        const std::uint16_t mods = press->state & (kShift | kControl | kAlt | kSuper);
        for (const auto& [slot, grab] : grabs) {
            if (grab.code == press->detail && grab.mods == mods) {
                // The handler may set or clear shortcuts and so change the map being walked;
                // returning right after the call keeps the loop from touching it again. Returning
                // true also stops Qt from handling the press.
                activated(slot);
                return true;
            }
        }
        return false;
    }

    // Has to cover the same lock variants as grab(), or some would stay taken. The flush is needed
    // because xcb otherwise keeps the requests in its buffer.
    void ungrab(const Grab& grab) {
        for (const std::uint16_t extra : kLockVariants) {
            xcb_ungrab_key(c, grab.code, root, std::uint16_t(grab.mods | extra));
        }
        xcb_flush(c);
    }
};

GlobalShortcuts::Platform::Platform(Activated activated) : native_(std::make_unique<Native>()) {
    native_->activated = std::move(activated);
    native_->c = available() ? connection() : nullptr;
    if (native_->c) {
        native_->root = rootOf(native_->c);
        qGuiApp->installNativeEventFilter(native_.get());
    }
}

GlobalShortcuts::Platform::~Platform() {
    // Without a connection the constructor installed nothing, so there is nothing to undo.
    if (!native_->c) {
        return;
    }
    for (const auto& entry : native_->grabs) {
        native_->ungrab(entry.second);
    }
    qGuiApp->removeNativeEventFilter(native_.get());
}

bool GlobalShortcuts::Platform::available() {
    return QGuiApplication::platformName() == QLatin1String("xcb") && connection() != nullptr;
}

bool GlobalShortcuts::Platform::canName(Qt::Key key) {
    return keysymOf(key) != 0;
}

bool GlobalShortcuts::Platform::grab(Slot slot, QKeyCombination keys) {
    xcb_connection_t* c = native_->c;
    if (!c) {
        return false;
    }
    const xcb_keycode_t code = keycodeOf(c, keysymOf(keys.key()));
    if (!code) {
        qCWarning(lcShortcuts) << "no key code on this keyboard for" << keys;
        return false;
    }
    const Native::Grab grab{code, modifiersOf(keys.keyboardModifiers())};
    xcb_void_cookie_t cookies[std::size(kLockVariants)];
    // All four requests go out before the first is checked, so the server is not waited for
    // between them. Mode 0 for owner events has presses reported against the root window, and the
    // async modes keep keyboard and pointer events flowing during a grab.
    for (std::size_t i = 0; i < std::size(kLockVariants); ++i) {
        cookies[i] =
            xcb_grab_key_checked(c, 0, native_->root, std::uint16_t(grab.mods | kLockVariants[i]),
                                 code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    bool held = true;
    // The loop goes on after a refusal so that each cookie is checked and each error freed.
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            // BadAccess: another client grabbed the same keys first.
            qCInfo(lcShortcuts) << "keys" << keys << "refused, X error" << int(error->error_code);
            free(error);
            held = false;
        }
    }
    // A grab is all or nothing: if one lock variant is refused, those already obtained are given
    // back. Ungrabbing a variant that was not obtained has no effect.
    if (!held) {
        native_->ungrab(grab);
        return false;
    }
    // Recorded only once every variant is held, since the event filter, release() and the
    // destructor all work from this map.
    native_->grabs[slot] = grab;
    return true;
}

void GlobalShortcuts::Platform::release(Slot slot) {
    const auto found = native_->grabs.find(slot);
    if (found == native_->grabs.end()) {
        return;
    }
    native_->ungrab(found->second);
    native_->grabs.erase(found);
}
