#pragma once

namespace Utils {

// A window narrower than 380 logical pixels gets the smaller text sizes.
constexpr bool isSmallDevice(int windowWidth) {
    return windowWidth < 380;
}

}  // namespace Utils
