#include "app/session_end.h"

#include <QLoggingCategory>

#include "api_service/clients/api_interceptors.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/login/ui/login_page.h"
#include "page/splash_screen_page/splash_screen.h"
#include "shell/navigator.h"

Q_LOGGING_CATEGORY(lcSession, "kolora.session")

void installSessionEndHandler() {
    ApiInterceptors::setUnauthorizedHandler([]() {
        bool cleared = true;
        try {
            sl<UserDatabase>().clear();
        } catch (const StoreError& e) {
            qCWarning(lcSession) << "could not clear the stored user:" << e.message();
            cleared = false;
        }
        sl<LoggedInUserCubit>().updateUser(std::nullopt);
        Navigator* nav = Navigator::instance();
        if (!nav) {
            return;
        }
        // A splash would read the refused session back and refresh it into another 401: with
        // the old user still stored, signing in again is the way on.
        nav->pushAndRemoveAll(cleared ? static_cast<QWidget*>(new SplashScreen())
                                      : static_cast<QWidget*>(new LoginPage()));
    });
}
