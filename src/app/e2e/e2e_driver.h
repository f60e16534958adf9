#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

class LookupController;
class QIODevice;
class QLocalServer;
class QTcpServer;

// Lets an outside test drive the program through its own widgets. It listens on the local
// socket named by KOLORA_E2E_SOCKET (owner-only access) or, when that reads
// "tcp:127.0.0.1:PORT", on that loopback TCP port (a harness outside Wine drives the Windows
// program so). A TCP listener is open to every local user, so it needs KOLORA_E2E_TOKEN: every
// command carries it as "token", and a command without it is refused. It takes one JSON command
// a line, answering one JSON line each:
//
//   {"cmd":"top"}                                  -> {"ok":true,"page":"MenuPage","settled":true}
//   {"cmd":"texts"}                                -> {"ok":true,"texts":[...]}  (visible texts)
//   {"cmd":"click","text":"ارسال","index":0}       -> {"ok":true}
//   {"cmd":"type","class":"QLineEdit","text":"...","clear":true}
//   {"cmd":"read","name":"codeField"}              -> {"ok":true,"text":"..."} (+"checked")
//   {"cmd":"key","key":"Return"}                   (to the focus widget, or the selected one)
//   {"cmd":"count","class":"SuggestionItemWidget"} -> {"ok":true,"count":2}
//   {"cmd":"controls"}                             ->
//   {"ok":true,"controls":[{"what":..,"field":..}]}
//   {"cmd":"back"}                                 (the mouse's back button)
//   {"cmd":"scroll","pick":2,"delta":-120}         (a wheel turn over a scrolling area)
//   {"cmd":"shot","path":"/tmp/menu.png"}
//   {"cmd":"lookup"}                               -> {"ok":true,"shown":..} (E2eLookupState)
//   {"cmd":"window","show":false}                  (hides the main window, as into the tray)
//   {"cmd":"memory"}                               -> {"ok":true,"smaps_Rss":...} (KiB)
//   {"cmd":"quit"}
//
// A widget is chosen among the visible ones by "class" (inherits), "name"
// (objectName), "accessible" (accessibleName), "text" (whole visible text) and/or "contains" (part
// of it); "index" picks among the matches in tree order, negative from the end (default -1: the
// last, which is the one drawn on top). Rows of item views match by their display text too.
// {"control": n} instead picks the n-th entry of "controls" (counted round). Click, type and key
// answer the target they acted on. Only built when KOLORA_E2E_DRIVER is on.
class E2eDriver : public QObject {
    Q_OBJECT
  public:
    // Starts listening when KOLORA_E2E_SOCKET is set; answers null otherwise. `lookup` is
    // what the "lookup" and "window" commands report on and steer.
    static E2eDriver* startIfRequested(QObject* parent, LookupController& lookup);

  private:
    E2eDriver(QObject* parent, LookupController& lookup);
    bool listen(const QString& address);
    void serve(QIODevice* connection);
    void onReadyRead(QIODevice* connection);
    QJsonObject handle(const QJsonObject& command);

    LookupController& lookup_;
    QLocalServer* localServer_ = nullptr;
    QTcpServer* tcpServer_ = nullptr;
    QByteArray token_;  // what every command must carry on TCP
};
