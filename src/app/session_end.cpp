#include "app/session_end.h"

#include <QLoggingCategory>

#include "api_service/clients/api_interceptors.h"
#include "app/navigator.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/user_database.h"
#include "page/splash_screen_page/splash_screen.h"

Q_LOGGING_CATEGORY(lcSession, "kolora.session")

void installSessionEndHandler() {
    ApiInterceptors::setUnauthorizedHandler([]() {
        try {
            sl<UserDatabase>().clear();
        } catch (const StoreError& e) {
            qCWarning(lcSession) << "could not clear the stored user:" << e.message();
        }
        if (Navigator* nav = Navigator::instance()) {
            nav->pushAndRemoveAll(new SplashScreen());
        }
    });
}
