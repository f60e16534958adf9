#include "page/splash_screen_page/splash_screen.h"

#include <QColor>
#include <QCoroTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "api_service/user_repository.h"
#include "core/coro.h"
#include "core/preference_store.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/app_config_database.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "model/app_config.h"
#include "page/login/ui/login_page.h"
#include "page/menu_page/menu_page.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "widget/toasts/toasts.h"

Q_LOGGING_CATEGORY(lcSplash, "kolora.splash")

SplashScreen::SplashScreen(QWidget* parent)
    : Page(parent),
      background_(QStringLiteral(":/images/backround_pic.jpg")),
      logo_(QStringLiteral(":/images/logo.png")),
      failure_(new QWidget(this)),
      failureText_(new QLabel(failure_)),
      retry_(new QPushButton(QStringLiteral("تلاش دوباره"), failure_)) {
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
    connect(retry_, &QPushButton::clicked, this, [this] { onRetryTap(); });
    // Enter presses the focused button, as in a dialog.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), failure_);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, retry_, &QPushButton::click);
    }
    // Started once the page exists, not awaited.
    QTimer::singleShot(0, this, [this]() { launch(this, checkFirstRun()); });
}

int SplashScreen::logoSide(int windowWidth) {
    return windowWidth > 750 ? 450 : static_cast<int>(0.6 * windowWidth);
}

QCoro::Task<void> SplashScreen::checkFirstRun() {
    ServiceLocator& locator = ServiceLocator::instance();
    if (!locator.isRegistered<PreferenceStore>() || !locator.isRegistered<PackageInfo>()) {
        // Nothing to start from: the registry is not filled (a bare window).
        qCWarning(lcSplash) << "registry not ready; the splash stays";
        co_return;
    }
    PreferenceStore& preferences = sl<PreferenceStore>();
    const QString version = sl<PackageInfo>().version();
    if (!preferences.value(kVersionKey)) {
        qDebug("mylog first run");
    }
    launch(this, navigationPage());
    preferences.setValue(kVersionKey, version);
}

bool SplashScreen::showsStoreFailure() const {
    return !failure_->isHidden();
}

QString SplashScreen::storeFailureText() const {
    return failureText_->text();
}

void SplashScreen::showStoreFailure(const QString& text) {
    failureText_->setText(text);
    const int width = std::min(this->width() - 40, 420);
    failure_->setFixedWidth(std::max(width, 200));
    failure_->adjustSize();
    failure_->move((this->width() - failure_->width()) / 2,
                   std::min(height() - failure_->height() - 24,
                            (height() + logoSide(this->width())) / 2 + 12));
    failure_->show();
    failure_->raise();
    retry_->setFocus(Qt::OtherFocusReason);
}

void SplashScreen::onRetryTap() {
    failure_->hide();
    launch(this, navigationPage());
}

void SplashScreen::registerAppConfig() {
    AppConfig config;
    try {
        config = sl<AppConfigDatabase>().getAppConfig();
    } catch (const StoreError& e) {
        // The pages still need a configuration: the default one stands in.
        qCWarning(lcSplash) << "configuration not read:" << e.message();
        showToastWarning(this, UserMessage::forStoreError(e));
    }
    ServiceLocator& locator = ServiceLocator::instance();
    if (locator.isRegistered<AppConfig>()) {
        locator.unregister<AppConfig>();
    }
    locator.registerSingleton<AppConfig>(std::make_shared<AppConfig>(config));
}

QCoro::Task<void> SplashScreen::navigationPage() {
    const LoadTicket ticket(this);
    registerAppConfig();
    User stored;
    try {
        UserDatabase& users = sl<UserDatabase>();
        if (users.isEmpty()) {
            co_await navigateToLogin();
            co_return;
        }
        stored = users.getUser();
    } catch (const StoreError& e) {
        // The stored session cannot be read: stay, say why, and offer to try again.
        showStoreFailure(UserMessage::forStoreError(e));
        co_return;
    }
    LoggedInUserCubit& session = sl<LoggedInUserCubit>();
    session.updateUser(stored);

    const auto result = co_await sl<UserRepository>().updateUser(stored);
    if (ticket.stale()) {
        co_return;
    }
    if (result.isSuccess()) {
        User refreshed = result.data();
        refreshed.token = stored.token;
        refreshed.refreshToken = stored.refreshToken;
        try {
            refreshed = sl<UserDatabase>().update(refreshed);
        } catch (const StoreError& e) {
            showStoreFailure(UserMessage::forStoreError(e));
            co_return;
        }
        session.updateUser(refreshed);
        co_await navigateToMenu();
        co_return;
    }
    const NetworkExceptions error = result.error();
    co_await QCoro::sleepFor(kWait);
    if (ticket.stale()) {
        co_return;
    }
    if (NetworkExceptions::isConnected(error)) {
        showToastWarning(this, NetworkExceptions::getErrorMessage(error));
        co_return;
    }
    // The service could not be reached: start offline with the stored session.
    co_await navigateToMenu();
}

QCoro::Task<void> SplashScreen::navigateToLogin() {
    const LoadTicket ticket(this);
    co_await QCoro::sleepFor(kWait);
    if (ticket.stale()) {
        co_return;
    }
    replaceBy(new LoginPage);
}

QCoro::Task<void> SplashScreen::navigateToMenu() {
    const LoadTicket ticket(this);
    co_await QCoro::sleepFor(kWait);
    if (ticket.stale()) {
        co_return;
    }
    const std::optional<User>& user = sl<LoggedInUserCubit>().state().user;
    if (!user || !user->firstName || !user->lastName) {
        replaceBy(new UpdateProfilePage(true));
    } else {
        replaceBy(new MenuPage);
    }
}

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
    if (!background_.isNull()) {
        // Cover: scale to fill, crop what overflows, keep the centre.
        const QSize scaled = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                           scaled);
        painter.drawPixmap(target, background_);
    }
    if (!logo_.isNull()) {
        const int side = logoSide(width());
        const QSize fitted = logo_.size().scaled(side, side, Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                           fitted);
        painter.drawPixmap(target, logo_);
    }
}
