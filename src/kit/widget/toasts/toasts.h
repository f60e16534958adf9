#pragma once

#include <QString>

class QWidget;

// Short notices near the top of the window: green for success, red for a
// warning. One at a time: a new notice replaces the one showing at once.
// Each goes after two seconds, or earlier when swiped sideways.
void showToastSuccess(QWidget* context, const QString& text);
void showToastWarning(QWidget* context, const QString& text);

// The notice showing now (tests and the screens' own checks), or null.
class ToastWidget;
ToastWidget* currentToast();
