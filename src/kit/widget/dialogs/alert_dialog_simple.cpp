/*
 * Covers a window with a dimmed layer holding a question card, and passes each button press to a
 * callback that receives the dialog. The constructor builds it hidden and starts watching the
 * window's size and the application's focus; open() places it, remembers the focus and shows it.
 * It stays until dismiss() is called, which gives the focus back and deletes it. askThen() wraps
 * that whole sequence for a plain yes-or-cancel question.
 */
#include "widget/dialogs/alert_dialog_simple.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/accessible.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"

// window must not be null: it is the parent, the source of the resize events and the area that
// open() covers.
AlertDialogSimple::AlertDialogSimple(QWidget* window, Action onCancel, Action onConfirm,
                                     const QString& title, Action onNegative,
                                     bool showNegativeButton)
    : QWidget(window), title_(title), card_(new QWidget(this)) {
    setObjectName(QStringLiteral("alertDialogSimple"));
    Accessible::markLayer(this);
    setAccessibleName(title);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_StyledBackground, false);
    hide();

    card_->setObjectName(QStringLiteral("dialogCard"));
    card_->setAutoFillBackground(false);
    card_->setStyleSheet(QStringLiteral(
        "#dialogCard { background: white; border-radius: 12px; }"
        "QPushButton { border: none; background: transparent; padding: 6px 12px; }"));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(24, 20, 16, 8);
    column->setSpacing(16);

    auto* label = new QLabel(title, card_);
    label->setFont(Theme::titleMedium());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);  // the right, right to left
    label->setStyleSheet(QStringLiteral("color: #6B696A;"));
    column->addWidget(label);

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    column->addLayout(row);
    const QColor text = QColor::fromRgba(Theme::kText);
    if (showNegativeButton) {
        row->addWidget(addButton(QStringLiteral("خیر"), text, std::move(onNegative)));
    }
    cancel_ = addButton(QStringLiteral("لغو"), text, std::move(onCancel));
    row->addWidget(cancel_);
    // Confirm must be added last: open() and keepFocus() give the keyboard to the last button in
    // the list.
    row->addWidget(addButton(QStringLiteral("تایید"), QColor::fromRgba(Theme::kPrimaryDark),
                             std::move(onConfirm)));
    row->addStretch();

    // No layout manages the dialog inside the window, so it has to watch for resizes itself.
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { keepFocus(now); });
}

// The click handler passes the dialog to the action, and an empty action makes the button do
// nothing. Buttons enter buttons_ in the order of these calls, which is also their order from
// right to left.
QPushButton* AlertDialogSimple::addButton(const QString& text, QColor colour, Action action) {
    auto* button = new QPushButton(text, card_);
    button->setFont(Theme::font(Theme::kIranSans, 14, QFont::Bold));
    button->setCursor(Qt::PointingHandCursor);
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, colour);
    button->setPalette(pal);
    button->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    button->setAutoDefault(true);  // Enter presses the focused button
    FocusMark::attach(button, FocusMark::onLight(), FocusMark::Shape::Rounded, 10);
    connect(button, &QPushButton::clicked, this, [this, action]() {
        if (action) {
            action(*this);
        }
    });
    buttons_.append(button);
    return button;
}

QList<QPushButton*> AlertDialogSimple::buttons() const {
    return buttons_;
}

// Also runs again from eventFilter() when the window is resized. The card keeps 24 free on each
// side up to a width of 420: a window of 400 gives 352, one of 1000 gives 420 at x = 290. The
// width is fixed before adjustSize() because the wrapped title's height depends on it.
void AlertDialogSimple::open() {
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    const int width = std::min(window->width() - 48, 420);
    card_->setFixedWidth(width);
    card_->adjustSize();
    card_->move((window->width() - width) / 2, (window->height() - card_->height()) / 2);
    QWidget* focused = QApplication::focusWidget();
    // On a repeated call the focus is normally on one of the dialog's own buttons; skipping those
    // keeps the widget remembered from the first call.
    if (focused && focused != this && !isAncestorOf(focused)) {
        focusBefore_ = focused;
    }
    show();
    raise();
    if (!buttons_.isEmpty()) {
        buttons_.last()->setFocus();
    }
}

// closing_ is set first because moving the focus triggers keepFocus() while the dialog is still
// visible, and that would pull the focus straight back.
void AlertDialogSimple::dismiss() {
    closing_ = true;
    // The keyboard goes back to where it was before the question.
    QWidget* focused = QApplication::focusWidget();
    if ((focused == this || isAncestorOf(focused)) && focusBefore_ && focusBefore_->isVisible()) {
        focusBefore_->setFocus(Qt::OtherFocusReason);
    }
    hide();
    // Deletion waits for the event loop, since this usually runs inside the click handler of one
    // of the dialog's own buttons.
    deleteLater();
}

// Accepts any widget of the window, as it goes up to the top level first. Direct children suffice
// because alertDialogSimple() parents the dialog there, and a dismissed dialog awaiting deletion
// is hidden and so passed over.
AlertDialogSimple* AlertDialogSimple::showing(QWidget* window) {
    for (auto* dialog : window->window()->findChildren<AlertDialogSimple*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

bool AlertDialogSimple::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        open();
    }
    return QWidget::eventFilter(watched, event);
}

// Keys are accepted even when nothing is done with them, otherwise Qt would offer them to the
// parent widget.
void AlertDialogSimple::keyPressEvent(QKeyEvent* event) {
    // Escape is "لغو"; like every button it decides whether the dialog closes.
    if ((event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) && cancel_) {
        cancel_->click();
    }
    event->accept();
}

bool AlertDialogSimple::focusNextPrevChild(bool next) {
    // Round the buttons, right to left, never out to the page behind.
    if (!isVisible()) {
        return QWidget::focusNextPrevChild(next);  // going away: the focus leaves too
    }
    return FocusMark::cycleWithin(this, next);
}

void AlertDialogSimple::keepFocus(QWidget* now) {
    // The page behind may move the focus (a screen finishing its fade, a
    // rebuilt list): while the question shows, the keyboard stays here.
    if (closing_ || !isVisible() || !now || now == this || isAncestorOf(now)) {
        return;
    }
    // Only focus that lands inside the Navigator of this same window is taken back; other places
    // may keep it. Focusing the button calls this method again, which then returns at the first
    // test because the button is inside the dialog.
    Navigator* navigator = Navigator::instance();
    if (navigator && navigator->isAncestorOf(now) && now->window() == window() &&
        !buttons_.isEmpty()) {
        buttons_.last()->setFocus(Qt::OtherFocusReason);
    }
}

void AlertDialogSimple::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
}

AlertDialogSimple* alertDialogSimple(QWidget* context, AlertDialogSimple::Action onCancel,
                                     AlertDialogSimple::Action onConfirm, const QString& title,
                                     AlertDialogSimple::Action onNegativeDialog,
                                     bool showNegativeButton) {
    return new AlertDialogSimple(context->window(), std::move(onCancel), std::move(onConfirm),
                                 title, std::move(onNegativeDialog), showNegativeButton);
}

void askThen(QWidget* context, const QString& question, std::function<void()> go) {
    // The question may outlive the widget that asked it, so the pointer is checked again at
    // confirmation. The dialog is dismissed before go runs, so go finds the focus already returned
    // and may ask another question. go must hold a function, as calling an empty one throws.
    QPointer<QWidget> alive(context);
    alertDialogSimple(
        context, [](AlertDialogSimple& d) { d.dismiss(); },
        [alive, go = std::move(go)](AlertDialogSimple& d) {
            d.dismiss();
            if (alive) {
                go();
            }
        },
        question, {}, false)
        ->open();
}
