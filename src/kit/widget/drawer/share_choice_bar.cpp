/*
 * Puts a two-button strip along the bottom edge of its parent and passes the text of the chosen
 * button to the ShareSheet service. The constructor does the whole set-up, from placing and
 * showing the bar to starting its timer, so creating one is enough. It ends by timeout, by Escape
 * or Back, or by a choice, and each way goes through deleteLater, so a pointer kept to the bar
 * soon dangles. An event filter on the parent keeps the strip in place when the parent is resized.
 */
#include "widget/drawer/share_choice_bar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app_settings.h"
#include "core/service_locator.h"
#include "platform/share_sheet.h"
#include "shell/accessible.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"

namespace {

Q_LOGGING_CATEGORY(lcShare, "kolora.share")

QPushButton* choice(const QString& label, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setFont(Theme::font(Theme::kIranSans, 18, QFont::Bold));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setMinimumHeight(48);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; border: none; background: transparent; }"
                       "QPushButton:hover { background: rgba(255,255,255,0.12); }"));
    button->setAutoDefault(true);  // Enter chooses the focused one
    FocusMark::attach(button, Qt::white, FocusMark::Shape::Rounded, 8);
    return button;
}

}  // namespace

QString ShareChoiceBar::shareText(const QString& heading, const QString& address) {
    // Trimming first makes an address of nothing but spaces count as unset.
    const QString link = address.trimmed();
    if (link.isEmpty()) {
        // No address set for this deployment: the heading alone, never a line that
        // promises a link and ends in nothing.
        qCWarning(lcShare).noquote() << "no download address set for" << heading
                                     << "(share/android_store_url, share/windows_installer_url)";
        return heading;
    }
    return heading + QStringLiteral(" : \n") + link;
}

QString ShareChoiceBar::androidText() {
    return shareText(QStringLiteral("لینک دانلود نسخه اندروید کلورا"),
                     AppSettings::current().androidStoreUrl);
}

QString ShareChoiceBar::windowsText() {
    return shareText(QStringLiteral("لینک دانلود نسخه ویندوز کلورا"),
                     AppSettings::current().windowsInstallerUrl);
}

// The parent must not be null: it is filtered for events and measured here. The bar is placed
// before it is shown, so it first appears at the right spot, and raised afterwards to lie above
// its siblings.
ShareChoiceBar::ShareChoiceBar(QWidget* parent)
    : QWidget(parent),
      android_(choice(kAndroidLabel, this)),
      windows_(choice(kWindowsLabel, this)) {
    setObjectName(QStringLiteral("shareChoiceBar"));
    Accessible::markLayer(this);
    setAccessibleName(QStringLiteral("اشتراک گذاری با دوستان"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    column->addWidget(android_);
    column->addWidget(windows_);
    connect(android_, &QPushButton::clicked, this, [this]() { share(androidText()); });
    connect(windows_, &QPushButton::clicked, this, [this]() { share(windowsText()); });
    // With the bar as its receiver, the timer lapses harmlessly if the bar is deleted earlier.
    // Using the bar does not extend the time.
    QTimer::singleShot(kLifetimeMs, this, &QObject::deleteLater);
    parent->installEventFilter(this);
    place();
    show();
    raise();
    // The keyboard is where the choice is to be made.
    android_->setFocus(Qt::OtherFocusReason);
}

// Keys that the focused button ignores travel up to the bar. Accepting the event stops it there,
// so the parent does not receive the same key press.
void ShareChoiceBar::keyPressEvent(QKeyEvent* event) {
    // Escape (so also Alt+Left and the mouse's back button) puts the choice away.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        hide();
        deleteLater();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs inside the clicked signal of one of the bar's own buttons, so the bar must not be deleted
// outright; deleteLater waits for the event loop. The sheet gets the parent as its context because
// the bar itself is going away.
void ShareChoiceBar::share(const QString& text) {
    QWidget* context = parentWidget();
    hide();
    deleteLater();
    sl<ShareSheet>().shareText(context, text);
}

// With both buttons at their least height the strip is 8 + 48 + 48 + 8 = 112 pixels high, so in a
// parent 800 high it starts at y = 688.
void ShareChoiceBar::place() {
    const int h = sizeHint().height();
    setGeometry(0, parentWidget()->height() - h, parentWidget()->width(), h);
}

bool ShareChoiceBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    // The resize is passed on, not used up, so the parent still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void ShareChoiceBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0xB0));
}
