// X11: XInput2 raw button events selected on the root window reach this program for every
// press, whichever window is under the pointer, without grabbing the pointer from anyone.
// They carry no position, so the pointer is asked where it is when one comes.
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>

#include "platform/outside_click_watch_events.h"

Q_LOGGING_CATEGORY(lcClickWatch, "kolora.platform.clicks")

namespace {

// Buttons 4 to 7 are the wheel's turns, not clicks.
constexpr std::uint32_t kLastClickButton = 3;

xcb_connection_t* connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The major opcode of XInput 2.2 or later on this server; 0 when it has none.
std::uint8_t xinputOpcode(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present) {
        return 0;
    }
    // A client asks for one version and may not ask for an older one later; Qt asked already
    // on this connection, and the answer is the version both sides know.
    xcb_generic_error_t* error = nullptr;
    xcb_input_xi_query_version_reply_t* reply =
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 4), &error);
    if (error) {
        qCInfo(lcClickWatch) << "no XInput2 version, X error" << int(error->error_code);
        free(error);
        return 0;
    }
    const bool recent = reply && (reply->major_version > 2 ||
                                  (reply->major_version == 2 && reply->minor_version >= 2));
    free(reply);
    return recent ? extension->major_opcode : 0;
}

struct RootButtonEvents : OutsideClickWatch::Events, QAbstractNativeEventFilter {
    struct Mask {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    };

    QWidget* window;
    std::function<void()> pressedOutside;
    xcb_connection_t* c;
    xcb_window_t root;
    std::uint8_t opcode;

    RootButtonEvents(QWidget* window, std::function<void()> pressedOutside, xcb_connection_t* c,
                     std::uint8_t opcode)
        : window(window),
          pressedOutside(std::move(pressedOutside)),
          c(c),
          root(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root),
          opcode(opcode) {
        qGuiApp->installNativeEventFilter(this);
    }

    ~RootButtonEvents() override {
        qGuiApp->removeNativeEventFilter(this);
        const Mask none = mask(0);
        xcb_input_xi_select_events(c, root, 1, &none.head);
        xcb_flush(c);
    }

    // Only this program's own selection for the master devices changes; Qt's for all devices
    // on the root window stays as it is.
    static Mask mask(std::uint32_t bits) { return Mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, bits}; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC) {
            return false;
        }
        const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
        if (generic->extension != opcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS) {
            return false;
        }
        const auto* press = static_cast<const xcb_input_raw_button_press_event_t*>(message);
        if (press->detail >= 1 && press->detail <= kLastClickButton &&
            !window->frameGeometry().contains(QCursor::pos())) {
            pressedOutside();
        }
        // Qt selects no raw events and has nothing to do with them.
        return true;
    }
};

}  // namespace

std::unique_ptr<OutsideClickWatch::Events> OutsideClickWatch::Events::listen(
    QWidget* window, std::function<void()> pressedOutside) {
    xcb_connection_t* c = connection();
    const std::uint8_t opcode = c ? xinputOpcode(c) : 0;
    if (!opcode) {
        return nullptr;
    }
    auto events = std::make_unique<RootButtonEvents>(window, std::move(pressedOutside), c, opcode);
    const RootButtonEvents::Mask presses =
        RootButtonEvents::mask(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS);
    if (xcb_generic_error_t* error = xcb_request_check(
            c, xcb_input_xi_select_events_checked(c, events->root, 1, &presses.head))) {
        qCInfo(lcClickWatch) << "raw button presses refused, X error" << int(error->error_code);
        free(error);
        return nullptr;
    }
    return events;
}
