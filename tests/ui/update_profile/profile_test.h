#pragma once

#include <QObject>

// The profile page in both modes: what it shows, its checks, the picture size
// rule and saving.
class ProfileTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void firstLoginSaveOpensTheMenu();
    void drawerSaveReturnsToTheMenu();
    void nameFieldsShowWhereTheKeyboardIs();
    void emptyFieldsAreRefused_data();
    void emptyFieldsAreRefused();
    void nameOfSpacesPassesTheCheck();
    void pictureSizeRule_data();
    void pictureSizeRule();
    void picturePreviewOrder();
    void initialNameContainingNullIsNotShown();
    void failedSaveKeepsTheForm();
    void pageClosedDuringSaveIsSafe();
    void longNamesWrapOntoUpToThreeLines();
};
