#pragma once

#include <QList>
#include <QString>

#include "model/article.h"

enum class ListArticlesStatus {
    loading,
    loaded,
    showWarningMessage,
    // A web address nothing on this machine would open (no browser): offer to copy it.
    linkNotOpened,
};

struct ListArticlesState {
    ListArticlesStatus status = ListArticlesStatus::loading;
    // The articles shown, in display order.
    QList<Article> articles;
    // The message of the last failure.
    QString warningMessage;
    // The address of the last link that could not be opened.
    QString unopenedAddress;

    ListArticlesState with(ListArticlesStatus next) const {
        ListArticlesState copy = *this;
        copy.status = next;
        return copy;
    }
};
