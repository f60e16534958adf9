/*
 * Acts on and inspects what a window shows, and runs one test class out of several in a program.
 * For a tour, walkTourForCoverings moves the overlay on step by step while tourStepProblem
 * compares the highlight, sentence and skip button with the control's real place. runTestClass
 * sorts the command line before QTest sees it, because QTest knows only the class it is given.
 */
#include "support/ui_actions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <cstdio>

#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"
#include "widget/video_target_guide/tour_overlay.h"

bool pressDialogButton(QWidget* window, const QString& text) {
    AlertDialogSimple* dialog = AlertDialogSimple::showing(window);
    if (!dialog) {
        return false;
    }
    for (QPushButton* button : dialog->buttons()) {
        if (button->text() == text) {
            button->click();
            // Delivers the deletions the click has posted, so that a dialog closed with
            // deleteLater is gone when the test looks again. The loop must be left right after, as
            // its buttons may have gone too.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        }
    }
    return false;
}

namespace {

// Answers the step's problems joined by "; ", or an empty text. The overlay must have a current
// target, which the caller checks.
QString tourStepProblem(const TourOverlay& overlay) {
    const QWidget* control = overlay.currentTarget()->control;
    // The control may be nested deep in the page, so its rectangle is mapped into the coordinates
    // of the overlay's parent before it is compared with the highlight.
    const QRectF shown(
        QRect(control->mapTo(overlay.parentWidget(), QPoint(0, 0)), control->size()));
    const QRectF hole = overlay.highlight();
    QStringList wrong;
    if (!QRectF(overlay.rect()).contains(hole)) {
        wrong << QStringLiteral("the highlight is cut by the window's edge");
    }
    if (overlay.highlightIsRound()) {
        // A circle is judged by its width and centre. For a control of 48 by 40 the hole must be
        // at least 48 wide, with the two centres at most 1 pixel apart, counted as |dx| + |dy|.
        const qreal side = std::max(shown.width(), shown.height());
        if (hole.width() < side || (hole.center() - shown.center()).manhattanLength() > 1) {
            wrong << QStringLiteral("the circle does not take in the control's face");
        }
    } else if (!hole.contains(shown)) {
        wrong << QStringLiteral("the box does not take in the control");
    }
    if (overlay.textArea().intersects(hole)) {
        wrong << QStringLiteral("the sentence lies over the highlight");
    }
    const QRectF skip(overlay.skipButton()->geometry());
    if (skip.intersects(hole) || skip.intersects(overlay.textArea())) {
        wrong << QStringLiteral("the skip button covers the highlight or the sentence");
    }
    return wrong.join(QStringLiteral("; "));
}

}  // namespace

QStringList walkTourForCoverings(TourOverlay* overlay,
                                 const std::function<void(const TourOverlay&)>& atEachStep) {
    QStringList problems;
    // Turns null if the overlay is deleted while the tour moves on, which ends the loop instead of
    // reading a dead object.
    QPointer<TourOverlay> alive(overlay);
    while (alive && !alive->hasEnded() && alive->currentTarget()) {
        const QString problem = tourStepProblem(*alive);
        if (!problem.isEmpty()) {
            problems << QStringLiteral("%1 (%2): %3")
                            .arg(alive->currentTarget()->identifier,
                                 alive->currentTarget()->control->objectName(), problem);
        }
        // Runs while the step is still showing. The callback must leave the overlay alive, as
        // next() is called on it straight after.
        if (atEachStep) {
            atEachStep(*alive);
        }
        alive->next();
    }
    return problems;
}

QString toastText() {
    ToastWidget* toast = currentToast();
    return toast ? toast->text() : QString();
}

namespace {

// A test function as QtTest counts one: a private slot without arguments that is
// neither a data function nor one of the four run around the cases.
bool isTestFunction(const QMetaMethod& method) {
    if (method.access() != QMetaMethod::Private || method.methodType() != QMetaMethod::Slot ||
        method.parameterCount() != 0 || method.returnType() != QMetaType::Void) {
        return false;
    }
    const QByteArray name = method.name();
    return !name.isEmpty() && !name.endsWith("_data") && name != "initTestCase" &&
           name != "cleanupTestCase" && name != "init" && name != "cleanup";
}

}  // namespace

int runTestClass(QObject& test, const QStringList& args) {
    // QtTest prints the list and ends the process, which would list the first class only.
    if (args.contains(QStringLiteral("-functions"))) {
        const QMetaObject* meta = test.metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            if (isTestFunction(meta->method(i))) {
                std::fprintf(stdout, "%s\n", meta->method(i).methodSignature().constData());
            }
        }
        std::fflush(stdout);
        return 0;
    }
    // QTest expects the program's name first; value(0) gives an empty text when there are no
    // arguments at all.
    QStringList own{args.value(0)};
    bool named = false;
    bool mine = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg.startsWith('-')) {
            own << arg;
            // These options take a value, which has to travel with them: in "-maxwarnings 50" the
            // 50 would otherwise be read as a function name. Another option with a separate value
            // must be added here.
            if ((arg == "-o" || arg == "-maxwarnings" || arg == "-eventdelay" ||
                 arg == "-keydelay" || arg == "-mousedelay" || arg == "-platform") &&
                i + 1 < args.size()) {
                own << args.at(++i);
            }
            continue;
        }
        named = true;
        // An argument may carry a data tag: "saves:empty" is looked up as "saves()", yet passed on
        // whole so that QTest still picks the row.
        const QString function = arg.section(':', 0, 0);
        if (test.metaObject()->indexOfMethod(QString(function + "()").toLatin1()) >= 0) {
            own << arg;
            mine = true;
        }
    }
    // Without this, a class with none of the named functions would get only the options, and QTest
    // would run all of it.
    if (named && !mine) {
        return 0;
    }
    return QTest::qExec(&test, own);
}
