#pragma once

#include <QCoroTask>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "model/api_models/response/token_response.h"
#include "model/api_models/response/verify_response.h"

// Sign-in: the SMS code and the token.
class AuthRepository {
  public:
    explicit AuthRepository(HttpClient& client) : client_(client) {}

    // POST auth/sendVerifyCode/ {"phone": phone}: the service sends a code by SMS.
    QCoro::Task<ApiResult<VerifyResponse>> sendVerifyCode(QString phone);
    // POST oauth/token/ {"username": the mobile number, "password": the code}.
    QCoro::Task<ApiResult<TokenResponse>> getToken(QString username, QString password);

  private:
    HttpClient& client_;
};
