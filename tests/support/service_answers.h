#pragma once

// Waits for a repository call outside the screens (to set the stage or to look
// at what the service holds).

#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <memory>
#include <optional>

#include "api_service/api_config/api_result.h"
#include "support/ui_actions.h"

// The data of the call once answered; nothing when it failed.
template <class T>
std::optional<T> answerOf(QCoro::Task<ApiResult<T>> task) {
    auto answer = std::make_shared<std::optional<T>>();
    auto done = std::make_shared<bool>(false);
    QCoro::connect(std::move(task), QCoreApplication::instance(),
                   [answer, done](const ApiResult<T>& result) {
                       if (result.isSuccess()) {
                           *answer = result.data();
                       }
                       *done = true;
                   });
    spinUntil([done] { return *done; });
    return *answer;
}
