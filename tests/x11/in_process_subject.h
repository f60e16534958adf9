#pragma once

#include <memory>

#include "support/ui_harness.h"
#include "x11/lookup_subject.h"

class LookupController;

// The look-up machinery in this process, over the screen tests' harness: words downloaded
// from the development service into a fresh home for each test.
class InProcessSubject : public LookupSubject {
  public:
    InProcessSubject();
    ~InProcessSubject() override;

    bool start(const XvfbServer& x) override;
    void stop() override {}
    bool beginCase() override;
    void endCase() override;
    QJsonObject state() override;
    void waitUntilDrawn() override;
    QString saveLookupKeys(const QString& keys) override;
    QString errorString() const override { return error_; }

  private:
    UiHarness app_;
    std::unique_ptr<LookupController> lookup_;
    QString error_;
};
