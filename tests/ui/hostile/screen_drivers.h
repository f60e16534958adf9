#pragma once

// Each screen that talks to the service, described by the one call a fault is
// armed on and by how a user makes that call, so that one test can drive
// every screen through the same failure.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "local_data.h"

class QWidget;

struct ScreenDriver {
    ScreenDriver() = default;
    ScreenDriver(QString name, QString path, QString method)
        : name(std::move(name)), path(std::move(path)), method(std::move(method)) {}

    QString name;
    // The call the fault applies to (a trailing '*' makes a prefix) and its method.
    QString path;
    QString method;
    // The screen makes the call as it opens; otherwise a user action makes it.
    bool callsOnOpen = false;
    // Unreachable-service failures fall back to local data without a message.
    bool fallsBackSilently = false;

    // Pushes the screen over the top page; answers it once it shows.
    std::function<QWidget*(const LocalData&)> open;
    // Makes the call again as a user would (tap, refresh, or leave and come
    // back); answers the screen then showing.
    std::function<QWidget*(QWidget*, const LocalData&)> call;
    // The call is under way and the screen shows it.
    std::function<bool(QWidget*)> showsLoading;
    // No call of the screen is under way any more.
    std::function<bool(QWidget*)> settled;
    // The successful answer shows.
    std::function<bool(QWidget*, const LocalData&)> answered;

    // The fault on this screen's call with the given effects.
    QJsonObject fault(QJsonObject effects) const;
};

// The screens by name: "sign-in code", "profile save", "download list",
// "category download", "word comments", "comment send", "suggestion list",
// "suggestion send", "inbox list", "inbox message", "articles", "about us",
// "menu".
const ScreenDriver& screen(const QString& name);
