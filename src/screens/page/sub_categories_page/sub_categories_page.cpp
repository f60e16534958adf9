/*
 * Lays a title bar over one scrolling column with the banner and the tiles, and ties both to a
 * cubit. A tapped tile goes to the cubit, and the answer comes back as a state change:
 * onStateChanged() first refreshes the tiles, then opens a page if the state asks for one. The
 * page's own paintEvent draws the background, so the widgets stacked on it are kept transparent.
 */
#include "page/sub_categories_page/sub_categories_page.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "page/category_routes.h"
#include "page/sub_categories_page/sub_categories_cubit.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "widget/category_view/banner_card.h"
#include "widget/category_view/category_tiles.h"
#include "widget/category_view/titled_app_bar.h"

namespace {
// The two-tone background: the primary gradient over the upper 35 %.
constexpr qreal kUpperShare = 0.35;
const QColor kLowerGrey(0xF2, 0xF2, 0xF2);
}  // namespace

SubCategoriesPage::SubCategoriesPage(Category category, QWidget* parent)
    : Page(parent), category_(std::move(category)), cubit_(new SubCategoriesCubit(this)) {
    // Reads category_, since the parameter has already been moved from. A category without a title
    // falls back to the text that the bar shows.
    setAccessibleName(category_.title.value_or(R::strings().ui.subCategories));
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitledAppBar(R::strings().ui.subCategories, this));

    // The body scrolls as a whole: the banner, then the tiles.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the tiles
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    // The scroll area, its viewport and the body each have a background of their own; left opaque,
    // one of them would hide the gradient painted by the page.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    body->setAttribute(Qt::WA_TranslucentBackground);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 16, 0, 16);
    bodyColumn->setSpacing(8);
    banner_ = new BannerCard(body);
    bodyColumn->addWidget(banner_, 0, Qt::AlignHCenter);
    tiles_ = new CategoryTiles(body);
    bodyColumn->addWidget(tiles_);
    bodyColumn->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    connect(tiles_, &CategoryTiles::categoryTapped, this,
            [this](const Category& c) { cubit_->onCategoryTap(c); });
    connect(cubit_, &CubitBase::stateChanged, this, [this] { onStateChanged(); });
    // Must follow the connection and the creation of tiles_: the tiles are filled only from
    // rebuild(), which runs on a state change.
    cubit_->onInitState(category_);
}

SubCategoriesPage::~SubCategoriesPage() = default;

void SubCategoriesPage::onStateChanged() {
    rebuild();
    listen();
}

// The navigation states leave the tiles as they are, so a tap does not refill them.
void SubCategoriesPage::rebuild() {
    const SubCategoriesState& state = cubit_->state();
    if (state.status == SubCategoriesStatus::loading ||
        state.status == SubCategoriesStatus::loaded) {
        tiles_->setCategories({state.categories.begin(), state.categories.end()});
    }
}

void SubCategoriesPage::listen() {
    const SubCategoriesState& state = cubit_->state();
    switch (state.status) {
        case SubCategoriesStatus::navigate_to_sub_category_page:
        // Both states lead to the same call, which gets just the tapped category and not the
        // status.
        case SubCategoriesStatus::navigate_to_list_words_page:
            if (state.itemTapped) {
                openCategory(*state.itemTapped);
            }
            break;
        case SubCategoriesStatus::loading:
        case SubCategoriesStatus::loaded:
            break;
    }
}

void SubCategoriesPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    banner_->fitWindow(window() ? window()->size() : size());
}

void SubCategoriesPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Measured on the whole window rather than on this page: a window 801 high gives 280.35, cut
    // to 280, and the grey starts at y = 280.
    const int split = static_cast<int>(kUpperShare * (window() ? window()->height() : height()));
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    g.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    p.fillRect(QRect(0, 0, width(), split), g);
    p.fillRect(QRect(0, split, width(), height() - split), kLowerGrey);
}
