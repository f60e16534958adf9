/*
 * Covers the window with a dimmed layer and centres a card with the terms and one action on it.
 * The constructor leaves it hidden; open() sizes and shows it, and runs again whenever the window
 * is resized. The action and Escape both end in dismiss(), which gives the focus back and deletes
 * the dialog, so each instance serves for one showing.
 */
#include "page/login/ui/terms_dialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/accessible.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "widget/focus_mark.h"

// The members are built in the order the class declares them, so card_ must stay declared before
// the three widgets that take it as their parent.
TermsDialog::TermsDialog(QWidget* window, QWidget* opener)
    : QWidget(window),
      card_(new QWidget(this)),
      title_(new QLabel(R::strings().ui.servicesAndPrivacy, card_)),
      body_(new QPlainTextEdit(card_)),
      confirm_(new QPushButton(R::strings().ui.confirm, card_)),
      opener_(opener) {
    setObjectName(QStringLiteral("termsDialog"));
    Accessible::markLayer(this);
    setAccessibleName(R::strings().ui.servicesAndPrivacy);
    setLayoutDirection(Qt::RightToLeft);
    hide();

    card_->setObjectName(QStringLiteral("termsCard"));
    // The background is tied to the card's object name, so the widgets inside it do not take on
    // the white box and its round corners.
    card_->setStyleSheet(
        QStringLiteral("#termsCard { background: white; border-radius: 12px; }"
                       "QPushButton { border: none; background: transparent; padding: 6px 12px;"
                       " color: #44CBAA; }"));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(24, 20, 24, 8);
    column->setSpacing(12);

    title_->setFont(Theme::titleMedium());
    title_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    title_->setStyleSheet(QStringLiteral("color: #6B696A;"));
    column->addWidget(title_);

    body_->setFont(Theme::bodyMedium());
    body_->setReadOnly(true);
    body_->setFrameShape(QFrame::NoFrame);
    body_->setPlainText(R::strings().ui.termsText);
    body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; color: #6B696A; }"));
    body_->viewport()->setCursor(Qt::ArrowCursor);
    body_->setAccessibleName(R::strings().ui.servicesAndPrivacy);
    // A Tab stop so that the keyboard can scroll the text; the ring says so.
    body_->setFocusPolicy(Qt::StrongFocus);
    FocusMark::attach(body_, FocusMark::onLight(), FocusMark::Shape::Rounded, 8);
    column->addWidget(body_, 1);

    confirm_->setFont(Theme::font(Theme::kIranSans, 14, QFont::Bold));
    confirm_->setCursor(Qt::PointingHandCursor);
    // Outside a QDialog a push button answers Space but not Enter unless it is auto-default.
    confirm_->setAutoDefault(true);
    FocusMark::attach(confirm_, FocusMark::onLight(), FocusMark::Shape::Rounded, 10);
    connect(confirm_, &QPushButton::clicked, this, &TermsDialog::dismiss);
    auto* row = new QHBoxLayout;
    row->addWidget(confirm_);
    row->addStretch();
    column->addLayout(row);

    window->installEventFilter(this);
}

QString TermsDialog::title() const {
    return title_->text();
}

QString TermsDialog::body() const {
    return body_->toPlainText();
}

void TermsDialog::open() {
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    // Leaves 24 at each side and 48 above and below until the card reaches 440 by 420. A window of
    // 400 by 480 gives a card of 352 by 384 at (24, 48); one of 1000 by 700 gives 440 by 420 at
    // (280, 140).
    const int width = std::min(window->width() - 48, 440);
    card_->setFixedWidth(width);
    const int height = std::min(window->height() - 96, 420);
    card_->setFixedHeight(height);
    card_->move((window->width() - width) / 2, (window->height() - height) / 2);
    show();
    raise();
    confirm_->setFocus();
}

void TermsDialog::dismiss() {
    hide();
    // The link may have been destroyed, hidden or disabled in the meantime; the QPointer is null
    // in the first case, and the focus is then not handed back.
    if (opener_ && opener_->isVisible() && opener_->isEnabled()) {
        opener_->setFocus(Qt::OtherFocusReason);
    }
    // Deletion waits for the event loop, since this can run inside a signal of confirm_ or the
    // dialog's own key handler.
    deleteLater();
}

bool TermsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        open();
    }
    return QWidget::eventFilter(watched, event);
}

void TermsDialog::keyPressEvent(QKeyEvent* event) {
    // Escape (so also Alt+Left and the mouse's back button) closes it as its action does; no
    // key reaches the sign-in page.
    event->accept();
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        dismiss();
    }
}

bool TermsDialog::focusNextPrevChild(bool next) {
    if (!isVisible()) {
        return QWidget::focusNextPrevChild(next);  // going away: the focus leaves too
    }
    return FocusMark::cycleWithin(this, next);
}

void TermsDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Black at 138 of 255, about 54 %, over the whole window; the card, being a child, is drawn on
    // top.
    p.fillRect(rect(), QColor(0, 0, 0, 138));
}
