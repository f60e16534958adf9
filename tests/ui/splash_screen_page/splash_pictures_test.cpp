#include "splash_pictures_test.h"

#include <QImage>
#include <QTest>

#include "page/splash_screen_page/splash_pictures.h"

namespace {

const QString kBackground = QStringLiteral(":/images/backround_pic.jpg");
const QString kLogo = QStringLiteral(":/images/logo.png");

void compareWithFiles(const SplashPictures::Pictures& pictures) {
    QVERIFY(!pictures.background.isNull());
    QVERIFY(!pictures.logo.isNull());
    QCOMPARE(pictures.background.size(), QSize(1080, 1920));
    QCOMPARE(pictures.background.toImage(), QPixmap(kBackground).toImage());
    QCOMPARE(pictures.logo.toImage(), QPixmap(kLogo).toImage());
}

}  // namespace

void SplashPicturesTest::preloadedPicturesAreTheFilesAndHandedOutOnce() {
    // Taken at once, while the thread may still be decoding; then the second splash of a run
    // (after a sign-out) reads its own; asking again decodes nothing more.
    SplashPictures::preload();
    compareWithFiles(SplashPictures::take());
    compareWithFiles(SplashPictures::take());
    SplashPictures::preload();
    compareWithFiles(SplashPictures::take());
}
