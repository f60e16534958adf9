#pragma once

#include <QObject>
#include <QTest>

#include "support/ui_harness.h"

// The search over every stored word: its order across categories, its sections,
// what it keeps between openings, and the menu's way to it, on real stores.
class SearchDictionariesTest : public QObject {
    Q_OBJECT
    UiHarness app;

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    void cleanup() { app.endCase(); }

    void searchListsEveryCategoryInStoreOrder();
    void searchKeepsWordsOfOtherStoresWithTheSameLocalNumber();
    void searchOpenedAgainShowsEveryChangeSinceTheLastOpening();
    void menuSearchButtonOpensTheSearch();
    void searchShowsDescriptionsAfterNamesAndSimilarNamesOnlyWhenNoneMatch();
};
