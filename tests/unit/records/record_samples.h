/*
 * Builds records with fixed values, each call returning a new one. user and category are the base:
 * dictionary and suggestion hold both, comment holds a user and a dictionary, and paginated holds
 * suggestions. throughText then takes a record to JSON text and back to an object that fromJson
 * can read. Tests expect these very values, so a change here needs the matching change there.
 */
#pragma once

// Fully populated records for the round-trip tests: every keyed field set, Persian
// text, integers beyond 2^53, and the keyless device fields set away from their
// defaults so that a read can be seen to reset them.

#include <QJsonDocument>
#include <QJsonObject>
#include <limits>
#include <memory>

#include "model/api_models/response/inbox_un_read_count_response.h"
#include "model/api_models/response/read_inbox_response.h"
#include "model/api_models/response/suggestions_paginated_response.h"
#include "model/api_models/response/token_response.h"
#include "model/api_models/response/verify_response.h"
#include "model/app_config.h"
#include "model/article.h"
#include "model/category.h"
#include "model/comment.h"
#include "model/dictionary.h"
#include "model/dictionary_suggestion.h"
#include "model/inbox_message.h"
#include "model/settings.h"
#include "model/user.h"

namespace samples {

// The nearest double is 9007199254740992, so a number that passes through a double loses one and
// the texts differ.
inline constexpr qint64 kBigId = 9007199254740993;  // 2^53 + 1: not a double

inline User user(qint64 id = 7) {
    User u;
    u.id = id;
    u.createdAt = QStringLiteral("2023-01-02T03:04:05Z");
    u.updatedAt = QStringLiteral("2023-02-03T04:05:06Z");
    u.firstName = QStringLiteral("علی");
    u.lastName = QStringLiteral("رضایی \"قهرمان\"");
    u.phoneNumber = QStringLiteral("09121234567");
    u.gender = QStringLiteral("male");
    u.photo = QStringLiteral("https://example.org/p.png");
    u.token = QStringLiteral("access\\token");
    u.refreshToken = QStringLiteral("refresh\ntoken");
    u.notificationToken = QStringLiteral("device-1");
    u.databaseId = kBigId;
    return u;
}

// A category with `depth` ancestors above it.
inline Category category(int depth = 2, qint64 id = 100) {
    Category c;
    c.id = id;
    c.createdAt = QStringLiteral("2023-01-01");
    c.updatedAt = QStringLiteral("2023-01-02");
    c.title = QStringLiteral("قلب و عروق %1").arg(id);
    // The tab needs an escape in JSON, and the emoji is a surrogate pair in a QString but four
    // bytes in UTF-8.
    c.description = QStringLiteral("توضیح\t😀");
    c.priority = -3;
    // True just at the top of the chain: category(2) gives ids 100, 101 and 102 with hasChild
    // false, false and true.
    c.hasChild = depth == 0;
    c.photo = QStringLiteral("https://example.org/c.png");
    c.isVisible = false;
    c.contentUpdatedAt = QStringLiteral("2024-05-06 07:08:09");
    // Each ancestor is built by the same function with one level fewer and the next id; at depth 0
    // the chain ends without a parent.
    if (depth > 0)
        c.parent = std::make_shared<const Category>(category(depth - 1, id + 1));
    c.databaseId = std::numeric_limits<qint64>::max();
    c.savedInDatabaseAt = QStringLiteral("2024-05-06 07:08:09.123456");
    // This and state have no JSON key. They must differ from the defaults, false and
    // notInDatabase, or the test that reading resets them would prove nothing.
    c.isDownloading = true;
    c.state = CategoryState::complete;
    return c;
}

inline Dictionary dictionary() {
    Dictionary d;
    d.id = kBigId;
    d.createdAt = QStringLiteral("c");
    d.updatedAt = QStringLiteral("u");
    d.user = user();
    // Needs at least one ancestor, because the store check tests follow this category's parent.
    d.category = category(1);
    d.name = QStringLiteral("آنژین صدری");
    d.description = QStringLiteral("درد قفسه‌ی سینه");
    d.isVisible = true;
    // Zero is a value of its own, to be told apart from an absent id.
    d.databaseId = 0;
    return d;
}

inline DictionarySuggestion suggestion() {
    // The numbers are, in order, databaseId 5, dictionaryDatabaseId 6 and dictionaryId 8, all
    // different so that a swap shows.
    DictionarySuggestion s(suggestionActionType[SuggestionActionKey::edit], QStringLiteral("کبد"),
                           suggestionStatus[SuggestionStatusKey::reject], category(1), 5,
                           QStringLiteral("شرح"), 6, 8);
    s.id = 1;
    s.createdAt = QStringLiteral("c");
    s.updatedAt = QStringLiteral("u");
    s.user = user(1);
    s.isVisible = true;
    s.sender = user(2);
    s.reviewer = user(3);
    s.originalName = QStringLiteral("كبد");
    s.originalDescription = QStringLiteral("شرح قدیم");
    s.isBusy = true;
    return s;
}

inline Comment comment() {
    Comment c;
    c.id = 3;
    c.createdAt = QStringLiteral("c");
    c.updatedAt = QStringLiteral("u");
    c.user = user();
    c.dictionary = dictionary();
    // JSON allows the slash with or without an escape; either way it has to read back as this
    // text.
    c.comment = QStringLiteral("خیلی خوب بود </script>");
    c.databaseId = 4;
    return c;
}

inline InboxMessage inboxMessage() {
    InboxMessage m;
    m.id = 1;
    m.createdAt = QStringLiteral("c");
    m.updatedAt = QStringLiteral("u");
    m.title = QStringLiteral("سلام");
    m.message = QStringLiteral("متن پیام");
    m.photo = QStringLiteral("https://example.org/m.png");
    m.isVisible = true;
    m.databaseId = 2;
    m.isRead = false;
    return m;
}

inline Article article() {
    Article a;
    a.id = 1;
    a.createdAt = QStringLiteral("c");
    a.updatedAt = QStringLiteral("u");
    a.title = QStringLiteral("مقاله");
    a.file = QStringLiteral("https://example.org/a.pdf");
    a.photo = QStringLiteral("https://example.org/a.png");
    a.isVisible = true;
    // The smallest qint64: its magnitude is one more than the largest value, so reading the digits
    // as a positive qint64 before applying the sign would overflow.
    a.databaseId = std::numeric_limits<qint64>::min();
    return a;
}

inline Settings settings() {
    Settings s;
    s.id = 1;
    s.createdAt = QStringLiteral("c");
    s.updatedAt = QStringLiteral("u");
    s.aboutUs = QStringLiteral("درباره‌ی ما");
    s.photo = QStringLiteral("https://example.org/s.png");
    s.databaseId = 9;
    return s;
}

inline AppConfig appConfig() {
    AppConfig c;
    c.fontSize = 23;
    c.databaseId = 1;
    c.lookupShortcut = QStringLiteral("Ctrl+Shift+F9");
    c.watchShortcut = QString();  // none wanted, apart from absent (the default)
    c.keepInTray = true;
    return c;
}

inline SuggestionsPaginatedResponse paginated() {
    SuggestionsPaginatedResponse p;
    // Not the length of results, which holds two: a filled suggestion and a default one.
    p.count = 41;
    p.next = QStringLiteral("https://example.org/api/s?page=3");
    p.previous = QStringLiteral("https://example.org/api/s?page=1");
    p.results = QList<DictionarySuggestion>{suggestion(), DictionarySuggestion()};
    return p;
}

// The record written, turned into text and parsed back as the reader sees it.
template <class Record>
QJsonObject throughText(const Record& record) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(record.toJson().serialize(), &error);
    // A failure gives an object without the record's keys instead of stopping, so what is read
    // from it cannot match a filled record, and the parser's message stays in the object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QJsonObject{{QStringLiteral("unparsable"), error.errorString()}};
    return document.object();
}

}  // namespace samples
