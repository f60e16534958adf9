/*
 * Carries the one outcome worth showing: a failed read report.
 */
#pragma once

#include <QString>

enum class InboxMessageStatus { init, showWarningMessage };

struct InboxMessageState {
    InboxMessageStatus status = InboxMessageStatus::init;
    QString warningMessage;
};
