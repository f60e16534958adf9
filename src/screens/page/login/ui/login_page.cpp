/*
 * Lays out the sign-in form over a painted background, logo and frosted panel. Input goes to the
 * page's own LoginCubit, and its states return through onState(), which updates the send button
 * and checkbox and then shows toasts or opens the code dialog. The cubit is registered in the
 * service locator before any dialog can open, because the dialog looks it up there. resizeEvent()
 * prepares the fonts and the blurred picture that later painting relies on.
 */
#include "page/login/ui/login_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "api_service/clients/api_interceptors.h"
#include "core/service_locator.h"
#include "page/common/digits_field.h"
#include "page/login/ui/sms_verify_dialog.h"
#include "page/login/ui/terms_dialog.h"
#include "shell/accessible.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "widget/buttons/custom_button.h"
#include "widget/focus_mark.h"
#include "widget/loading_view.h"
#include "widget/toasts/toasts.h"

namespace {

constexpr int kPanelRadius = 30;
// Matches the length that LoginCubit requires of a number.
constexpr int kMaxNumberLength = 11;

// The terms line: plain text, the underlined link, plain text.
QString termsHtml() {
    // The texts are escaped because they are placed inside markup. The link's target is just a
    // marker: activating it opens the dialog and loads nothing.
    const auto& ui = R::strings().ui;
    return QStringLiteral(
               "<span style=\"color:#6B696A\">%1</span>"
               "<a href=\"terms\" style=\"color:black; text-decoration:underline\">%2</a>"
               "<span style=\"color:#6B696A\">%3</span>")
        .arg(ui.termsOfUseOf.toHtmlEscaped(), ui.servicesAndPrivacy.toHtmlEscaped(),
             ui.haveReadAndAccept.toHtmlEscaped());
}

// The same three parts in the same order as termsHtml(), without markup. It names the controls for
// accessibility and measures the line's width in resizeEvent(), so the two must change together.
QString termsPlain() {
    const auto& ui = R::strings().ui;
    return ui.termsOfUseOf + ui.servicesAndPrivacy + ui.haveReadAndAccept;
}

}  // namespace

LoginPage::LoginPage(std::chrono::milliseconds tick, QWidget* parent)
    : Page(parent),
      cubit_(std::make_shared<LoginCubit>(tick)),
      background_(QStringLiteral(":/images/backround_pic.jpg")),
      logo_(QStringLiteral(":/images/logo.png")) {
    setAccessibleName(QStringLiteral("ورود"));
    setObjectName(QStringLiteral("loginPage"));
    ServiceLocator& locator = ServiceLocator::instance();
    // An earlier sign-in page may have left its cubit registered; it is replaced so that the
    // dialog works with this page's instance.
    if (locator.isRegistered<LoginCubit>()) {
        locator.unregister<LoginCubit>();
    }
    locator.registerSingleton<LoginCubit>(cubit_);
    ApiInterceptors::setInLoginPage(true);

    const auto& ui = R::strings().ui;
    panel_ = new QScrollArea(this);
    panel_->setFrameShape(QFrame::NoFrame);
    panel_->setWidgetResizable(true);
    panel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel_->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields and buttons
    // The scroll area and its content stay transparent, so the frosted panel drawn by paintEvent()
    // shows through.
    panel_->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget {"
                       " background: transparent; }"));
    panel_->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    panel_->setWidget(content);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 40, 16, 24);
    column->setSpacing(24);

    auto* title = new QLabel(ui.enterYourMobileNumber, content);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Theme::font(Theme::kIranSans, 16, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #4A4A4A;"));
    column->addWidget(title);

    number_ = new DigitsField(DigitsField::Kind::phoneNumber, content);
    number_->setDigitLimit(kMaxNumberLength);
    number_->setPlaceholderText(ui.mobileNumberHint);
    number_->setAccessibleName(ui.enterYourMobileNumber);
    column->addWidget(number_, 0, Qt::AlignHCenter);

    auto* termsRow = new QHBoxLayout;
    termsRow->setSpacing(4);
    termsRow->addStretch();
    terms_ = new QLabel(termsHtml(), content);
    terms_->setTextFormat(Qt::RichText);
    // Tab reaches the terms line as one control; Enter or Space opens its link.
    terms_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    terms_->setFocusPolicy(Qt::TabFocus);
    Accessible::describe(terms_, QAccessible::Link, [this]() { openTermsDialog(); });
    terms_->setAccessibleName(termsPlain());
    terms_->setContentsMargins(4, 2, 4, 2);  // room for the focus ring
    // With mouse-only link interaction the label does not open its link by key, so eventFilter()
    // does that.
    terms_->installEventFilter(this);
    terms_->setCursor(Qt::PointingHandCursor);
    FocusMark::attach(terms_, FocusMark::onLight(), FocusMark::Shape::Rounded, 6);
    connect(terms_, &QLabel::linkActivated, this, [this]() { openTermsDialog(); });
    termsRow->addWidget(terms_);
    rules_ = new QCheckBox(content);
    rules_->setCursor(Qt::PointingHandCursor);
    rules_->setAccessibleName(termsPlain());
    // Room around the box for the focus ring.
    rules_->setFixedSize(28, 28);
    rules_->setStyleSheet(QStringLiteral("QCheckBox { padding: 0 6px; spacing: 0; }"));
    FocusMark::attach(rules_, FocusMark::onLight(), FocusMark::Shape::Rounded, 6);
    // The checkbox reports to the cubit, whose new state comes back to rebuild(); by then both
    // agree and nothing more is set.
    connect(rules_, &QCheckBox::toggled, this,
            [this](bool checked) { cubit_->onCheckBoxChange(checked); });
    termsRow->addWidget(rules_);
    termsRow->addStretch();
    column->addLayout(termsRow);

    // The label and the progress circle share the button's content, and rebuild() shows exactly
    // one of them.
    auto* sendContent = new QWidget;
    auto* sendStack = new QHBoxLayout(sendContent);
    sendStack->setContentsMargins(0, 0, 0, 0);
    sendLabel_ = new QLabel(ui.sendActivationCode, sendContent);
    sendLabel_->setAlignment(Qt::AlignCenter);
    sendLabel_->setFont(Theme::font(Theme::kIranSans, 16, QFont::Bold));
    sendLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    sendLoading_ = new LoadingView(sendContent);
    sendLoading_->setFixedSize(28, 28);
    sendStack->addWidget(sendLabel_);
    sendStack->addWidget(sendLoading_);
    send_ = new CustomButton(sendContent, 40, content);
    send_->setFixedSize(160, 40);
    send_->setAccessibleName(ui.sendActivationCode);
    connect(send_, &CustomButton::tapped, this,
            [this]() { cubit_->onSignInButtonTap(number_->text()); });
    // Enter in the number field sends it, as the button does.
    connect(number_, &QLineEdit::returnPressed, this,
            [this]() { cubit_->onSignInButtonTap(number_->text()); });
    column->addWidget(send_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(cubit_.get(), &CubitBase::stateChanged, this, &LoginPage::onState);
    // No signal was emitted for the initial state, so it is applied by hand.
    rebuild(cubit_->state());
}

// The logo's square is 40 percent of the width, rounded down: 400 gives 160 and 411 gives 164. The
// panel starts where it ends.
int LoginPage::logoSide(int windowWidth) {
    return static_cast<int>(0.4 * windowWidth);
}

// Asks for visibility relative to the button, so the answer is right even while the page itself is
// not shown.
bool LoginPage::isLoading() const {
    return sendLoading_->isVisibleTo(send_);
}

// Searches from the end, where newer children are, and skips dialogs that are hidden but not yet
// deleted.
SmsVerifyDialog* LoginPage::topDialog() const {
    const auto dialogs = findChildren<SmsVerifyDialog*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if ((*it)->isVisible()) {
            return *it;
        }
    }
    return nullptr;
}

int LoginPage::openDialogCount() const {
    int count = 0;
    for (auto* dialog : findChildren<SmsVerifyDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        count += dialog->isVisible() ? 1 : 0;
    }
    return count;
}

TermsDialog* LoginPage::openTermsDialog() {
    auto* dialog = new TermsDialog(this, terms_);
    dialog->open();
    return dialog;
}

// Returning true ends the key press here; other events go on to the base class.
bool LoginPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == terms_ && event->type() == QEvent::KeyPress &&
        FocusMark::isActivationKey(static_cast<QKeyEvent*>(event))) {
        openTermsDialog();
        return true;
    }
    return Page::eventFilter(watched, event);
}

void LoginPage::onBackRequested() {
    // The sign-in page is the only page; there is nothing to go back to.
}

// Message and countdown states skip the rebuild, so the progress circle stays under a toast until
// the next init or dialog state.
void LoginPage::onState() {
    const LoginState& state = cubit_->state();
    // After a failed account completion no init follows: the send button
    // leaves its progress circle when the further dialog opens.
    if (state.status == LoginStatus::init || state.status == LoginStatus::loading ||
        state.status == LoginStatus::show_dialog) {
        rebuild(state);
    }
    listen(state);
}

void LoginPage::rebuild(const LoginState& state) {
    const bool loading = state.status == LoginStatus::loading;
    sendLabel_->setVisible(!loading);
    sendLoading_->setVisible(loading);
    if (rules_->isChecked() != state.isRulesAgreed) {
        // Without the blocker, setting the box from the state would emit toggled and send the
        // value back to the cubit.
        const QSignalBlocker blocker(rules_);
        rules_->setChecked(state.isRulesAgreed);
    }
}

void LoginPage::listen(const LoginState& state) {
    switch (state.status) {
        case LoginStatus::show_warning_message:
            showToastWarning(this, state.warningMessage);
            break;
        case LoginStatus::show_success_message:
            showToastSuccess(this, state.successMessage);
            break;
        // Each such state opens a new dialog, including the one that follows a failed account
        // step.
        case LoginStatus::show_dialog: {
            auto* dialog = new SmsVerifyDialog(this);
            dialog->open();
            break;
        }
        default:
            break;
    }
}

// In a page of 400 by 800 the panel starts at 160 and is 640 high.
QRect LoginPage::panelRect() const {
    const int top = logoSide(width());
    return QRect(0, top, width(), height() - top);
}

void LoginPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    // The scrolling content starts 15 pixels below the panel's painted top, half the corner
    // radius.
    panel_->setGeometry(panelRect().adjusted(0, kPanelRadius / 2, 0, 0));
    number_->setFixedWidth(DigitsField::widthFor(window()->width()));
    // One line for the terms, its text shrunk until it fits beside the box.
    QFont font = Theme::font(Theme::kIranSans, 14);
    // The 32 are the column's side margins. The 40 cover the box (28), the gap (4) and the label's
    // own margins (4 + 4). A page 360 wide leaves 288 for the text.
    const int room = width() - 32 - 40;
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(termsPlain()) > room) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    terms_->setFont(font);
    // The button is 160 wide and keeps 16 free, so its label shrinks until it fits in 144 or
    // reaches 8 pixels. Starting from 16 each time keeps earlier shrinking from adding up.
    QFont label = Theme::font(Theme::kIranSans, 16, QFont::Bold);
    while (label.pixelSize() > 8 &&
           QFontMetrics(label).horizontalAdvance(sendLabel_->text()) > 160 - 16) {
        label.setPixelSize(label.pixelSize() - 1);
    }
    sendLabel_->setFont(label);
    if (!background_.isNull() && !size().isEmpty()) {
        // A frosted copy of the background for the panel: shrink, then enlarge smoothly.
        const QPixmap covered =
            background_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Dropping to a sixteenth loses the fine detail, and smooth enlarging spreads the rest:
        // 1600 by 900 goes through 100 by 56 and back. Doing it here spares each repaint the work.
        blurred_ =
            covered.scaled(covered.size() / 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .scaled(covered.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

void LoginPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto centred = [this](QSize s) {
        return QPoint((width() - s.width()) / 2, (height() - s.height()) / 2);
    };
    if (!background_.isNull()) {
        // Covers the whole page and lets the excess hang over evenly. A 1000 by 500 picture in a
        // 400 by 800 page is drawn at 1600 by 800, starting at x = -600.
        const QSize scaled = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawPixmap(QRect(centred(scaled), scaled), background_);
    }
    const int side = logoSide(width());
    if (!logo_.isNull()) {
        // Fits the logo into the square without distortion and centres it in the strip above the
        // panel.
        const QSize fitted = logo_.size().scaled(side, side, Qt::KeepAspectRatio);
        p.drawPixmap(
            QRect(QPoint((width() - fitted.width()) / 2, (side - fitted.height()) / 2), fitted),
            logo_);
    }
    const QRect panel = panelRect();
    QPainterPath shape;
    // The shape reaches 30 pixels below the page, so its lower rounded corners fall out of sight
    // and only the upper ones show.
    shape.addRoundedRect(QRectF(panel.adjusted(0, 0, 0, kPanelRadius)), kPanelRadius, kPanelRadius);
    p.save();
    p.setClipPath(shape);
    if (!blurred_.isNull()) {
        // Drawn at the same scale and centring as the sharp background, so the picture runs on
        // unbroken across the panel's edge.
        p.drawPixmap(QRect(centred(blurred_.size()), blurred_.size()), blurred_);
    }
    // A white layer at about two thirds opacity keeps the form readable over the blurred picture.
    p.fillRect(panel, QColor(255, 255, 255, 170));
    p.restore();
}
