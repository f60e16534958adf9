/*
 * Turns the command line into ServiceOptions by laying the arguments, left to right, over the
 * defaults of the struct. A repeated option keeps its last value. Failures print a reason and the
 * usage to stderr and give an empty result, while a request for help is a success marked by
 * helpShown.
 */
#include "service_options.h"

#include <cstdio>
#include <cstring>
#include <string>

// Shared by --help and the error messages. The defaults are written out by hand, so they must
// change together with the initialisers in ServiceOptions: 86400 here is 24 * 60 * 60 there.
const char* ServiceOptions::usage() {
    return "usage: kolora-dev-service --cert FILE --key FILE [options]\n"
           "  --port N             port on 127.0.0.1 (default 0: any free port)\n"
           "  --host ADDRESS       address to listen on (default 127.0.0.1)\n"
           "  --cert FILE          server certificate (PEM)\n"
           "  --key FILE           its private key (PEM)\n"
           "  --fixed-code CODE    every verification code is CODE (5 digits)\n"
           "  --token-lifetime S   access tokens expire after S seconds (default 86400)\n"
           "  --code-lifetime S    verification codes expire after S seconds (default 120)\n"
           "  --synthetic-words N  add a generated category with N words\n"
           "  --synthetic-categories C  make it C categories of N words each (default 1)\n"
           "  --seed DIR           seed data folder (default: the source tree's seed/)\n"
           "  --state-file FILE    keep accounts and sessions in FILE across runs\n"
           "  --stop-at-input-end  stop (and save the state file) when standard input ends\n";
}

std::optional<ServiceOptions> ServiceOptions::parse(int argc, char** argv) {
    ServiceOptions options;
    // The default folder is a string literal fixed at build time; it is set before the loop so
    // that --seed can replace it.
    options.seedDir = QStringLiteral(KOLORA_DEV_SERVICE_SEED_DIR);
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Returns at once, so later arguments are not looked at and --help works without --cert
        // and --key.
        if (name == "--help" || name == "-h") {
            std::fputs(usage(), stdout);
            options.helpShown = true;
            return options;
        }
        // Takes no value, so it must be handled before the code below, which would use up the next
        // argument.
        if (name == "--stop-at-input-end") {
            options.stopAtInputEnd = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "missing value for %s\n%s", name.c_str(), usage());
            return std::nullopt;
        }
        // The ++i steps over the value, so the next round starts at the following option: for
        // "--port 8443", i goes from 1 to 2 here and the loop moves it to 3.
        const QString value = QString::fromLocal8Bit(argv[++i]);
        // Stays true for the text options; only the number conversions can clear it, as toInt does
        // for "abc".
        bool ok = true;
        if (name == "--port") {
            options.port = value.toInt(&ok);
        } else if (name == "--host") {
            options.host = value;
        } else if (name == "--cert") {
            options.certFile = value;
        } else if (name == "--key") {
            options.keyFile = value;
        } else if (name == "--fixed-code") {
            options.fixedCode = value;
        } else if (name == "--token-lifetime") {
            options.tokenLifetimeSeconds = value.toLongLong(&ok);
        } else if (name == "--code-lifetime") {
            options.codeLifetimeSeconds = value.toLongLong(&ok);
        } else if (name == "--synthetic-words") {
            options.syntheticWords = value.toInt(&ok);
        } else if (name == "--synthetic-categories") {
            options.syntheticCategories = value.toInt(&ok);
            // A number below 1 is refused like a text that is no number.
            ok = ok && options.syntheticCategories >= 1;
        } else if (name == "--seed") {
            options.seedDir = value;
        } else if (name == "--state-file") {
            options.stateFile = value;
        } else {
            std::fprintf(stderr, "unknown option %s\n%s", name.c_str(), usage());
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "bad value for %s\n%s", name.c_str(), usage());
            return std::nullopt;
        }
    }
    // Catches an option left out as well as one given an empty value. Whether the files can be
    // used is found out later, when main creates the server.
    if (options.certFile.isEmpty() || options.keyFile.isEmpty()) {
        std::fprintf(stderr, "--cert and --key are required\n%s", usage());
        return std::nullopt;
    }
    return options;
}
