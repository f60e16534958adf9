#pragma once

#include <QObject>
#include <QTest>

#include "support/ui_harness.h"

class ListArticlesPage;

// The scientific articles screen against the development service: loading,
// failures and refresh, search and sort, the download link and long titles.
class ArticlesTest : public QObject {
    Q_OBJECT
    UiHarness app;

    ListArticlesPage* openArticles();

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    void cleanup() { app.endCase(); }

    void listShowsTheServiceOrderWithPictures();
    void offlineShowsWarningAndEmptyListThenRefreshRetries();
    void failedRefreshKeepsTheListShown();
    void sortAppliesToTheSearchResultOnly();
    void reloadKeepsTheSearchTyped();
    void downloadLinkOpensOnlyWebAddresses_data();
    void downloadLinkOpensOnlyWebAddresses();
    void noBrowserOffersToCopyTheAddress();
    void longTitleIsScaledDownOnOneLine();
    void closingWhileLoadingIsSafe();
};
