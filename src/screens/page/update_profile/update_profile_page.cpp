/*
 * Builds the profile form on a white panel over a background picture and connects it to its cubit.
 * The fields start with the session's names and are filled again once the stored user has been
 * read. Each state change passes through onState(): rebuild() sets what follows from the state at
 * any moment, then listen() carries out its one-time effects, such as filling the fields, showing
 * a toast or leaving the page. Saving runs the other way, from the button or the last field
 * through onSave() to the cubit. The positions that depend on the window's size are set in
 * resizeEvent().
 */
#include "page/update_profile/update_profile_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/service_locator.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/common/update_profile_text_field.h"
#include "page/menu_page/menu_page.h"
#include "page/update_profile/profile_app_bar.h"
#include "page/update_profile/profile_picture_view.h"
#include "page/update_profile/update_profile_cubit.h"
#include "platform/network_image_cache.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "utils/small_device.h"
#include "widget/buttons/custom_button.h"
#include "widget/loading_view.h"
#include "widget/toasts/toasts.h"

namespace {

constexpr int kPanelRadius = 30;

// The white panel with rounded upper corners, from `top` down.
class ProfileBody : public QWidget {
  public:
    using QWidget::QWidget;
    // Set by the page's resizeEvent(); the area above it stays unpainted, so the background
    // picture shows there.
    int panelTop = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The shape reaches one radius past the widget's bottom, so its lower rounded corners fall
        // outside and only the upper two are seen. With panelTop 120 and a height of 800 it is 710
        // high and ends at 830.
        shape.addRoundedRect(QRectF(0, panelTop, width(), height() - panelTop + kPanelRadius),
                             kPanelRadius, kPanelRadius);
        p.fillPath(shape, Qt::white);
    }
};

}  // namespace

UpdateProfilePage::UpdateProfilePage(bool isFromLogin, QWidget* parent)
    : Page(parent),
      isFromLogin_(isFromLogin),
      cubit_(new UpdateProfileCubit(this)),
      background_(QStringLiteral(":/images/backround_pic.jpg")) {
    setAccessibleName(QStringLiteral("پروفایل"));
    setObjectName(QStringLiteral("updateProfilePage"));
    const auto& ui = R::strings().ui;
    // A page without a parent is its own window and has no useful width yet, so 500 is assumed.
    // The font sizes follow from this one reading and do not change on a later resize.
    const int windowWidth = window() != this ? window()->width() : 500;
    const bool small = Utils::isSmallDevice(windowWidth);
    const std::optional<User>& session = sl<LoggedInUserCubit>().state().user;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = new ProfileAppBar(ui.editProfile, this);
    connect(appBar_, &ProfileAppBar::backRequested, this, [this]() { onBackRequested(); });
    // After a first sign-in there is no page to go back to: no arrow that would do nothing.
    appBar_->backButton()->setVisible(!isFromLogin);
    column->addWidget(appBar_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields and buttons
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget {"
                       " background: transparent; }"));
    // Together with the style sheet this keeps the scroll area see-through; otherwise it would
    // cover the picture painted by the page.
    scroll_->viewport()->setAutoFillBackground(false);
    body_ = new ProfileBody;
    // The body is made without a parent because setWidget() takes ownership of it.
    scroll_->setWidget(body_);
    column->addWidget(scroll_, 1);

    auto* form = new QVBoxLayout(body_);
    form->setContentsMargins(0, 0, 0, 24);
    form->setSpacing(14);
    // An empty spacer whose height resizeEvent() sets, to bring the picture down onto the panel's
    // upper edge.
    topSpace_ = new QWidget(body_);
    form->addWidget(topSpace_);

    picture_ = new ProfilePictureView(sl<NetworkImageCache>(), body_);
    // window() is asked at the moment of the tap, because the page may be placed in another window
    // after construction.
    connect(picture_, &ProfilePictureView::tapped, this,
            [this]() { cubit_->onProfileImageTap(window()); });
    form->addWidget(picture_, 0, Qt::AlignHCenter);

    heading_ = new QLabel(ui.userInformation, body_);
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setFont(Theme::font(Theme::kCinema, small ? 18 : 25, QFont::Bold));
    heading_->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(Theme::kPrimaryDark).name()));
    form->addWidget(heading_);
    auto* divider = new QFrame(body_);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #DDDDDD;"));
    form->addWidget(divider);

    // The pointer to member lets one lambda serve both names. Without a signed-in user it gives an
    // empty optional. It captures a reference, so it is used only inside this constructor.
    const auto initial = [&session](std::optional<QString> User::*name) {
        return session ? (*session).*name : std::optional<QString>();
    };
    // A long name wraps onto up to three lines.
    constexpr int kNameLines = 3;
    firstName_ = new UpdateProfileTextField(
        ui.firstName, initial(&User::firstName), &UpdateProfileCubit::validator,
        UpdateProfileTextField::Action::next, kNameLines, body_);
    lastName_ = new UpdateProfileTextField(ui.lastName, initial(&User::lastName),
                                           &UpdateProfileCubit::validator,
                                           UpdateProfileTextField::Action::done, kNameLines, body_);
    // The keyboard path through the form: the first field hands the focus to the last one, whose
    // own signal saves just as the button does.
    connect(firstName_, &UpdateProfileTextField::nextRequested, this,
            [this]() { lastName_->editor()->setFocus(); });
    form->addWidget(firstName_, 0, Qt::AlignHCenter);
    form->addWidget(lastName_, 0, Qt::AlignHCenter);

    auto* saveContent = new QWidget;
    auto* saveRow = new QHBoxLayout(saveContent);
    saveRow->setContentsMargins(0, 0, 0, 0);
    // The label and the loading mark share the button's row; rebuild() shows one and hides the
    // other.
    saveLabel_ = new QLabel(ui.submit, saveContent);
    saveLabel_->setAlignment(Qt::AlignCenter);
    saveLabel_->setFont(Theme::font(Theme::kIranSans, small ? 14 : 20, QFont::Bold));
    saveLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    saveLoading_ = new LoadingView(saveContent);
    saveLoading_->setFixedSize(26, 26);
    saveLoading_->hide();
    saveRow->addWidget(saveLabel_);
    saveRow->addWidget(saveLoading_);
    save_ = new CustomButton(saveContent, 35, body_);
    save_->setFixedSize(140, 35);
    connect(save_, &CustomButton::tapped, this, &UpdateProfilePage::onSave);
    connect(lastName_, &UpdateProfileTextField::doneRequested, this, &UpdateProfilePage::onSave);
    form->addSpacing(10);
    form->addWidget(save_, 0, Qt::AlignHCenter);
    form->addStretch(1);

    connect(cubit_, &CubitBase::stateChanged, this, &UpdateProfilePage::onState);
    // Called by hand because the state the cubit starts with is not announced by a signal after
    // the connection.
    rebuild(cubit_->state());
    // The store is read once the page stands, so that it first shows the
    // session's names.
    QTimer::singleShot(0, cubit_, &UpdateProfileCubit::onInitState);
}

bool UpdateProfilePage::isLoading() const {
    // Asks whether the mark would be visible if the button were, so the answer also holds while
    // the page itself is not on screen; isVisible() would then be false.
    return saveLoading_->isVisibleTo(save_);
}

void UpdateProfilePage::onSave() {
    const QString first = firstName_->text().trimmed();
    const QString last = lastName_->text().trimmed();
    // The check is handed over as a function, so the cubit decides when it runs. The names passed
    // along are trimmed copies, and the fields keep their text as typed.
    cubit_->onSaveTap(
        [this]() {
            // Both results are taken before the &&; joined directly, a failing first name would
            // leave the last name unchecked.
            const bool firstValid = firstName_->validate();
            const bool lastValid = lastName_->validate();
            return firstValid && lastValid;
        },
        isFromLogin_, first, last);
}

void UpdateProfilePage::onState() {
    const UpdateProfileState& state = cubit_->state();
    rebuild(state);
    // Comes last because it may take this page off the navigator, so no work on the widgets should
    // follow it.
    listen(state);
}

void UpdateProfilePage::rebuild(const UpdateProfileState& state) {
    const bool loading = state.status == UpdateProfileStatus::loading;
    saveLabel_->setVisible(!loading);
    saveLoading_->setVisible(loading);
    // A file chosen earlier stays in the state and therefore keeps winning over the stored photo,
    // also during and after a save.
    picture_->display(state.imageFile, state.user ? state.user->photo : std::optional<QString>());
}

void UpdateProfilePage::listen(const UpdateProfileState& state) {
    switch (state.status) {
        // The one state that writes to the fields, so later ones, such as a warning, leave the
        // user's typing alone. A name missing from the stored user leaves the field's present
        // text.
        case UpdateProfileStatus::user_data_loaded:
            if (state.user && state.user->firstName) {
                firstName_->setText(*state.user->firstName);
            }
            if (state.user && state.user->lastName) {
                lastName_->setText(*state.user->lastName);
            }
            break;
        case UpdateProfileStatus::show_success_message:
            showToastSuccess(this, state.showingMessage);
            break;
        case UpdateProfileStatus::show_warning_message:
            showToastWarning(this, state.showingMessage);
            break;
        case UpdateProfileStatus::close_page:
            if (Navigator* navigator = Navigator::instance();
                navigator && navigator->top() == this) {
                navigator->pop();
            }
            break;
        case UpdateProfileStatus::navigate_to_menu:
            if (Navigator* navigator = Navigator::instance()) {
                // Replaces this page instead of covering it, so going back from the menu does not
                // return here.
                navigator->pushReplacement(new MenuPage);
            }
            break;
        // The remaining states have no one-time effect; rebuild() has already shown them.
        default:
            break;
    }
}

void UpdateProfilePage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    // Example for a window 810 high: panelTop is 121 and the spacer 121 - 70 = 51. With the form's
    // spacing of 14 the picture starts at 65, and its circle, from 65 to 205, lies across the
    // panel's edge. The body is at least 121 + 688 = 809 high, so the panel reaches the bottom
    // even when the form is short.
    const int windowHeight = window()->height();
    const int panelTop = static_cast<int>(0.15 * windowHeight);
    // The cast holds because the constructor makes body_ a ProfileBody; the header can name it
    // only as a QWidget, since the class is local to this file.
    auto* body = static_cast<ProfileBody*>(body_);
    body->panelTop = panelTop;
    // In a low window the difference turns negative, for example 60 - 70 at a height of 400, and
    // is held at 0.
    topSpace_->setFixedHeight(std::max(0, panelTop - ProfilePictureView::kSide / 2));
    body_->setMinimumHeight(panelTop + static_cast<int>(0.85 * windowHeight));
    const int fieldWidth = static_cast<int>(0.8 * window()->width());
    firstName_->setFixedWidth(fieldWidth);
    lastName_->setFixedWidth(fieldWidth);
}

void UpdateProfilePage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!background_.isNull()) {
        // Covers the page without distortion and centres the overlap: a square picture on a 500 ×
        // 800 page is drawn 800 × 800 from x = -150. If the picture could not be loaded, nothing
        // is painted here.
        const QSize scaled = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawPixmap(
            QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled),
            background_);
    }
}
