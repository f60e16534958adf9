#pragma once

#include <QObject>

// The word detail screen and the comment row.
class DetailTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void serviceWordShowsItsTextAndCommentsWithoutActions();
    void localWordMakesNoRequestAndShowsNoPanel();
    void failedLoadFallsBackToStoredComments_data();
    void failedLoadFallsBackToStoredComments();
    void commentRowOwnershipAndText_data();
    void commentRowOwnershipAndText();
    void escapeAndBackArrowLeave();
};
