#pragma once

// Whether a category's words are on the device and current. Computed by the download
// page; never stored or sent.
enum class CategoryState {
    notInDatabase,  // the words are not on the device
    update,         // they are, but the service has newer content
    complete,       // they are, and current
};
