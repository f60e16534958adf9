#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user and store: a second launch asks the first to
// come to the front and then leaves, instead of finding every box locked.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // key tells apart programs that use different stores.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when another instance answered (it has been asked to come to the
    // front); this process should then quit. Otherwise starts listening.
    bool askRunningInstance();

    static QString serverNameFor(const QString& key);

  Q_SIGNALS:
    // A later launch asked this instance to come to the front.
    void activationRequested();

  private:
    QString name_;
    QLocalServer* server_ = nullptr;
};
