#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// An answer of the service, whatever its status.
struct HttpResponse {
    QByteArray method;
    QUrl url;
    int statusCode = 0;
    QString statusText;
    QByteArray body;
};
