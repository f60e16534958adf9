#pragma once

#include <QString>
#include <optional>

// Command-line options of the development service.
struct ServiceOptions {
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;  // 0: any free port (the chosen one is printed)
    QString certFile;
    QString keyFile;
    std::optional<QString> fixedCode;  // every verification code, instead of random ones
    qint64 tokenLifetimeSeconds = 24 * 60 * 60;
    qint64 codeLifetimeSeconds = 120;
    int syntheticWords = 0;
    int syntheticCategories = 1;
    QString seedDir;
    // Accounts and sessions are read from this file at start and written back
    // when the service stops (empty: kept in memory only).
    QString stateFile;
    bool stopAtInputEnd = false;  // --stop-at-input-end
    // --help was asked for: the usage is printed and the service does not start.
    bool helpShown = false;

    // Parses argv; prints the usage and answers nothing on a bad or missing option.
    static std::optional<ServiceOptions> parse(int argc, char** argv);
    static const char* usage();
};
