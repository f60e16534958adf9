#pragma once

#include <QJsonObject>
#include <QObject>
#include <QTest>
#include <functional>

#include "x11/other_client.h"

class LookupSubject;
class XvfbServer;

// Looking words up from another program on a real X server: the program's look-up machinery
// with its keys taken from the desktop, words downloaded from the development service, and
// another X client holding the focus; xclip copies and xdotool presses the keys as a person
// would. The program is the machinery in this process or a program driven from outside (the
// Windows one under Wine among them): see LookupSubject.
class X11LookupTest : public QObject {
    Q_OBJECT
  public:
    X11LookupTest(XvfbServer& x, LookupSubject& subject);
    ~X11LookupTest() override;

  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void shortcutShowsTheCopiedWordAndEscapeLeavesTheFocus();
    void misspeltWordShowsSimilarNames();
    void clickInTheOtherProgramClosesTheWindow_data();
    void clickInTheOtherProgramClosesTheWindow();
    void watchingOpensTheWindowOnACopy();
    void shortcutHeldByAnotherProgramGivesTheMessage();

  private:
    // Puts `text` on the clipboard as another program copies it.
    void copy(const QString& text);
    void press(const QString& keys);
    QString focusedWindow();
    // Waits until the look-up window shows `name` as its entry.
    bool waitForEntry(const QString& name);
    // Waits until `accept` takes the look-up's state.
    bool waitForState(const std::function<bool(const QJsonObject&)>& accept);
    bool waitUntilClosed();

    XvfbServer& x_;
    LookupSubject& subject_;
    OtherClient other_;
};
