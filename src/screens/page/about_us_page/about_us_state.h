#pragma once

#include <QString>
#include <optional>

#include "model/settings.h"

// failed: the service's answer did not come and no copy is kept; the page says why and offers
// to try again.
enum class AboutUsStatus { loaded, loading, showWarningMessage, failed };

struct AboutUsState {
    AboutUsStatus status = AboutUsStatus::loaded;
    // The settings shown: the service's answer or the stored copy.
    std::optional<Settings> settings;
    QString warningMessage;

    AboutUsState copyWith(AboutUsStatus next, std::optional<QString> message = {}) const {
        AboutUsState copy = *this;
        copy.status = next;
        if (message) {
            copy.warningMessage = *message;
        }
        return copy;
    }
};
