/*
 * Reads accounts and sessions from a JSON file into the ServiceState and writes them back. load
 * merges the file over what the state already holds, users first, because a session is accepted
 * only if its user is known. save copies the data to JSON under the state's mutex and does the
 * file work after releasing it. The two must agree on key names and on the time format, so a field
 * added to one needs adding to the other.
 */
#include "kept_state.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

#include "service_state.h"

namespace {

// Writes an unset value as an explicit null, which optionalText reads back as unset, so an empty
// string and no value stay distinct across a restart.
QJsonValue optional(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<QString> optionalText(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

}  // namespace

namespace KeptState {

bool load(ServiceState& state, const QString& file) {
    QFile in(file);
    // No file yet is the normal first run and counts as success. A file that exists but cannot be
    // read returns false, and main then exits before it could reach save and replace that file.
    if (!in.exists()) {
        return true;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the state file %s\n", qPrintable(file));
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (!document.isObject()) {
        std::fprintf(stderr, "the state file %s is not a JSON object: %s\n", qPrintable(file),
                     qPrintable(error.errorString()));
        return false;
    }
    const QJsonObject root = document.object();
    std::lock_guard lock(state.mutex);
    for (const QJsonValue& item : root.value(QStringLiteral("users")).toArray()) {
        const QJsonObject o = item.toObject();
        UserRecord user;
        user.id = o.value(QStringLiteral("id")).toInteger();
        user.createdAt = o.value(QStringLiteral("created_at")).toString();
        user.updatedAt = o.value(QStringLiteral("updated_at")).toString();
        user.phoneNumber = o.value(QStringLiteral("phone_number")).toString();
        user.firstName = optionalText(o, "first_name");
        user.lastName = optionalText(o, "last_name");
        user.gender = optionalText(o, "gender");
        user.photo = optionalText(o, "photo");
        user.notificationToken = optionalText(o, "notification_token");
        // Missing or wrongly typed fields read as 0 or an empty string, so this drops damaged
        // entries one by one instead of failing the whole load.
        if (user.id <= 0 || user.phoneNumber.isEmpty()) {
            continue;
        }
        // A user already in the state under the same id is replaced by the one from the file.
        state.users[user.id] = user;
        // Keeps new ids clear of loaded ones: after user 41, nextId is at least 42. It never moves
        // down, so ids already in the state stay clear too.
        state.nextId = std::max(state.nextId, user.id + 1);
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QJsonObject sessions = root.value(QStringLiteral("sessions")).toObject();
    for (auto it = sessions.begin(); it != sessions.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        ServiceState::Session session;
        session.userId = o.value(QStringLiteral("user")).toInteger();
        session.expiresAt = QDateTime::fromString(o.value(QStringLiteral("expires_at")).toString(),
                                                  Qt::ISODateWithMs);
        // Drops sessions that ran out while the service was down and those whose user was not
        // loaded or already present.
        if (state.users.count(session.userId) != 0 && session.expiresAt > now) {
            state.sessions[it.key()] = session;
        }
    }
    return true;
}

bool save(ServiceState& state, const QString& file) {
    QJsonArray users;
    QJsonObject sessions;
    {
        // Held only while copying, so slow disk work does not block other users of the state.
        std::lock_guard lock(state.mutex);
        for (const auto& [id, user] : state.users) {
            users.append(QJsonObject{{"id", id},
                                     {"created_at", user.createdAt},
                                     {"updated_at", user.updatedAt},
                                     {"phone_number", user.phoneNumber},
                                     {"first_name", optional(user.firstName)},
                                     {"last_name", optional(user.lastName)},
                                     {"gender", optional(user.gender)},
                                     {"photo", optional(user.photo)},
                                     {"notification_token", optional(user.notificationToken)}});
        }
        for (const auto& [token, session] : state.sessions) {
            sessions.insert(
                token,
                QJsonObject{{"user", session.userId},
                            {"expires_at", session.expiresAt.toUTC().toString(Qt::ISODateWithMs)}});
        }
    }
    // QSaveFile writes to a temporary file and replaces the old one only in commit, so a failed
    // write leaves the previous state in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write the state file %s\n", qPrintable(file));
        return false;
    }
    out.write(QJsonDocument(QJsonObject{{"users", users}, {"sessions", sessions}}).toJson());
    // The file holds session tokens, so only its owner may read it. Set before commit, so that the
    // file already has these rights when it appears under its final name.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return out.commit();
}

}  // namespace KeptState
