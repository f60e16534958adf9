/*
 * Declares the slots that Qt Test finds through the meta-object. It calls init and cleanup around
 * each test function and each data row, and a slot ending in _data fills the table for its
 * namesake.
 */
#pragma once

#include <QObject>

// The download screen against the development service.
class CategoriesPageTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void momentTexts_data();
    void momentTexts();
    void buttonFollowsStoredMoment_data();
    void buttonFollowsStoredMoment();
    void redownloadAsksFirstAndReplacesOnlyThatCategory();
    void downloadFollowsFirstChildOnly();
    void downloadAllBusyTogetherSavedOneByOne();
    void fetchFailureRestoresLabelAndStoresNothing();
    void unreadableListOffersRetry();
    void storeErrorDuringSaveKeepsQueueMoving();
    void deleteAllAsksThenEmptiesEveryStore();
    void closingPageWhileFetchInFlight();
    void rowsOnlyForTopLevelCategories();
};
