#pragma once

#include <QString>

#include "service_state.h"

// Fills the state from the seed folder:
//   categories.json  the category tree: [{key, title, description, children: [...]}]
//   words/<key>.json the words of a category: [{name, description}]
//   users.json       authors of words and comments: [{phone, first_name, last_name}]
//   comments.json    [{word, author_phone, comment}]
//   articles.json    [{title, file_title}]
//   inbox.json       [{title, message, photo?}]
//   settings.json    {about_us}
// Pictures and article files are generated. Answers false (after printing why) when
// the seed cannot be read.
bool loadSeed(ServiceState& state, const QString& folder);

// Adds `categories` categories of `count` generated words each (for speed tests): one is
// titled "واژه‌های آزمایشی", several are numbered after it.
void addSyntheticWords(ServiceState& state, int count, int categories = 1);
