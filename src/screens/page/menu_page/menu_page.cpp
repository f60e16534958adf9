/*
 * Lays out the main menu: an app bar, a banner and a body that holds either the download button or
 * the category tiles, with a drawer above them. The cubit's state drives it: rebuild() picks the
 * body from the stored categories, and listen() opens the category that was tapped. The opening
 * steps, the guided tour and the unread count, run once per page, either from the constructor or
 * at the first show. Coming back from the download page reads the categories again, which is how
 * new tiles appear.
 */
#include "page/menu_page/menu_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "core/coro.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/categories/categories_page.h"
#include "page/category_routes.h"
#include "page/inbox_list_page/inbox_list_cubit.h"
#include "page/menu_page/menu_cubit.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "utils/tips_utils.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/custom_button.h"
#include "widget/category_view/banner_card.h"
#include "widget/category_view/category_tiles.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {

constexpr QRgb kLightGrey = 0xFFF2F2F2;

// Returns a widget without a parent, for the button to take in. The labels need no parent here
// either, since adding them to the row makes them children of content. The stretch at both ends
// keeps icon and text centred.
QWidget* downloadButtonContent() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(QPixmap(QStringLiteral(":/images/download2.png"))
                        .scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* label = new QLabel(QStringLiteral("دانلود مطالب"));
    label->setFont(Theme::font(Theme::kIranSans, 16, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: white;"));
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(label);
    row->addStretch();
    return content;
}

}  // namespace

MenuPage::MenuPage(QWidget* parent) : MenuPage(Opening::now, parent) {}

MenuPage::MenuPage(Opening opening, QWidget* parent)
    : Page(parent),
      cubit_(new MenuCubit(sl<CategoryDatabase>(), sl<InboxListCubit>(), this)),
      appBar_(new AppBarMenuPage(this)),
      banner_(new BannerCard(this)),
      inbox_(sl<InboxListCubit>()),
      tips_(sl<TipsUtils>()),
      session_(sl<LoggedInUserCubit>()),
      users_(sl<UserDatabase>()) {
    setAccessibleName(QStringLiteral("کلورا"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(appBar_);
    layout->addWidget(banner_, 0, Qt::AlignHCenter);

    downloadButton_ = new CustomButton(downloadButtonContent(), 40);
    downloadButton_->setObjectName(QStringLiteral("downloadButton"));
    downloadButton_->setFixedSize(160, 40);
    downloadButton_->setAccessibleName(QStringLiteral("دانلود مطالب"));
    // A stacked layout gives its current widget the whole area, so the button sits in a holder
    // that centres it at its fixed size of 160 by 40.
    auto* downloadHolder = new QWidget;
    auto* centred = new QVBoxLayout(downloadHolder);
    centred->addWidget(downloadButton_, 0, Qt::AlignCenter);

    tiles_ = new CategoryTiles;
    tileArea_ = new QScrollArea;
    // The tiles follow the width of the area. With the horizontal bar switched off, anything wider
    // than that could not be scrolled to with a bar.
    tileArea_->setWidgetResizable(true);
    tileArea_->setFrameShape(QFrame::NoFrame);
    tileArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tileArea_->setFocusPolicy(Qt::NoFocus);  // Tab goes to the tiles
    // Lets the two-part background from paintEvent() show behind the tiles; the longer selector
    // reaches the widget inside the viewport.
    tileArea_->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    tileArea_->setWidget(tiles_);

    // The body is a widget of its own: a stacked layout raises the widget it
    // shows among its siblings, and the drawer, a child of this page, must
    // stay above whatever the body switches to while it is open. In its place
    // first: a stacked layout shows its first widget at once, and a widget
    // without a parent would show as a window of its own (taking the keyboard
    // away from the program's window).
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("menuBody"));
    layout->addWidget(body, 1);
    body_ = new QStackedLayout(body);
    body_->setContentsMargins(0, 0, 0, 0);
    // The order matters: rebuild() selects the download button as index 0 and the tiles as index
    // 1.
    body_->addWidget(downloadHolder);
    body_->addWidget(tileArea_);

    // Created after the app bar, banner and body, so it starts above these siblings in the
    // stacking order.
    drawer_ = new DrawerWidget(this);

    connect(downloadButton_, &CustomButton::tapped, this,
            [this]() { launch(this, openDownloadPage()); });
    connect(tiles_, &CategoryTiles::categoryTapped, this,
            [this](const Category& category) { cubit_->onCategoryTap(category); });
    connect(appBar_, &AppBarMenuPage::drawerRequested, this,
            [this]() { drawer_->open(appBar_->drawerButton()); });
    connect(drawer_, &DrawerWidget::opening, this, [this]() { showUnreadCount(); });
    connect(drawer_, &DrawerWidget::entryChosen, this,
            [this](DrawerWidget::Entry which) { onDrawerEntry(which); });
    // The inbox cubit is shared and not owned by this page, so its other state changes arrive here
    // too and are ignored.
    connect(&inbox_, &CubitBase::stateChanged, this, [this]() {
        if (inbox_.state().status == InboxListStatus::inbox_unread_count_changed) {
            showUnreadCount();
        }
    });
    connect(appBar_, &AppBarMenuPage::searchRequested, this, []() {
        if (Navigator* navigator = Navigator::instance()) {
            navigator->push(new SearchDictionariesPage);
        }
    });
    connect(cubit_, &CubitBase::stateChanged, this, [this]() {
        // A tap's navigation states carry the same list: rebuilding then would
        // delete the very tile that is still handling the tap.
        const MenuStatus status = cubit_->state().status;
        if (status == MenuStatus::loading || status == MenuStatus::loaded) {
            rebuild();
        }
        listen();
    });

    // Shows the cubit's initial state first. getCategories() follows once the connection above is
    // in place, so the state it emits reaches rebuild().
    rebuild();
    cubit_->getCategories();
    if (opening == Opening::now) {
        beginOpening();
    }
}

// opened_ is set before anything else, so the first showEvent() after a constructor call with
// Opening::now does not run these steps a second time.
void MenuPage::beginOpening() {
    opened_ = true;
    startTourIfUnseen();
    cubit_->getInboxUnReadCount();
}

void MenuPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    if (!opened_) {
        beginOpening();
    }
}

// With no categories the body falls back to the download button and the old tiles stay untouched
// behind it. Otherwise the tiles are filled before they are brought to the front, so outdated ones
// are not shown.
void MenuPage::rebuild() {
    const MenuState& state = cubit_->state();
    if (state.categories.isEmpty()) {
        body_->setCurrentIndex(0);
        return;
    }
    tiles_->setCategories(std::vector<Category>(state.categories.begin(), state.categories.end()));
    body_->setCurrentIndex(1);
}

void MenuPage::listen() {
    const MenuState& state = cubit_->state();
    // The two navigation statuses are handled alike; openCategory() receives the tapped category,
    // and nothing happens if none is set.
    switch (state.status) {
        case MenuStatus::navigate_to_sub_category_page:
        case MenuStatus::navigate_to_list_words_page:
            if (state.itemTapped) {
                openCategory(*state.itemTapped);
            }
            break;
        case MenuStatus::loading:
        case MenuStatus::loaded:
            break;
    }
}

void MenuPage::startTourIfUnseen() {
    if (tips_.isWatchedMenuPageTip()) {
        return;
    }
    QPointer<MenuPage> self(this);
    // The wait of one second matters for the visibility test inside: during construction the page
    // is not on screen yet, and isVisible() would be false even for a button about to appear.
    // Passing this as context drops the timer if the page is deleted first.
    QTimer::singleShot(1000, this, [self]() {
        if (!self) {
            return;
        }
        // With categories stored the download button is not on screen; the
        // tour then starts at the search button.
        QWidget* download = self->downloadButton_->isVisible() ? self->downloadButton_ : nullptr;
        // The tip is recorded as watched only when the guide reports it as seen; otherwise a later
        // opening starts the tour again.
        VideoTargetGuide::instance().showTutorialMenuPage(
            self, download, self->appBar_->searchButton(), [&tips = self->tips_](bool seen) {
                if (seen) {
                    tips.watchedMenuPageTip();
                }
            });
    });
}

// The ticket is taken before the wait, and a stale one ends the coroutine before cubit_ is used.
// The categories are read again because the download page may have changed what is stored.
QCoro::Task<void> MenuPage::openDownloadPage() {
    const LoadTicket ticket(this);
    auto pushed = Navigator::instance()->pushForResult(new CategoriesPage);
    co_await std::move(pushed);
    if (ticket.stale()) {
        co_return;
    }
    cubit_->getCategories();
}

void MenuPage::onBackRequested() {
    if (drawer_->isOpen()) {
        drawer_->close();
    }
    // The menu is the only page: going back leaves nothing to return to.
}

// The gradient covers the top 35 percent, rounded down: at a height of 790, split is 276 and the
// grey part takes the other 514. Using height() - split for the second part leaves no gap between
// them.
void MenuPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int split = static_cast<int>(height() * 0.35);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    gradient.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    painter.fillRect(QRect(0, 0, width(), split), gradient);
    painter.fillRect(QRect(0, split, width(), height() - split), QColor::fromRgba(kLightGrey));
}

// The banner is fitted to the whole window, not to this page. The drawer is in no layout, so while
// open it has to be resized by hand to keep covering the page.
void MenuPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    banner_->fitWindow(window()->size());
    if (drawer_->isOpen()) {
        drawer_->setGeometry(rect());
    }
}
