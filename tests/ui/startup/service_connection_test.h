#pragma once

#include <QObject>

// The connection opened ahead of the start's first request carries that request.
class ServiceConnectionTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void requestGoesOverTheEarlyConnection_data();
    void requestGoesOverTheEarlyConnection();
    void unreachableServiceLeavesTheRequestItsOwnFailure();
};
