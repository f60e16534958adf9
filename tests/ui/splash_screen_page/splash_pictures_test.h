#pragma once

#include <QObject>

// The splash screen's pictures, decoded ahead on a thread of their own or read on the spot.
class SplashPicturesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void preloadedPicturesAreTheFilesAndHandedOutOnce();
};
