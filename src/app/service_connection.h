#pragma once

class HttpClient;

namespace ServiceConnection {

// Opens the connection to the service (TCP, and TLS for an https address) in the background,
// so that the first request of the start, the profile refresh, finds it ready instead of
// waiting for the handshake. The connection is the one the client's requests use: a request
// to the service's base URL made afterwards goes over it. Nothing happens for an address
// that is neither http nor https; a service that cannot be reached is found out by the
// first request, as without this.
void openAhead(HttpClient& client);

}  // namespace ServiceConnection
