#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "records.h"

// Everything the service knows, in memory. Handlers run on several threads and hold
// `mutex` while they read or change anything here.
struct ServiceState {
    struct Session {
        qint64 userId = 0;
        QDateTime expiresAt;
    };
    struct PendingCode {
        QString code;
        QDateTime expiresAt;
    };

    std::mutex mutex;

    std::map<qint64, UserRecord> users;
    std::map<QString, Session> sessions;   // by access token
    std::map<QString, PendingCode> codes;  // by phone number
    std::map<qint64, CategoryRecord> categories;
    std::map<qint64, WordRecord> words;
    std::map<qint64, CommentRecord> comments;
    std::map<qint64, SuggestionRecord> suggestions;
    std::map<qint64, InboxRecord> inbox;
    std::map<qint64, ArticleRecord> articles;
    std::map<qint64, SettingsRecord> settings;
    std::map<std::string, MediaFile> media;  // by path, "/media/..."

    qint64 nextId = 100000;  // ids of records made while running

    qint64 newId() { return nextId++; }

    const UserRecord* user(std::optional<qint64> id) const;
    const CategoryRecord* category(std::optional<qint64> id) const;
    const WordRecord* word(std::optional<qint64> id) const;
    bool hasChildren(qint64 categoryId) const;
    // The time as the service writes it: UTC, ISO 8601 with milliseconds.
    static QString now();
    static QString format(const QDateTime& time);
};
