#include "app/main_window.h"

#include <QVBoxLayout>

#include "app/navigator.h"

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
