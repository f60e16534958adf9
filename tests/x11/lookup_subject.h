#pragma once

#include <QJsonObject>
#include <QString>

class XvfbServer;

// The program whose look-up the X11 tests watch: its look-up machinery in this process, or a
// program of its own (the Linux or the Windows build) driven through its test driver. The
// checks are the same for both.
class LookupSubject {
  public:
    virtual ~LookupSubject() = default;

    // Once: the development service, and the program where it runs apart.
    virtual bool start(const XvfbServer& x) = 0;
    virtual void stop() = 0;
    // Before each test: signed in with every category downloaded, the main window hidden as
    // when it waits in the tray, the look-up window closed.
    virtual bool beginCase() = 0;
    virtual void endCase() = 0;
    // What the look-up shows now: see E2eLookupState.
    virtual QJsonObject state() = 0;
    // Waits until the look-up window's frame is on the screen.
    virtual void waitUntilDrawn() = 0;
    // Opens the settings in the main window, sets `keys` (portable text) as the look-up
    // shortcut and saves. Answers the message then shown beside the field (empty when none
    // showed within 10 s); fails the test when the settings did not stay open or, where the
    // store can be seen, when the keys were stored.
    virtual QString saveLookupKeys(const QString& keys) = 0;
    virtual QString errorString() const = 0;
};
