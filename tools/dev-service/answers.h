#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "service_state.h"

// The JSON forms the service answers with. `origin` ("https://host:port") makes full
// addresses of pictures and files.
namespace Answers {

QJsonObject user(const ServiceState& state, const UserRecord& user, const QString& origin);
QJsonObject category(const ServiceState& state, const CategoryRecord& category,
                     const QString& origin);
QJsonObject word(const ServiceState& state, const WordRecord& word, const QString& origin);
QJsonObject comment(const ServiceState& state, const CommentRecord& comment, const QString& origin);
QJsonObject suggestion(const ServiceState& state, const SuggestionRecord& suggestion,
                       const QString& origin);
QJsonObject inboxMessage(const InboxRecord& message, qint64 userId, const QString& origin);
QJsonObject article(const ArticleRecord& article, const QString& origin);
QJsonObject settings(const SettingsRecord& settings, const QString& origin);

// {"detail": text}, the body of every refusal.
QJsonObject detail(const QString& text);

}  // namespace Answers
