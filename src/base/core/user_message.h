#pragma once

#include <QString>

class StoreError;

// What the user reads about a failure: Persian, saying what happened and what to do about it.
// The developer detail (English, with box names and system errors) goes to the log only.
namespace UserMessage {

// Logs the error's detail and answers the text for its kind.
QString forStoreError(const StoreError& error);

}  // namespace UserMessage
