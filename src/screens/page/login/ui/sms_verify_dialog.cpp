/*
 * Shows a white card over the sign-in page for typing the SMS code, and hands taps to the shared
 * LoginCubit. Each stateChanged signal runs onState(), which redraws the card from the cubit's
 * state and then lets listen() go on to the next page. Several of these dialogs can lie on one
 * page and hear the same cubit, so only the topmost visible one navigates. The dialog is built
 * hidden: open() places it, shows it and focuses the code field, and cancelling hides it and
 * deletes it later.
 */
#include "page/login/ui/sms_verify_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "api_service/clients/api_interceptors.h"
#include "core/service_locator.h"
#include "page/common/digits_field.h"
#include "page/login/cubit/login_cubit.h"
#include "page/login/ui/gradient_text.h"
#include "page/login/ui/pencil_icon.h"
#include "page/menu_page/menu_page.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/accessible.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "utils/small_device.h"
#include "widget/buttons/custom_text_button.h"
#include "widget/focus_mark.h"
#include "widget/loading_view.h"
#include "widget/toasts/toast_widget.h"

namespace {

constexpr int kButtonRowHeight = 50;
constexpr int kNoticeGap = 8;  // between the notices' band and the card

// The largest size not above `size` at which `text` fits `width` on one line.
QFont fitted(QFont font, const QString& text, int width) {
    // Goes down one pixel at a time and stops at 8 even if the text is still too wide. A font set
    // in points reports a pixel size of -1 and comes back unchanged.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > width) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

}  // namespace

SmsVerifyDialog::SmsVerifyDialog(QWidget* page)
    : QWidget(page), cubit_(ServiceLocator::instance().getShared<LoginCubit>()) {
    setObjectName(QStringLiteral("smsVerifyDialog"));
    Accessible::markLayer(this);
    setAccessibleName(R::strings().ui.confirmMobileNumber);
    setLayoutDirection(Qt::RightToLeft);
    // It takes the focus from the code field on Escape, but is no Tab stop.
    setFocusPolicy(Qt::ClickFocus);
    // Without an explicit hide() the dialog would appear together with a page that is shown later;
    // now it waits for open().
    hide();

    const auto& ui = R::strings().ui;
    const bool small = Utils::isSmallDevice(page->window()->width());
    // Sizes are taken once, from the window's width at this moment; a later resize moves the card
    // but keeps its size. At 400 wide the card is 320 and its content 288, the 32 being the two
    // side margins.
    const QSize size = cardSize(page->window()->width());

    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("smsCard"));
    card_->setFixedSize(size);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(8);

    auto* title = new GradientText(
        ui.confirmMobileNumber, Theme::font(Theme::kCinema, small ? 16 : 24, QFont::Bold), card_);
    column->addWidget(title);

    auto* hint = new QLabel(ui.enterCodeSentToPhone, card_);
    hint->setAlignment(Qt::AlignCenter);
    hint->setFont(
        fitted(Theme::font(Theme::kIranSans, 14), ui.enterCodeSentToPhone, size.width() - 32));
    hint->setStyleSheet(QStringLiteral("color: #6B696A;"));
    column->addWidget(hint);

    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(6);
    numberRow->addStretch();
    number_ = new GradientText(cubit_->user().phoneNumber.value_or(QString()),
                               Theme::font(Theme::kIranSans, small ? 16 : 20, QFont::Bold), card_);
    numberRow->addWidget(number_);
    numberRow->addWidget(new PencilIcon(card_));
    numberRow->addStretch();
    column->addLayout(numberRow);

    code_ = new DigitsField(card_);
    code_->setFixedWidth(
        std::min(DigitsField::widthFor(page->window()->width()), size.width() - 32));
    code_->setAccessibleName(ui.enterCodeSentToPhone);
    code_->installEventFilter(this);
    column->addWidget(code_, 0, Qt::AlignHCenter);

    countdown_ = new GradientText(
        QString(), Theme::font(Theme::kIranSans, small ? 12 : 14, QFont::Bold), card_);
    countdown_->setTappable(true);
    connect(countdown_, &GradientText::tapped, this, [this]() { cubit_->onTimerTap(); });
    column->addWidget(countdown_, 0, Qt::AlignHCenter);  // as wide as its text
    column->addStretch(1);

    buttons_ = new QWidget(card_);
    // The fixed height keeps the row in place when rebuild() swaps the two buttons for the loading
    // view, so nothing above it jumps.
    buttons_->setFixedHeight(kButtonRowHeight);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    confirm_ = new CustomTextButton(ui.confirm, buttons_);
    cancel_ = new CustomTextButton(ui.cancel, buttons_);
    loading_ = new LoadingView(buttons_, QColor::fromRgba(Theme::kPrimaryDark));
    row->addWidget(confirm_);
    row->addStretch();
    row->addWidget(loading_);
    row->addStretch();
    row->addWidget(cancel_);
    connect(confirm_, &CustomTextButton::tapped, this,
            [this]() { cubit_->onConfirmVerifyCodeButtonTap(code_->text()); });
    // Enter in the code field confirms, as "تایید" does (not while it waits).
    connect(code_, &QLineEdit::returnPressed, this, [this]() {
        if (confirm_->isVisibleTo(this)) {
            cubit_->onConfirmVerifyCodeButtonTap(code_->text());
        }
    });
    connect(cancel_, &CustomTextButton::tapped, this, [this]() {
        // Hidden first, so that isTopDialog() passes over this dialog while it waits for deletion.
        // Deletion is put off because the call comes from a signal of cancel_, its own child.
        hide();
        deleteLater();
    });
    column->addWidget(buttons_);

    connect(cubit_.get(), &CubitBase::stateChanged, this, &SmsVerifyDialog::onState);
    page->installEventFilter(this);
    // The signal tells only of later changes, so the present state is drawn by hand.
    rebuild(cubit_->state());
}

QSize SmsVerifyDialog::cardSize(int windowWidth) {
    return {static_cast<int>(0.8 * windowWidth), Utils::isSmallDevice(windowWidth) ? 360 : 310};
}

void SmsVerifyDialog::open() {
    place();
    show();
    // raise() also moves the dialog to the end of the page's children, the order that
    // isTopDialog() reads.
    raise();
    code_->setFocus();
}

void SmsVerifyDialog::place() {
    setGeometry(parentWidget()->rect());
    // Centred, but below the notices' band ("کد تایید ارسال شد" shows as the dialog
    // opens): in a short window the centred card's title would lie under it.
    const int noticesEnd =
        ToastWidget::kBottomFromTop + kNoticeGap - mapTo(window(), QPoint(0, 0)).y();
    const int centred = (height() - card_->height()) / 2;
    const int lowest = std::max(0, height() - card_->height());
    // Take a card of 310 and a noticesEnd of 90. In a height of 700, centred is 195 and wins. In
    // 360, centred is 25 and lowest 50, so the card stops at 50, its bottom on the edge. In 280,
    // centred is -15 and lowest 0, so the card starts at 0 and its title stays in view. centred
    // never exceeds lowest, as std::clamp requires.
    card_->move((width() - card_->width()) / 2, std::clamp(noticesEnd, centred, lowest));
}

bool SmsVerifyDialog::isLoading() const {
    // isVisibleTo() looks at the view's own hidden flag, so the answer holds even while the dialog
    // is not on screen.
    return loading_->isVisibleTo(buttons_);
}

QString SmsVerifyDialog::numberText() const {
    return number_->text();
}

void SmsVerifyDialog::onState() {
    const LoginState& state = cubit_->state();
    // A further dialog opens when the account could not be completed; this one
    // gets its buttons back too, or its "لغو" would stay hidden for good.
    if (state.status == LoginStatus::init || state.status == LoginStatus::loading ||
        state.status == LoginStatus::show_dialog) {
        rebuild(state);
    } else if (state.status == LoginStatus::counter_increased) {
        // A tick changes only the countdown's text and leaves the buttons or the loading view as
        // they are.
        countdown_->setText(state.timerCounter == 0 ? R::strings().ui.sendAgain
                                                    : LoginCubit::formatHHMMSS(state.timerCounter));
    }
    listen(state);
}

void SmsVerifyDialog::rebuild(const LoginState& state) {
    const bool loading = state.status == LoginStatus::loading;
    countdown_->setVisible(!loading);
    countdown_->setText(state.timerCounter == 0 ? R::strings().ui.sendAgain
                                                : LoginCubit::formatHHMMSS(state.timerCounter));
    // Hiding confirm_ also shuts the Enter path, which checks its visibility, so a second
    // confirmation cannot start while one is loading.
    confirm_->setVisible(!loading);
    cancel_->setVisible(!loading);
    loading_->setVisible(loading);
}

void SmsVerifyDialog::listen(const LoginState& state) {
    const bool toMenu = state.status == LoginStatus::navigate_to_menu;
    const bool toProfile = state.status == LoginStatus::navigate_to_update_profile;
    // With dialogs stacked (a failed account completion opens another one),
    // only the top one leaves.
    if ((!toMenu && !toProfile) || !isTopDialog()) {
        return;
    }
    // Cleared before the next page is made, so that 401 answers to that page's requests are no
    // longer left to the sign-in.
    ApiInterceptors::setInLoginPage(false);
    if (Navigator* navigator = Navigator::instance()) {
        if (toMenu) {
            navigator->pushAndRemoveAll(new MenuPage);
        } else {
            navigator->pushAndRemoveAll(new UpdateProfilePage(true));
        }
    }
}

bool SmsVerifyDialog::isTopDialog() const {
    if (!isVisible()) {
        return false;
    }
    // The children come in stacking order, lowest first, so the first visible one from the back is
    // on top. With A opened before B, B is the top dialog; once B is cancelled and hidden, A is.
    const auto siblings =
        parentWidget()->findChildren<SmsVerifyDialog*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        if ((*it)->isVisible()) {
            return *it == this;
        }
    }
    return false;
}

bool SmsVerifyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        place();
    }
    if (watched == code_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back) {
            // The focus moves from the field to the dialog itself, and the digits typed so far
            // stay.
            setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SmsVerifyDialog::keyPressEvent(QKeyEvent* event) {
    // Nothing here closes the dialog; keys never reach the pages below.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        code_->clearFocus();
        setFocus();
    }
    event->accept();
}

bool SmsVerifyDialog::focusNextPrevChild(bool next) {
    // Tab goes round the dialog, never to the sign-in page behind it.
    if (!isVisible()) {
        return QWidget::focusNextPrevChild(next);  // going away: the focus leaves too
    }
    return FocusMark::cycleWithin(this, next);
}

void SmsVerifyDialog::mousePressEvent(QMouseEvent* event) {
    // A tap beside the card does not close the dialog.
    event->accept();
}

void SmsVerifyDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // card_ has no background of its own, so its white shape is painted here from its geometry.
    // The rest stays unpainted and lets the page show through.
    card.addRoundedRect(QRectF(card_->geometry()), 16, 16);
    p.fillPath(card, Qt::white);
}
