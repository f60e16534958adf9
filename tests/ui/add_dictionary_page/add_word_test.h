/*
 * Declares the slots of the add-word screen's tests; Qt Test runs init and cleanup around each
 * test function and data row.
 */
#pragma once

#include <QObject>

// The add-word screen.
class AddWordTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void addsTrimmedWordWithAddSuggestion();
    void refusesOrAccepts_data();
    void refusesOrAccepts();
    void backRules_data();
    void backRules();
    void saveQuestionAnswers();
    void anEmptyNameIsNeverATakenTitle();
    void enterInNameMovesToDescription();
};
