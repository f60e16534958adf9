#pragma once

#include "api_service/clients/http_client.h"

// Entry point to the shared HTTP client. Registered in the service registry; init()
// builds the client on its first call (whichever ApiClient is asked) and answers the
// same one after. The client trusts the extra CA file named in the settings, uses the
// system's proxy settings, and runs ApiInterceptors, then HttpLogger.
class ApiClient {
  public:
    HttpClient& init();
};
