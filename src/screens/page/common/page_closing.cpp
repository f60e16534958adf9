/*
 * Checks the top of the navigator's stack before it pops, so a late call from a page that is no
 * longer on top closes nothing.
 */
#include "page/common/page_closing.h"

#include "shell/navigator.h"
#include "widget/dialogs/alert_dialog_simple.h"

namespace PageClosing {

bool isCurrent(QWidget* page) {
    Navigator* nav = Navigator::instance();
    return nav && nav->top() == page && !AlertDialogSimple::showing(page);
}

void closePage(QWidget* page, const QVariant& result) {
    Navigator* nav = Navigator::instance();
    if (nav && nav->top() == page) {
        nav->pop(result);
    }
}

void closeTopmost(QWidget* page) {
    // One call closes one layer: with a question open it returns before the page is popped.
    if (AlertDialogSimple* dialog = AlertDialogSimple::showing(page)) {
        dialog->dismiss();
        return;
    }
    closePage(page);
}

}  // namespace PageClosing
