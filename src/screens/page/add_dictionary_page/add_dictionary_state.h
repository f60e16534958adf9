#pragma once

#include <QString>

enum class AddDictionaryStatus {
    init,
    successful,          // stored: close with "added"
    save_alert,          // ask whether to save
    duplicate,           // the category has a word of that name
    empty,               // both fields empty
    exit,                // close the topmost route (the screen, or the open question)
    showWarningMessage,  // a store failed: show warningMessage
};

// Every emission is a new state, so the same status acts again.
struct AddDictionaryState {
    AddDictionaryStatus status = AddDictionaryStatus::init;
    // With showWarningMessage; with successful when the word was stored but
    // its suggestion could not be kept.
    QString warningMessage;
};
