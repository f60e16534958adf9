#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <variant>

// A multipart/form-data body: text parts and file parts, in order.
struct MultipartForm {
    struct TextPart {
        QString name;
        QString value;
    };
    struct FilePart {
        QString name;
        QString fileName;
        QByteArray contentType;
        QByteArray content;
    };
    QList<std::variant<TextPart, FilePart>> parts;
};

// One call to the service. `path` is relative to the base URL (no leading slash) or a
// full https address on the service's own host.
struct HttpRequest {
    QByteArray method;
    QString path;
    // No body, JSON text (sent as it is), or a multipart form.
    std::variant<std::monostate, QByteArray, MultipartForm> body;

    static HttpRequest get(QString path) { return {"GET", std::move(path), {}}; }
    static HttpRequest del(QString path) { return {"DELETE", std::move(path), {}}; }
    static HttpRequest post(QString path, QByteArray json = {}) {
        HttpRequest request{"POST", std::move(path), {}};
        if (!json.isNull()) {
            request.body = std::move(json);
        }
        return request;
    }
};
