/*
 * Builds the tray menu and, where the desktop has a tray, the icon that opens it. Choices leave as
 * signals; the owner reports the resulting state back through setWindowShown and setWatching. The
 * menu is built and usable through menu() even without a tray.
 */
#include "app/tray_icon.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), menu_(new QMenu) {
    menu_->setLayoutDirection(Qt::RightToLeft);
    menu_->setAccessibleName(QStringLiteral("کلورا"));
    window_ = menu_->addAction(kHide);
    QAction* lookUp = menu_->addAction(kLookUp);
    watch_ = menu_->addAction(kWatch);
    watch_->setCheckable(true);
    menu_->addSeparator();
    QAction* quit = menu_->addAction(kQuit);

    // The click does not flip windowShown_; the entry keeps its meaning until setWindowShown is
    // called.
    connect(window_, &QAction::triggered, this, [this] {
        if (windowShown_) {
            Q_EMIT hideWindowRequested();
        } else {
            Q_EMIT showWindowRequested();
        }
    });
    connect(lookUp, &QAction::triggered, this, &TrayIcon::lookUpRequested);
    connect(watch_, &QAction::toggled, this, &TrayIcon::watchingSwitched);
    connect(quit, &QAction::triggered, this, &TrayIcon::quitRequested);

    if (isAvailable()) {
        icon_ = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/logo.png")), this);
        icon_->setToolTip(QStringLiteral("کلورا"));
        icon_->setContextMenu(menu_);
        connect(icon_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger) {
                        Q_EMIT showWindowRequested();
                    }
                });
        icon_->show();
    }
}

TrayIcon::~TrayIcon() {
    // setContextMenu does not take ownership, and a widget cannot be the child of a plain QObject,
    // so the menu is deleted by hand.
    delete menu_;
}

bool TrayIcon::isAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setWindowShown(bool shown) {
    windowShown_ = shown;
    window_->setText(shown ? kHide : kShow);
}

void TrayIcon::setWatching(bool watching) {
    // Without the blocker, setChecked would emit toggled and the reported state would come back
    // out as watchingSwitched.
    const QSignalBlocker quiet(watch_);
    watch_->setChecked(watching);
}
