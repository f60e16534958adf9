#pragma once

#include <QTemporaryDir>
#include <memory>

#include "e2e/kolora_process.h"
#include "support/dev_service_process.h"
#include "x11/lookup_subject.h"

// A program of its own on the X server (KOLORA_X11_PROGRAM: the Linux build, or a script that
// starts the Windows one under Wine), driven through its test driver: signed in and every
// category downloaded once, through its own screens, as a person does it.
class DrivenSubject : public LookupSubject {
  public:
    explicit DrivenSubject(QString program);
    ~DrivenSubject() override;

    bool start(const XvfbServer& x) override;
    void stop() override;
    bool beginCase() override;
    void endCase() override {}
    QJsonObject state() override;
    void waitUntilDrawn() override;
    QString saveLookupKeys(const QString& keys) override;
    QString errorString() const override { return error_; }

  private:
    bool signInAndDownload();

    QString program_;
    DevServiceProcess service_;
    std::unique_ptr<QTemporaryDir> folder_;
    KoloraProcess app_;
    QString error_;
};
