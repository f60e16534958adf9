#pragma once

#include <QObject>

// The sub-category screen and the category tile, over the local store.
class SubCategoriesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void childrenInStoreOrderLevelByLevel();
    void childrenComeFromStoreNotService();
    void tileShowsWhatTheCategoryHas_data();
    void tileShowsWhatTheCategoryHas();
};
