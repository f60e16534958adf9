#include "support/ui_actions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

bool pressDialogButton(QWidget* window, const QString& text) {
    AlertDialogSimple* dialog = AlertDialogSimple::showing(window);
    if (!dialog) {
        return false;
    }
    for (QPushButton* button : dialog->buttons()) {
        if (button->text() == text) {
            button->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        }
    }
    return false;
}

QString toastText() {
    ToastWidget* toast = currentToast();
    return toast ? toast->text() : QString();
}

int runTestClass(QObject& test, const QStringList& args) {
    QStringList own{args.value(0)};
    bool named = false;
    bool mine = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg.startsWith('-')) {
            own << arg;
            if ((arg == "-o" || arg == "-maxwarnings" || arg == "-eventdelay" ||
                 arg == "-keydelay" || arg == "-mousedelay" || arg == "-platform") &&
                i + 1 < args.size()) {
                own << args.at(++i);
            }
            continue;
        }
        named = true;
        const QString function = arg.section(':', 0, 0);
        if (test.metaObject()->indexOfMethod(QString(function + "()").toLatin1()) >= 0) {
            own << arg;
            mine = true;
        }
    }
    if (named && !mine) {
        return 0;
    }
    return QTest::qExec(&test, own);
}
