/*
 * Plain in-memory records for accounts, categories, words, suggestions and the rest of the
 * service's data, plus the fixed label texts. Records refer to each other by numeric id rather
 * than by pointer, so code must look an id up and cope with its absence. Times are kept as text,
 * and std::optional marks values that may be unset, as distinct from empty.
 */
#pragma once

#include <QString>
#include <optional>
#include <set>
#include <string>

// The service's records as it keeps them in memory. Pictures and files are kept as
// paths under /media/; answers turn them into full addresses on the asking host.

struct UserRecord {
    qint64 id = 0;
    QString createdAt;
    QString updatedAt;
    QString phoneNumber;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> gender;
    std::optional<QString> photo;
    std::optional<QString> notificationToken;
};

struct CategoryRecord {
    qint64 id = 0;
    QString createdAt;
    QString updatedAt;
    QString title;
    QString description;
    qint64 priority = 0;
    std::optional<qint64> parentId;
    QString photo;
    bool visible = true;
    // Moves when a suggestion for the category is accepted or the touch route is called; both
    // leave updatedAt alone.
    QString contentUpdatedAt;
};

struct WordRecord {
    qint64 id = 0;
    qint64 categoryId = 0;
    // For a word made from an accepted suggestion, the user who suggested it.
    std::optional<qint64> authorId;
    QString createdAt;
    QString updatedAt;
    QString name;
    QString description;
    bool visible = true;
};

struct CommentRecord {
    qint64 id = 0;
    qint64 wordId = 0;
    qint64 userId = 0;
    QString createdAt;
    QString updatedAt;
    QString text;
    // A set, so an id added twice is held once.
    std::set<qint64> reportedBy;
};

struct SuggestionRecord {
    qint64 id = 0;
    qint64 userId = 0;
    std::optional<qint64> categoryId;
    // The id of a word in state.words, used when a suggestion changes or removes one.
    std::optional<qint64> dictionaryId;
    QString createdAt;
    QString updatedAt;
    QString name;
    std::optional<QString> description;
    // Holds one of the Labels texts, as does status; comparisons are by the whole string.
    QString actionType;
    QString status;
    // Set by the review route together with the final status.
    std::optional<qint64> reviewerId;
    std::optional<QString> originalName;
    std::optional<QString> originalDescription;
};

struct InboxRecord {
    qint64 id = 0;
    QString createdAt;
    QString updatedAt;
    QString title;
    QString message;
    std::optional<QString> photo;
    std::set<qint64> readBy;
};

struct ArticleRecord {
    qint64 id = 0;
    QString createdAt;
    QString updatedAt;
    QString title;
    QString file;
    QString photo;
};

struct SettingsRecord {
    qint64 id = 0;
    QString createdAt;
    QString updatedAt;
    QString aboutUs;
    QString photo;
};

struct MediaFile {
    std::string contentType;
    // Raw bytes, not text: take the length from size(), since zeros may occur inside.
    std::string bytes;
};

// The suggestion labels the service stores and sends.
namespace Labels {
inline const QString add = QStringLiteral("اضافه کردن");
// applyAcceptedSuggestion does not test for this one: with a known word, what is neither a removal
// nor an add with a category is applied as an edit.
inline const QString edit = QStringLiteral("ویرایش");
inline const QString remove = QStringLiteral("حذف");
inline const QString accept = QStringLiteral("تایید شده");
inline const QString wait = QStringLiteral("انتظار");
inline const QString reject = QStringLiteral("رد شده");
}  // namespace Labels
