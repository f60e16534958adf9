#pragma once

#include <QObject>
#include <QTest>
#include <memory>

#include "support/ui_harness.h"
#include "x11/other_client.h"

class LookupController;
class XvfbServer;

// Looking words up from another program on a real X server: the program's look-up machinery
// with the xcb platform, its keys grabbed on the root window, words downloaded from the
// development service, and another X client holding the focus; xclip copies and xdotool
// presses the keys as a person would.
class X11LookupTest : public QObject {
    Q_OBJECT
  public:
    explicit X11LookupTest(XvfbServer& x);
    ~X11LookupTest() override;

  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void shortcutShowsTheCopiedWordAndEscapeLeavesTheFocus();
    void misspeltWordShowsSimilarNames();
    void watchingOpensTheWindowOnACopy();
    void shortcutHeldByAnotherProgramGivesTheMessage();

  private:
    // Puts `text` on the clipboard as another program copies it.
    void copy(const QString& text);
    void press(const QString& keys);
    QString focusedWindow();
    // Waits until the look-up window shows `name` as its entry.
    bool waitForEntry(const QString& name);

    XvfbServer& x_;
    UiHarness app_;
    OtherClient other_;
    std::unique_ptr<LookupController> lookup_;
};
