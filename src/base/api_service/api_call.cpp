/*
 * Turns answer bodies into JSON values or a JsonReadError. When called from the reader passed to
 * ApiCall::run(), such an error is caught there and becomes a failed ApiResult.
 */
#include "api_service/api_call.h"

#include "model/json/json_read.h"

namespace ApiCall {

namespace {

QJsonDocument parse(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        // The path is empty because the fault concerns the whole body, not one field.
        throw JsonReadError(QString(),
                            QStringLiteral("answer is not JSON: ") + error.errorString());
    }
    return document;
}

}  // namespace

QJsonObject parseObject(const QByteArray& body) {
    const QJsonDocument document = parse(body);
    if (!document.isObject()) {
        throw JsonReadError(QString(), QStringLiteral("expected an object"));
    }
    return document.object();
}

QJsonArray parseArray(const QByteArray& body) {
    const QJsonDocument document = parse(body);
    if (!document.isArray()) {
        throw JsonReadError(QString(), QStringLiteral("expected an array"));
    }
    return document.array();
}

// Throws in three cases: the body is not JSON, it is not an object, or it has no "message" text.
// Only the last names the field in its error.
QString readMessage(const QByteArray& body) {
    const std::optional<QString> message =
        Json::readText(parseObject(body), QLatin1String("message"));
    if (!message) {
        throw JsonReadError(QStringLiteral("message"), QStringLiteral("required text is missing"));
    }
    return *message;
}

QString idOrNull(std::optional<qint64> id) {
    return id ? QString::number(*id) : QStringLiteral("null");
}

}  // namespace ApiCall
