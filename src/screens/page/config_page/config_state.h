/*
 * Describes the settings screen by a status and a configuration; copyWith always changes the
 * status but keeps the configuration when none is given.
 */
#pragma once

#include <optional>

#include "model/app_config.h"

enum class ConfigStatus { init, loaded, loading, close_page };

struct ConfigState {
    ConfigStatus status = ConfigStatus::init;
    AppConfig config;

    ConfigState copyWith(ConfigStatus next, std::optional<AppConfig> nextConfig = {}) const {
        ConfigState copy = *this;
        copy.status = next;
        if (nextConfig) {
            copy.config = *nextConfig;
        }
        return copy;
    }
};
