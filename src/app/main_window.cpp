/*
 * Holds the navigator in a scroll area, fits the window to the screen and decides what a close
 * means. A close may hide the window in the tray; otherwise it passes the top page's question,
 * then the one about running jobs, and ends in closeNow. Answers can arrive during the close event
 * or long after it, and the flags closing_, asking_, inCloseEvent_ and quitting_ carry the state
 * between these steps.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/window_fit.h"
#include "jobs/job_tracker.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/toasts/toasts.h"

namespace {

// A frame as Windows draws it at 100 %, until the real one is known.
constexpr QMargins kFrameGuess{8, 31, 8, 8};

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), scrollArea_(new QScrollArea(this)), navigator_(new Navigator(this)) {
    setWindowTitle(QStringLiteral("کلورا"));
    setMinimumSize(kMinimumSize);
    setMaximumSize(kMaximumSize);
    resize(kFirstSize);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The screens are laid out for kMinimumSize at least; below it they scroll.
    navigator_->setMinimumSize(kMinimumSize);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->viewport()->setAutoFillBackground(false);
    scrollArea_->setWidget(navigator_);
    layout->addWidget(scrollArea_);
}

void MainWindow::showOnScreen(QScreen* screen) {
    if (!screen) {
        show();
        return;
    }
    // The frame is guessed because it is unknown before the window shows. With the guess,
    // kFirstSize takes 516 × 839 of the screen: 8 + 500 + 8 across and 31 + 800 + 8 down.
    fitInto(screen->availableGeometry(), kFrameGuess);
    show();
    // Where the frame is known at once, fit again with it.
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    // Some window systems add the frame only later; it then measures zero here, and the fit made
    // with the guess stays.
    if (!frame.isNull() && frame != kFrameGuess) {
        fitInto(screen->availableGeometry(), frame);
    }
}

void MainWindow::fitInto(const QRect& available, const QMargins& frame) {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const WindowFit fit =
        fitWindow(available, frame, kMinimumSize, kMaximumSize, kFirstSize, scrollBar);
    // The minimum goes first: with the old one in force, a smaller geometry would be enlarged to
    // it again.
    setMinimumSize(fit.minimum);
    setGeometry(fit.geometry);
}

void MainWindow::bringToFront() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

// quitting_ makes closeEvent pass over the tray. The window comes to the front first, so that a
// question asked on the way out is seen.
void MainWindow::quitFromTray() {
    quitting_ = true;
    bringToFront();
    close();
}

// Accepts at once when closing_ is set, which is how the later close() from closeNow gets through
// without asking again.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (!quitting_ && keepsInTray_ && keepsInTray_()) {
        // Nothing is asked: the screens, their text and the running jobs stay as they are.
        hide();
        event->ignore();
        return;
    }
    // A question already showing answers this close too.
    if (asking_ && AlertDialogSimple::showing(this)) {
        event->ignore();
        return;
    }
    asking_ = true;
    inCloseEvent_ = true;
    // The page may answer after the window is gone; the guarded pointer then turns the answer into
    // nothing.
    QPointer<MainWindow> self(this);
    const auto afterPage = [self](bool close) {
        if (!self) {
            return;
        }
        if (!close) {
            // Staying ends this attempt: the next ordinary close may hide in the tray again, even
            // if this one came from the tray's quit.
            self->asking_ = false;
            self->quitting_ = false;
            return;
        }
        self->askAboutRunningJobs();
    };
    if (auto* page = qobject_cast<Page*>(navigator_->top())) {
        page->onWindowCloseRequested(afterPage);
    } else {
        afterPage(true);
    }
    inCloseEvent_ = false;
    // Decided at once (nothing to ask): this very event closes the window. Otherwise a
    // question is showing, and its answer closes the window later.
    if (closing_) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::askAboutRunningJobs() {
    if (JobTracker::instance().running() == 0) {
        closeNow();
        return;
    }
    QPointer<MainWindow> self(this);
    AlertDialogSimple* question = alertDialogSimple(
        this,
        [self](AlertDialogSimple& dialog) {
            dialog.dismiss();
            if (self) {
                self->closeWhenJobsEnd();
            }
        },
        [self](AlertDialogSimple& dialog) {
            dialog.dismiss();
            if (self) {
                self->leftWithoutWaiting_ = true;
                self->closeNow();
            }
        },
        kJobsRunning, {}, false);
    // The captions rely on the dialog listing its buttons in the order of the two handlers above:
    // waiting first, leaving second.
    const QList<QPushButton*> buttons = question->buttons();
    buttons[0]->setText(kWait);
    buttons[1]->setText(kLeave);
    question->open();
}

void MainWindow::closeWhenJobsEnd() {
    showToastSuccess(this, kClosesWhenDone);
    // While jobs are waited for, another close can ask again and lead back here; dropping the
    // earlier connection keeps a single one.
    disconnect(waitForJobs_);
    waitForJobs_ =
        connect(&JobTracker::instance(), &JobTracker::runningChanged, this, [this](int running) {
            if (running == 0) {
                disconnect(waitForJobs_);
                closeNow();
            }
        });
    // The last job may have ended while the question was showing, and no further change would then
    // be signalled. Checking after connecting leaves no gap between the two.
    if (JobTracker::instance().running() == 0) {
        disconnect(waitForJobs_);
        closeNow();
    }
}

// Inside closeEvent, setting closing_ is enough, as the event under way is accepted at its end.
// Called later, from a dialog or a job's end, it has to start a new close.
void MainWindow::closeNow() {
    closing_ = true;
    asking_ = false;
    if (!inCloseEvent_) {
        close();
    }
}
