// kolora-dev-service: a local HTTPS service that speaks the Kolora protocol, for the
// run command, demonstrations and tests. State lives in memory, filled from the seed.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "faults.h"
#include "kept_state.h"
#include "router.h"
#include "routes.h"
#include "seed_loader.h"
#include "service_options.h"
#include "service_state.h"
#include "stop_request.h"

int main(int argc, char** argv) {
    const std::optional<ServiceOptions> parsed = ServiceOptions::parse(argc, argv);
    if (!parsed) {
        return 2;
    }
    if (parsed->helpShown) {
        return 0;
    }
    ServiceOptions options = *parsed;

    ServiceState state;
    if (!loadSeed(state, options.seedDir)) {
        return 1;
    }
    addSyntheticWords(state, options.syntheticWords, options.syntheticCategories);
    if (!options.stateFile.isEmpty() && !KeptState::load(state, options.stateFile)) {
        return 1;
    }

    StopRequest::prepare();

    httplib::SSLServer server(options.certFile.toLocal8Bit().constData(),
                              options.keyFile.toLocal8Bit().constData());
    if (!server.is_valid()) {
        std::fprintf(stderr, "cannot use the certificate %s or the key %s\n",
                     qPrintable(options.certFile), qPrintable(options.keyFile));
        return 1;
    }
    // Enough workers for two clients holding keep-alive connections.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // An answer goes out at once: with Nagle's rule its last piece would wait for the
    // client's delayed acknowledgement of the one before (about 40 ms on Linux), on every
    // first answer of a TLS 1.3 connection and on most later ones.
    server.set_tcp_nodelay(true);

    FaultTable faults;
    Router router(state, faults, options);
    addApiRoutes(router, state, options);
    addDevRoutes(router, state, faults);
    router.install(server);

    const std::string host = options.host.toStdString();
    if (options.port == 0) {
        options.port = server.bind_to_any_port(host);
    } else if (!server.bind_to_port(host, options.port)) {
        options.port = -1;
    }
    if (options.port <= 0) {
        std::fprintf(stderr, "cannot listen on %s\n", host.c_str());
        return 1;
    }
    std::printf("kolora dev service listening on https://%s:%d/api/ (%zu categories, %zu words)\n",
                host.c_str(), options.port, state.categories.size(), state.words.size());
    std::fflush(stdout);

    StopRequest::watch(
        [&server] {
            // A request that comes before the server loop runs waits for it (at most 5 s), or
            // the loop would start after the stop and never end.
            for (int i = 0; i < 500 && !server.is_running(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            server.stop();
        },
        options.stopAtInputEnd);

    server.listen_after_bind();
    if (!options.stateFile.isEmpty()) {
        KeptState::save(state, options.stateFile);
    }
    std::printf("kolora dev service stopped\n");
    std::fflush(stdout);
    return 0;
}
