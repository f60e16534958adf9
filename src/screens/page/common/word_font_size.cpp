/*
 * Looks the size up afresh on each call, so a replaced configuration counts from the next call.
 */
#include "page/common/word_font_size.h"

#include <algorithm>

#include "core/service_locator.h"
#include "model/app_config.h"
#include "page/config_page/config_cubit.h"

int wordFontSizeInUse() {
    ServiceLocator& locator = ServiceLocator::instance();
    const qint64 size =
        locator.isRegistered<AppConfig>() ? sl<AppConfig>().fontSize : AppConfig::kDefaultFontSize;
    // Clamped while still 64 bits wide: narrowed first, a huge value could wrap.
    return static_cast<int>(
        std::clamp<qint64>(size, ConfigCubit::kSmallestSize, ConfigCubit::kLargestSize));
}
