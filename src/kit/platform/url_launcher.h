#pragma once

#include <QUrl>

// Opens an address in the user's browser. Only http and https addresses are
// opened; anything else (file:, javascript:, custom schemes) is refused.
class UrlLauncher {
  public:
    virtual ~UrlLauncher() = default;
    // Answers whether the address was handed on.
    virtual bool launch(const QUrl& url) = 0;

    static bool isAllowed(const QUrl& url);
};

class DesktopUrlLauncher : public UrlLauncher {
  public:
    bool launch(const QUrl& url) override;
};
