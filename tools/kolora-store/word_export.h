#pragma once

#include <QString>
#include <QTextStream>

struct StoreContext;

// export-words: every downloaded word, category by category in the category store's order and
// each category's words in alphabet order (as DictionaryDatabase::getAllDictionaries gives
// them), as JSON or as CSV. Returns the exit code.
//
// JSON: an array with one object per downloaded category,
//   [{"category": <category's JSON form>, "words": [<word's JSON form>, ...]}, ...]
// CSV (RFC 4180, CRLF line ends, UTF-8 with a byte order mark so that spreadsheet programs
// read Persian correctly): category_id,category_title,word_id,name,description
int exportWords(const StoreContext& context, const QString& format, QTextStream& out);
