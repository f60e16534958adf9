#pragma once

#include <QVariant>

class QWidget;

// Closing rules of the word screens, whose questions live over the window
// rather than on the page stack.
namespace PageClosing {

// Whether the page is the top of the stack with no question over it.
bool isCurrent(QWidget* page);
// Closes the page with result, when it is the top of the stack.
void closePage(QWidget* page, const QVariant& result = QVariant());
// Closes what is on top: the open question, or else the page (no result).
void closeTopmost(QWidget* page);

}  // namespace PageClosing
