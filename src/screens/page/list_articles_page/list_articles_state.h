#pragma once

#include <QList>
#include <QString>

#include "model/article.h"

enum class ListArticlesStatus {
    loading,
    loaded,
    showWarningMessage,
};

struct ListArticlesState {
    ListArticlesStatus status = ListArticlesStatus::loading;
    // The articles shown, in display order.
    QList<Article> articles;
    // The message of the last failure.
    QString warningMessage;

    ListArticlesState with(ListArticlesStatus next) const {
        ListArticlesState copy = *this;
        copy.status = next;
        return copy;
    }
};
