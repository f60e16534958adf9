/*
 * Reads and updates the profile behind user/info. Both calls end in ApiCall::run, which gets
 * ApiCall::readObject to turn the answer into a User. An update first builds its whole multipart
 * form in memory, so a picture that cannot be read becomes a failure result before any request is
 * made.
 */
#include "api_service/user_repository.h"

#include <QFile>
#include <stdexcept>

#include "api_service/api_call.h"
#include "api_service/clients/http_logger.h"

namespace {

// The text after the last "\" or "/".
QString lastPathComponent(const QString& path) {
    // lastIndexOf answers -1 for a separator that is absent, so a bare name is kept whole by
    // mid(0). For "C:\pics\me.png" the two results are -1 and 7, and mid(8) gives "me.png".
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Null answers nothing, which makes buildProfileForm leave the key out; an empty string still
// becomes a part with empty text. Arrays and objects travel as their JSON text inside a single
// part.
std::optional<QString> partText(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::Null:
            return std::nullopt;
        case JsonValue::Type::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case JsonValue::Type::Integer:
            return QString::number(value.toInteger());
        case JsonValue::Type::Double:
            return QString::fromUtf8(value.serialize());
        case JsonValue::Type::String:
            return value.toString();
        case JsonValue::Type::Array:
        case JsonValue::Type::Object:
            return QString::fromUtf8(value.serialize());
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<ApiResult<User>> UserRepository::getUser() {
    return ApiCall::run<User>(client_, HttpRequest::get(QStringLiteral("user/info")),
                              ApiCall::readObject<User>);
}

MultipartForm UserRepository::buildProfileForm(const User& user,
                                               const std::optional<QString>& imageFile) {
    MultipartForm form;
    if (imageFile) {
        const QString fileName = lastPathComponent(*imageFile);
        qCDebug(lcHttp).noquote() << "mylog photo path:" << *imageFile << "file name:" << fileName;
        QFile file(*imageFile);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot read the picture: " +
                                     file.errorString().toStdString());
        }
        // The file part is appended before the loop over the JSON members, so it comes first in
        // the form.
        form.parts.append(MultipartForm::FilePart{QStringLiteral("photo"), fileName,
                                                  "application/octet-stream", file.readAll()});
    }
    const JsonObject json = user.toJson();
    for (const JsonMember& member : json.members()) {
        if (member.key == QLatin1String("photo")) {
            continue;  // the picture changes only through the file part
        }
        if (std::optional<QString> text = partText(member.value)) {
            form.parts.append(MultipartForm::TextPart{member.key, *text});
        }
    }
    return form;
}

QCoro::Task<ApiResult<User>> UserRepository::updateUser(User user,
                                                        std::optional<QString> imageFile) {
    // Declared outside the try block because the request below takes it over once building has
    // succeeded.
    MultipartForm form;
    try {
        form = buildProfileForm(user, imageFile);
    } catch (...) {
        // std::current_exception() holds the exception only inside this handler, so it is
        // converted here.
        co_return ApiResult<User>::failure(
            NetworkExceptions::getDioException(std::current_exception()));
    }
    HttpRequest request{"PATCH", QStringLiteral("user/info"), std::move(form)};
    // The task gets a name before it is awaited, as core/coro.h demands.
    auto call = ApiCall::run<User>(client_, std::move(request), ApiCall::readObject<User>);
    co_return co_await std::move(call);
}
