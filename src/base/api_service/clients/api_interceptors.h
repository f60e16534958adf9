#pragma once

#include <functional>

#include "api_service/clients/http_interceptor.h"

// The service's own rules for every exchange:
// - on request: "Authorization: Bearer <token>" when LoggedInUserCubit holds a user with a
//   token; no header otherwise;
// - on error: a 401 while no sign-in is under way signs the user out (the unauthorized
//   handler: clear the user store, show a new splash in place of every page) and stops
//   the failure, so the call never completes.
class ApiInterceptors : public HttpInterceptor {
  public:
    void onRequest(const QByteArray& method, QNetworkRequest& request) override;
    bool onError(const HttpFailure& failure) override;

    // True while a sign-in is under way: the sign-in page then sees its 401s itself.
    static bool inLoginPage();
    static void setInLoginPage(bool value);

    // What a 401 outside a sign-in does (the program wires the user store and the
    // navigator here). Without a handler the failure is still stopped.
    static void setUnauthorizedHandler(std::function<void()> handler);
};
