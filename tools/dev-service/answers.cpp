/*
 * Turns stored records into the JSON objects sent to clients. Each public function lists the keys
 * of one answer. The helpers in the unnamed namespace handle what may be missing: an absent text,
 * path or record becomes an explicit JSON null, so the key stays in the object. Related records
 * are nested whole rather than given as ids: a comment holds its word, which in turn holds its
 * author and its category. Nothing here changes the state. The functions read it to follow ids,
 * and put `origin` in front of stored paths.
 */
#include "answers.h"

namespace Answers {

namespace {

// Only an absent value becomes null. A text that is present but empty goes out as "", so clients
// can tell the two apart.
QJsonValue optionalText(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Unlike optionalText, this treats an empty path as absent, since the origin alone would point at
// no picture. The two parts are joined without a separator, so a stored path must begin with a
// slash, as in "/media/a.png".
QJsonValue address(const std::optional<QString>& path, const QString& origin) {
    if (!path || path->isEmpty()) {
        return QJsonValue::Null;
    }
    return origin + *path;
}

// An id whose record can't be found gives null just as a missing id does, so a dangling reference
// doesn't make the whole answer fail.
QJsonValue optionalUser(const ServiceState& state, std::optional<qint64> id,
                        const QString& origin) {
    const UserRecord* found = state.user(id);
    return found ? QJsonValue(user(state, *found, origin)) : QJsonValue(QJsonValue::Null);
}

// Calls category(), which calls this again for the parent, so the whole chain of ancestors is
// nested. If 9 has parent 4 and 4 has parent 1, the object for 9 holds 4, which holds 1, whose
// parent is null. The recursion ends only at a category without a found parent, so parent links
// must not form a loop.
QJsonValue optionalCategory(const ServiceState& state, std::optional<qint64> id,
                            const QString& origin) {
    const CategoryRecord* found = state.category(id);
    return found ? QJsonValue(category(state, *found, origin)) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QJsonObject user(const ServiceState&, const UserRecord& user, const QString& origin) {
    return QJsonObject{
        {"id", user.id},
        {"created_at", user.createdAt},
        {"updated_at", user.updatedAt},
        {"first_name", optionalText(user.firstName)},
        {"last_name", optionalText(user.lastName)},
        {"phone_number", user.phoneNumber},
        {"gender", optionalText(user.gender)},
        {"photo", address(user.photo, origin)},
        {"notification_token", optionalText(user.notificationToken)},
    };
}

// `has_child` is asked of the state at each call, not stored in the record, so it follows changes
// to other categories. A parent is nested whether or not it is visible.
QJsonObject category(const ServiceState& state, const CategoryRecord& category,
                     const QString& origin) {
    return QJsonObject{
        {"id", category.id},
        {"created_at", category.createdAt},
        {"updated_at", category.updatedAt},
        {"title", category.title},
        {"description", category.description},
        {"priority", category.priority},
        {"has_child", state.hasChildren(category.id)},
        {"photo", address(category.photo, origin)},
        {"is_visible", category.visible},
        {"content_updated_at", category.contentUpdatedAt},
        {"parent", optionalCategory(state, category.parentId, origin)},
    };
}

QJsonObject word(const ServiceState& state, const WordRecord& word, const QString& origin) {
    return QJsonObject{
        {"id", word.id},
        {"created_at", word.createdAt},
        {"updated_at", word.updatedAt},
        {"user", optionalUser(state, word.authorId, origin)},
        {"category", optionalCategory(state, word.categoryId, origin)},
        {"name", word.name},
        {"description", word.description},
        {"is_visible", word.visible},
    };
}

QJsonObject comment(const ServiceState& state, const CommentRecord& comment,
                    const QString& origin) {
    const WordRecord* commented = state.word(comment.wordId);
    return QJsonObject{
        {"id", comment.id},
        {"created_at", comment.createdAt},
        {"updated_at", comment.updatedAt},
        {"user", optionalUser(state, comment.userId, origin)},
        {"dictionary",
         commented ? QJsonValue(word(state, *commented, origin)) : QJsonValue(QJsonValue::Null)},
        {"comment", comment.text},
    };
}

// `user` and `sender` both come from userId, so they hold the same object. The word is given by
// its bare id, and the original texts carried by the suggestion show what it had when the
// suggestion was sent.
QJsonObject suggestion(const ServiceState& state, const SuggestionRecord& suggestion,
                       const QString& origin) {
    return QJsonObject{
        {"id", suggestion.id},
        {"created_at", suggestion.createdAt},
        {"updated_at", suggestion.updatedAt},
        {"user", optionalUser(state, suggestion.userId, origin)},
        {"category", optionalCategory(state, suggestion.categoryId, origin)},
        {"name", suggestion.name},
        {"description", optionalText(suggestion.description)},
        {"is_visible", true},
        {"action_type", suggestion.actionType},
        {"status", suggestion.status},
        {"sender", optionalUser(state, suggestion.userId, origin)},
        {"reviewer", optionalUser(state, suggestion.reviewerId, origin)},
        {"dictionary_id", suggestion.dictionaryId ? QJsonValue(*suggestion.dictionaryId)
                                                  : QJsonValue(QJsonValue::Null)},
        {"original_name", optionalText(suggestion.originalName)},
        {"original_description", optionalText(suggestion.originalDescription)},
    };
}

// `is_read` depends on who asks: the same message is read for a user listed in readBy and unread
// for the others.
QJsonObject inboxMessage(const InboxRecord& message, qint64 userId, const QString& origin) {
    return QJsonObject{
        {"id", message.id},
        {"created_at", message.createdAt},
        {"updated_at", message.updatedAt},
        {"title", message.title},
        {"message", message.message},
        {"photo", address(message.photo, origin)},
        {"is_visible", true},
        {"is_read", message.readBy.count(userId) != 0},
    };
}

QJsonObject article(const ArticleRecord& article, const QString& origin) {
    return QJsonObject{
        {"id", article.id},
        {"created_at", article.createdAt},
        {"updated_at", article.updatedAt},
        {"title", article.title},
        {"file", address(article.file, origin)},
        {"photo", address(article.photo, origin)},
        {"is_visible", true},
    };
}

QJsonObject settings(const SettingsRecord& settings, const QString& origin) {
    return QJsonObject{
        {"id", settings.id},
        {"created_at", settings.createdAt},
        {"updated_at", settings.updatedAt},
        {"about_us", settings.aboutUs},
        {"photo", address(settings.photo, origin)},
    };
}

QJsonObject detail(const QString& text) {
    return QJsonObject{{"detail", text}};
}

}  // namespace Answers
