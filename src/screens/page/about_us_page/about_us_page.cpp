/*
 * Builds the about-us screen as three stacked views (a loading view, the scrolling picture and
 * text, and a failure view with a retry button) and switches between them as the cubit's status
 * changes. Each emission reaches onStateChanged(), which lets rebuild() pick the view and listen()
 * show warnings as toasts. The constructor starts the first load itself, after the views exist and
 * the signal is connected; the retry button starts the same load again.
 */
#include "page/about_us_page/about_us_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "api_service/settings_repository.h"
#include "core/coro.h"
#include "core/service_locator.h"
#include "database/settings_database.h"
#include "page/about_us_page/about_us_cubit.h"
#include "platform/network_image_cache.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "widget/category_view/titled_app_bar.h"
#include "widget/focus_mark.h"
#include "widget/loading_view.h"
#include "widget/network_image_view.h"
#include "widget/scroll_keys.h"
#include "widget/toasts/toasts.h"

namespace {
constexpr int kPictureSize = 100;
}  // namespace

AboutUsPage::AboutUsPage(QWidget* parent)
    : Page(parent),
      cubit_(new AboutUsCubit(sl<SettingsRepository>(), sl<SettingsDatabase>(), this)) {
    setAccessibleName(QStringLiteral("درباره ما"));
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    // The page fills its own background from the palette's Window colour, so the colour is set
    // there and not through a style sheet, which child widgets would also inherit.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TitledAppBar(R::strings().ui.aboutUs, this));
    auto* body = new QWidget(this);
    stack_ = new QStackedLayout(body);
    loading_ = new LoadingView(body, QColor::fromRgba(Theme::kPrimaryDark));

    scroll_ = new QScrollArea(body);
    QScrollArea* scroll = scroll_;
    // The content follows the viewport's width, which lets the word-wrapped text break there; this
    // matters because the horizontal scroll bar is off.
    scroll->setWidgetResizable(true);
    // No Tab stop of its own: the page takes the scrolling keys.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(16);
    picture_ = new NetworkImageView(sl<NetworkImageCache>(), content);
    picture_->setFit(NetworkImageView::Fit::Contain);
    picture_->setFixedSize(kPictureSize, kPictureSize);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    text_ = new QLabel(content);
    text_->setObjectName(QStringLiteral("aboutUsText"));
    text_->setWordWrap(true);
    // The text comes from the service, so any markup in it is shown as typed instead of being
    // rendered.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    text_->setFont(Theme::font(Theme::kIranSans, 20));
    // name() gives the colour as "#rrggbb" and the pattern already has a "#", so mid(1) drops the
    // first character: "#112233" becomes "112233".
    text_->setStyleSheet(
        QStringLiteral("color: #%1;").arg(QColor::fromRgba(Theme::kText).name().mid(1)));
    column->addWidget(text_);
    column->addStretch(1);
    scroll->setWidget(content);

    failure_ = new QWidget(body);
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->setContentsMargins(24, 24, 24, 24);
    failureColumn->setSpacing(16);
    failureColumn->addStretch(1);
    failureText_ = new QLabel(failure_);
    failureText_->setWordWrap(true);
    failureText_->setAlignment(Qt::AlignCenter);
    failureText_->setFont(Theme::font(Theme::kIranSans, 16));
    failureColumn->addWidget(failureText_);
    retry_ = new QPushButton(QStringLiteral("تلاش دوباره"), failure_);
    retry_->setFont(Theme::font(Theme::kIranSans, 14));
    retry_->setCursor(Qt::PointingHandCursor);
    retry_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                       "border-radius: 15px; padding: 6px 24px; }")
            .arg(QColor::fromRgba(Theme::kPrimaryDark).name()));
    FocusMark::attach(retry_, FocusMark::onLight(), FocusMark::Shape::Rounded, 15);
    // Runs the same path as the first load: the loading emission replaces this view until an
    // answer or another failure arrives.
    connect(retry_, &QPushButton::clicked, this, [this] { launch(this, cubit_->onInitState()); });
    // Enter presses the focused button, as in a dialog.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), failure_);
        // The shortcut acts only while the failure view or a widget inside it has the focus, so
        // Enter does nothing here while the text is showing.
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, retry_, &QPushButton::click);
    }
    failureColumn->addWidget(retry_, 0, Qt::AlignHCenter);
    failureColumn->addStretch(2);

    // The order fixes the indexes: loading 0, text 1, failure 2. rebuild() selects the text by
    // index 1, so a view inserted before it would break that.
    stack_->addWidget(loading_);
    stack_->addWidget(scroll);
    stack_->addWidget(failure_);
    layout->addWidget(body, 1);

    connect(cubit_, &CubitBase::stateChanged, this, &AboutUsPage::onStateChanged);
    // Draws the cubit's initial state, which is loaded without settings and so gives an empty
    // picture and text, before the load's own emissions take over.
    rebuild();
    launch(this, cubit_->onInitState());
}

bool AboutUsPage::isLoading() const {
    return stack_->currentWidget() == loading_;
}

bool AboutUsPage::showsFailure() const {
    return stack_->currentWidget() == failure_;
}

void AboutUsPage::onStateChanged() {
    const AboutUsStatus status = cubit_->state().status;
    // A warning is a passing event between two real statuses. Rebuilding on it would fall through
    // to the text view in the middle of a load, so the current view stays and only the toast
    // appears.
    if (status != AboutUsStatus::showWarningMessage) {
        rebuild();
    }
    listen();
}

void AboutUsPage::rebuild() {
    const AboutUsState& state = cubit_->state();
    if (state.status == AboutUsStatus::loading) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    if (state.status == AboutUsStatus::failed) {
        failureText_->setText(state.warningMessage);
        stack_->setCurrentWidget(failure_);
        return;
    }
    const std::optional<Settings>& settings = state.settings;
    // Missing settings and missing fields both become empty strings, which also clears whatever an
    // earlier load had put there.
    picture_->setAddress(settings ? settings->photo.value_or(QString()) : QString());
    text_->setText(settings ? settings->aboutUs.value_or(QString()) : QString());
    stack_->setCurrentIndex(1);
}

void AboutUsPage::listen() {
    const AboutUsState& state = cubit_->state();
    if (state.status == AboutUsStatus::showWarningMessage) {
        showToastWarning(this, state.warningMessage);
    }
}

void AboutUsPage::keyPressEvent(QKeyEvent* event) {
    // Keys that scrollWithKey() does not use go on to the base page, so its own key handling keeps
    // working.
    if (scrollWithKey(scroll_->verticalScrollBar(), event->key())) {
        event->accept();
        return;
    }
    Page::keyPressEvent(event);
}
