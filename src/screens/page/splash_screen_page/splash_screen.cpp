/*
 * Shows the splash pictures and carries out what the splash cubit decides. Each change of the
 * cubit's state reaches listen(), which shows a failure card or a toast, prepares the menu out of
 * sight, or replaces this page by the next one. The cubit starts from the event loop after
 * construction, when its signal is already connected.
 */
#include "page/splash_screen_page/splash_screen.h"

#include <QColor>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "page/login/ui/login_page.h"
#include "page/menu_page/menu_page.h"
#include "page/splash_screen_page/splash_pictures.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "widget/toasts/toasts.h"

SplashScreen::SplashScreen(QWidget* parent)
    : Page(parent),
      failure_(new QWidget(this)),
      failureText_(new QLabel(failure_)),
      retry_(new QPushButton(QStringLiteral("تلاش دوباره"), failure_)),
      cubit_(SplashCubit::fromRegistry(this)) {
    SplashPictures::Pictures pictures = SplashPictures::take();
    background_ = std::move(pictures.background);
    logo_ = std::move(pictures.logo);
    setAccessibleName(QStringLiteral("کلورا"));
    setObjectName(QStringLiteral("splashScreen"));
    // Below the logo: the failure's words on a white card and the button that tries again.
    failure_->setObjectName(QStringLiteral("splashFailure"));
    failure_->setStyleSheet(
        QStringLiteral("#splashFailure { background: rgba(255,255,255,235); border-radius: 12px; }"
                       "QPushButton { background: %1; color: white; border: none; "
                       "border-radius: 18px; padding: 6px 24px; }"
                       "QPushButton:focus { border: 2px solid #222; }")
            .arg(QColor(Theme::kPrimaryDark).name()));
    auto* column = new QVBoxLayout(failure_);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    failureText_->setWordWrap(true);
    failureText_->setAlignment(Qt::AlignCenter);
    failureText_->setFont(Theme::font(Theme::kIranSans, 13));
    failureText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    retry_->setFont(Theme::font(Theme::kIranSans, 13));
    retry_->setCursor(Qt::PointingHandCursor);
    retry_->setDefault(true);
    column->addWidget(failureText_);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    failure_->hide();
    // Null when the registry is not filled: the page then only shows its pictures and never moves
    // on.
    if (cubit_) {
        connect(retry_, &QPushButton::clicked, cubit_, &SplashCubit::onRetryTap);
        connect(cubit_, &CubitBase::stateChanged, this, &SplashScreen::listen);
        // Started once the page exists.
        QTimer::singleShot(0, cubit_, &SplashCubit::start);
    }
    // Enter presses the focused button, as in a dialog.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), failure_);
        // Works only while the keyboard focus is inside the card, which is why showing the card
        // focuses the button. Return and the keypad's Enter are separate keys in Qt, hence one
        // shortcut each.
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, retry_, &QPushButton::click);
    }
}

// The two cases meet without a jump: 0.6 × 750 is 450, the fixed side of wider windows. A width of
// 360 gives 216.
int SplashScreen::logoSide(int windowWidth) {
    return windowWidth > 750 ? 450 : static_cast<int>(0.6 * windowWidth);
}

bool SplashScreen::showsStoreFailure() const {
    // Tests the card's own hidden flag, so the answer does not depend on the window being on
    // screen.
    return !failure_->isHidden();
}

QString SplashScreen::storeFailureText() const {
    return failureText_->text();
}

void SplashScreen::showStoreFailure(const QString& text) {
    failureText_->setText(text);
    // The card leaves 20 pixels at each side, within 200 to 420: a window of 400 gives 360, one of
    // 1000 gives 420, one of 220 gives 200.
    const int width = std::min(this->width() - 40, 420);
    failure_->setFixedWidth(std::max(width, 200));
    // Needs the fixed width set above, from which the wrapped text gets its height; the position
    // below needs that height.
    failure_->adjustSize();
    // Centred, 12 pixels below the logo, but at least 24 above the bottom edge, even if it then
    // covers part of the logo. At 400 × 800 with a card 120 high, the logo's side is 240, so the
    // top is min(656, 532) = 532.
    failure_->move((this->width() - failure_->width()) / 2,
                   std::min(height() - failure_->height() - 24,
                            (height() + logoSide(this->width())) / 2 + 12));
    failure_->show();
    failure_->raise();
    retry_->setFocus(Qt::OtherFocusReason);
}

void SplashScreen::listen() {
    const SplashState& state = cubit_->state();
    switch (state.status) {
        case SplashStatus::starting:
            failure_->hide();
            break;
        case SplashStatus::store_failure:
            showStoreFailure(state.message);
            break;
        case SplashStatus::show_warning_message:
            showToastWarning(this, state.message);
            break;
        case SplashStatus::navigate_to_login:
            replaceBy(new LoginPage);
            break;
        case SplashStatus::navigate_to_update_profile:
            // A menu may have been prepared on the earlier hint and is not needed now; deleting a
            // null pointer does nothing.
            delete preparedMenu_.data();
            replaceBy(new UpdateProfilePage(true));
            break;
        case SplashStatus::menu_ahead:
            prepareMenu();
            break;
        case SplashStatus::navigate_to_menu:
            replaceBy(takePreparedMenu());
            break;
    }
}

// A later menu_ahead, as after a retry, keeps the menu already made.
void SplashScreen::prepareMenu() {
    if (preparedMenu_) {
        return;
    }
    // Made while the wait runs, so that at its end the page only has to be shown: a hidden
    // child until the navigator takes it, laid out for the size it will show at.
    preparedMenu_ = new MenuPage(MenuPage::Opening::whenShown, this);
    preparedMenu_->hide();
    preparedMenu_->setGeometry(rect());
    // Qt leaves styling and layout of a hidden widget until it is shown; doing both here takes
    // that work out of the switch of pages.
    preparedMenu_->ensurePolished();
    if (QLayout* layout = preparedMenu_->layout()) {
        layout->activate();
    }
}

// Falls back to a new menu, which begins its opening at once, when none was prepared. The pointer
// is cleared because the menu now goes to the navigator.
MenuPage* SplashScreen::takePreparedMenu() {
    MenuPage* menu = preparedMenu_ ? preparedMenu_.data() : new MenuPage;
    preparedMenu_.clear();
    return menu;
}

// Takes over the page: it goes to the navigator, or is deleted when there is none.
void SplashScreen::replaceBy(QWidget* page) {
    Navigator* navigator = Navigator::instance();
    if (!navigator) {
        delete page;
        return;
    }
    navigator->pushReplacement(page);
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A picture that could not be read is a null pixmap and is skipped. Otherwise the target may
    // start outside the window: a 1080 × 1920 picture in 400 × 800 becomes 450 × 800 and starts at
    // x = -25.
    if (!background_.isNull()) {
        // Cover: scale to fill, crop what overflows, keep the centre.
        const QSize scaled = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                           scaled);
        painter.drawPixmap(target, background_);
    }
    if (!logo_.isNull()) {
        const int side = logoSide(width());
        // Fits the logo inside a square of that side and keeps its proportions, so one that is not
        // square is centred by its real size.
        const QSize fitted = logo_.size().scaled(side, side, Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                           fitted);
        painter.drawPixmap(target, logo_);
    }
}
