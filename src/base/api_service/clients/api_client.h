#pragma once

#include "api_service/clients/http_client.h"

// Entry point to the shared HTTP client. Registered in the service registry; init()
// builds the client on its first call (whichever ApiClient is asked) and answers the
// same one after. The client trusts the extra CA file named in the settings, uses the
// system's proxy settings, and runs ApiInterceptors, then HttpLogger.
class ApiClient {
  public:
    HttpClient& init();

    // Destroys the shared client (the next init() builds a new one). The program calls it
    // after its event loop ends, so that the connections close while the application
    // object, and with it the TLS backend, still exists. Calls still in flight then
    // never complete.
    static void shutdown();
};
