/*
 * Asks a yes-or-no question over a page and reports one outcome: the `keep` handler reports false,
 * while confirming runs the save and reports whether it succeeded.
 */
#include "page/common/window_close_question.h"

#include <QPointer>
#include <memory>

#include "widget/dialogs/alert_dialog_simple.h"

void askBeforeWindowCloses(QWidget* page, const QString& question,
                           const std::function<bool()>& save,
                           const std::function<void(bool close)>& decide) {
    QPointer<QWidget> guard(page);
    // Whatever closes the dialog first answers; later presses find it answered.
    auto answered = std::make_shared<bool>(false);
    const auto keep = [answered, decide](AlertDialogSimple& dialog) {
        dialog.dismiss();
        if (!std::exchange(*answered, true)) {
            decide(false);
        }
    };
    const auto confirm = [guard, answered, save, decide](AlertDialogSimple& dialog) {
        dialog.dismiss();
        if (std::exchange(*answered, true)) {
            return;
        }
        // If the page was destroyed while the dialog stood open, `save` is skipped and false is
        // reported.
        decide(guard && save());
    };
    alertDialogSimple(page, keep, confirm, question, keep)->open();
}
