#include "app/main_window.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "jobs/job_tracker.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/toasts/toasts.h"

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), navigator_(new Navigator(this)) {
    setWindowTitle(QStringLiteral("کلورا"));
    setMinimumSize(kMinimumSize);
    setMaximumSize(kMaximumSize);
    resize(kMinimumSize.width(), 800);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
}

void MainWindow::bringToFront() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

void MainWindow::quitFromTray() {
    quitting_ = true;
    bringToFront();
    close();
}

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
    QPointer<MainWindow> self(this);
    const auto afterPage = [self](bool close) {
        if (!self) {
            return;
        }
        if (!close) {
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
    const QList<QPushButton*> buttons = question->buttons();
    buttons[0]->setText(kWait);
    buttons[1]->setText(kLeave);
    question->open();
}

void MainWindow::closeWhenJobsEnd() {
    showToastSuccess(this, kClosesWhenDone);
    disconnect(waitForJobs_);
    waitForJobs_ =
        connect(&JobTracker::instance(), &JobTracker::runningChanged, this, [this](int running) {
            if (running == 0) {
                disconnect(waitForJobs_);
                closeNow();
            }
        });
    if (JobTracker::instance().running() == 0) {
        disconnect(waitForJobs_);
        closeNow();
    }
}

void MainWindow::closeNow() {
    closing_ = true;
    asking_ = false;
    if (!inCloseEvent_) {
        close();
    }
}
