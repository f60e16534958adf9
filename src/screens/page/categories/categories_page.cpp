/*
 * Builds the download screen and keeps its widgets in step with the cubit's state. A state change
 * arrives in onStateChanged(), which either rebuilds the rows or shows the warning, then settles
 * the failure note. Taps go the other way: the page asks its question where one is needed and
 * calls the cubit, whose next state redraws the list. The constructor must create the widgets
 * before it calls rebuild(), because rebuild() touches the list, the progress strip and the pinned
 * buttons without checking them for null.
 */
#include "page/categories/categories_page.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/coro.h"
#include "page/categories/categories_cubit.h"
#include "page/categories/category_download_item.h"
#include "page/categories/load_failure_note.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "utils/digits.h"
#include "utils/r.h"
#include "widget/buttons/custom_button.h"
#include "widget/category_view/category_view.h"
#include "widget/category_view/titled_app_bar.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/focus_mark.h"
#include "widget/loading_view.h"
#include "widget/pull_to_refresh.h"
#include "widget/toasts/toasts.h"

namespace {

// Positions in listArea_: they must match the order in which the constructor adds the three pages.
enum ListPage { kLoadingPage = 0, kEmptyPage = 1, kListPage = 2 };

constexpr int kButtonLabelSize = 12;
constexpr int kButtonGap = 8;
constexpr int kBottomMargin = 16;

CustomButton* whiteButton(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text);
    label->setFont(Theme::font(Theme::kIranSans, kButtonLabelSize, QFont::Bold));
    // The mask drops the alpha byte and the padding keeps six hex digits: 0xFF00AB12 would give
    // #00ab12, where an unpadded ab12 would be a different colour notation.
    label->setStyleSheet(QStringLiteral("color: #%1; background: transparent;")
                             .arg(Theme::kPrimaryDark & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    auto* button = new CustomButton(label, CategoriesPage::kBottomButtonHeight, parent);
    button->setGradient(Qt::white, Qt::white);
    button->setFixedWidth(CategoriesPage::kBottomButtonWidth);
    button->setAccessibleName(text);
    auto* shadow = new QGraphicsDropShadowEffect(button);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    button->setGraphicsEffect(shadow);
    return button;
}

}  // namespace

CategoriesPage::CategoriesPage(QWidget* parent) : Page(parent), cubit_(new CategoriesCubit(this)) {
    setAccessibleName(QStringLiteral("دانلود مطالب"));
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(QStringLiteral("CategoriesPage"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitledAppBar(R::strings().ui.downloadContent, this));

    // The "download all" progress takes a strip of its own between the bar and the
    // list: laid over the list it would hide a row.
    progressPanel_ = new QWidget(this);
    progressPanel_->setObjectName(QStringLiteral("downloadAllProgress"));
    auto* progressRow = new QHBoxLayout(progressPanel_);
    progressRow->setContentsMargins(0, 8, 0, 0);
    auto* progressCard = new QWidget(progressPanel_);
    progressCard->setObjectName(QStringLiteral("downloadAllProgressCard"));
    progressCard->setStyleSheet(
        QStringLiteral("#downloadAllProgressCard { background: #F2F2F2; border-radius: 10px; }"));
    auto* progressColumn = new QVBoxLayout(progressCard);
    progressColumn->setContentsMargins(10, 6, 10, 6);
    progressColumn->setSpacing(4);
    progressLabel_ = new QLabel(progressCard);
    progressLabel_->setAlignment(Qt::AlignCenter);
    progressLabel_->setFont(Theme::font(Theme::kIranSans, 12));
    progressBar_ = new QProgressBar(progressCard);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(6);
    // The bar fills from the right, as the text around it reads.
    progressBar_->setLayoutDirection(Qt::RightToLeft);
    progressBar_->setStyleSheet(
        QStringLiteral("QProgressBar { background: #E0E0E0; border: none; border-radius: 3px; }"
                       "QProgressBar::chunk { background: #%1; border-radius: 3px; }")
            .arg(Theme::kPrimaryDark & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    progressColumn->addWidget(progressLabel_);
    progressColumn->addWidget(progressBar_);
    progressCard->setFixedWidth(kBottomButtonWidth + 40);
    progressRow->addWidget(progressCard, 0, Qt::AlignHCenter);
    // Hidden until rebuild() finds a "download all" active.
    progressPanel_->hide();
    column->addWidget(progressPanel_);

    listArea_ = new QStackedWidget(this);
    // The spinner, and under it, once a read failed, why and a way to try again.
    auto* loadingPage = new QWidget(listArea_);
    auto* loadingColumn = new QVBoxLayout(loadingPage);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->setSpacing(16);
    loadingColumn->addStretch();
    auto* spinner = new LoadingView(loadingPage, QColor::fromRgba(Theme::kPrimaryDark));
    spinner->setFixedHeight(LoadingView::kDiameter + 8);
    loadingColumn->addWidget(spinner);
    failureNote_ = new LoadFailureNote(loadingPage);
    failureNote_->hide();
    connect(failureNote_, &LoadFailureNote::retryRequested, this,
            [this] { launch(this, cubit_->getCategories()); });
    loadingColumn->addWidget(failureNote_);
    loadingColumn->addStretch();
    listArea_->addWidget(loadingPage);
    // The page for an empty list is a blank widget: the screen then shows just its background and
    // the pinned buttons.
    listArea_->addWidget(new QWidget(listArea_));
    scroll_ = new QScrollArea(listArea_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);  // Tab goes to the rows' buttons
    scroll_->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    // The viewport and the rows' host paint no background of their own, so the band drawn by
    // paintEvent() stays visible behind the rows.
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    rowsHost_ = new QWidget(scroll_);
    rowsHost_->setAutoFillBackground(false);
    rowsHost_->setAttribute(Qt::WA_TranslucentBackground);
    rowsLayout_ = new QVBoxLayout(rowsHost_);
    rowsLayout_->setSpacing(4);
    scroll_->setWidget(rowsHost_);
    listArea_->addWidget(scroll_);
    column->addWidget(listArea_, 1);

    // Pinned to the bottom and drawn above the list.
    overlay_ = new QWidget(this);
    // The overlay is in no layout: placeOverlay() positions it by hand after a rebuild and after a
    // resize.
    overlay_->setAttribute(Qt::WA_TranslucentBackground);
    auto* overlayColumn = new QVBoxLayout(overlay_);
    overlayColumn->setContentsMargins(0, 0, 0, 0);
    overlayColumn->setSpacing(kButtonGap);

    deleteAll_ = whiteButton(R::strings().ui.deleteDownloadedWords, overlay_);
    downloadAll_ = whiteButton(R::strings().ui.downloadAllContent, overlay_);
    overlayColumn->addWidget(deleteAll_, 0, Qt::AlignHCenter);
    overlayColumn->addWidget(downloadAll_, 0, Qt::AlignHCenter);
    connect(deleteAll_, &CustomButton::tapped, this, [this] { onDeleteAllTapped(); });
    connect(downloadAll_, &CustomButton::tapped, this, [this] { onDownloadAllTapped(); });

    // A row reached with Tab scrolls into view above the buttons pinned
    // over the list's bottom, not under them.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && rowsHost_->isAncestorOf(now)) {
            scroll_->ensureWidgetVisible(now, 0, overlay_->height() + kBottomMargin + 8);
        }
    });

    pull_ = new PullToRefresh(scroll_, this);
    connect(pull_, &PullToRefresh::refreshRequested, this, [this] { onPullToRefresh(); });

    // The cubit was built before this connection, so the page draws its starting state itself with
    // rebuild(). Connecting before the launch lets the page see what the first read emits, even if
    // it emits at once.
    connect(cubit_, &CubitBase::stateChanged, this, [this] { onStateChanged(); });
    rebuild();
    launch(this, cubit_->getCategories());
}

CategoriesPage::~CategoriesPage() = default;

void CategoriesPage::onStateChanged() {
    switch (cubit_->state().status) {
        case CategoriesStatus::loading:
        case CategoriesStatus::loaded:
            rebuild();
            break;
        case CategoriesStatus::showWarningMessage:
            // A warning adds a toast and leaves the rows alone, and with them the scroll position
            // and the keyboard focus.
            listen();
            break;
    }
    // Comes after the switch because it asks showsLoading(), which depends on the page that
    // rebuild() has just selected.
    showLoadFailure();
}

void CategoriesPage::showLoadFailure() {
    const QString& failure = cubit_->state().loadFailure;
    // With a list or the empty page on screen the note stays hidden, even if the state holds a
    // reason.
    const bool shown = !failure.isEmpty() && showsLoading();
    // The keyboard goes to the way on (Enter tries again), unless it is on a control already.
    QWidget* focused = QApplication::focusWidget();
    // Idle means that taking the focus disturbs nobody: no widget has it, the page itself has it,
    // or it is inside the note already.
    const bool idle = !focused || focused == this || failureNote_->isAncestorOf(focused);
    failureNote_->setMessage(failure);
    if (!shown && failureNote_->isAncestorOf(focused)) {
        // Trying again: the page holds the keyboard meanwhile, not the next control in line.
        setFocus(Qt::OtherFocusReason);
    }
    // The order matters on both sides. Hiding a widget that holds the focus makes Qt pass it along
    // the Tab order, so the page takes it beforehand; and the retry button can take the focus
    // properly once the note is shown.
    failureNote_->setVisible(shown);
    if (shown && idle) {
        failureNote_->retryButton()->setFocus(Qt::OtherFocusReason);
    }
}

bool CategoriesPage::showsLoadFailure() const {
    // isVisibleTo() answers whether the note would show if the page did, so the result holds for a
    // page that is not on screen yet. The cast is there because Qt takes a non-const pointer;
    // nothing is changed through it.
    return failureNote_->isVisibleTo(const_cast<CategoriesPage*>(this));
}

void CategoriesPage::listen() {
    showToastWarning(this, cubit_->state().warningMessage);
}

// Makes the rows anew instead of updating them: successive states share one list that is changed
// in place, so there is no older copy to compare with. The scroll position is read before the old
// rows go and put back once the new ones are in.
void CategoriesPage::rebuild() {
    const CategoriesState& state = cubit_->state();
    const int scrollValue = scroll_->verticalScrollBar()->value();
    for (CategoryDownloadItem* row : rows_) {
        row->hide();
        // Deferred, because a rebuild can be set off by a tap on one of these rows, whose button
        // is then still inside its own signal. Hiding the row first takes it off the screen at
        // once.
        row->deleteLater();
    }
    rows_.clear();
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        // Deletes the layout's items, among them the stretch left by the last rebuild, which would
        // otherwise pile up. The widgets are not owned by these items; deleteLater() above takes
        // care of them.
        delete item;
    }

    if (state.status == CategoriesStatus::loading) {
        listArea_->setCurrentIndex(kLoadingPage);
    } else if (state.categories->empty()) {
        listArea_->setCurrentIndex(kEmptyPage);
    } else {
        const int tileWidth = CategoryView::tileWidth(window() ? window()->width() : width());
        const auto& list = *state.categories;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].parent) {
                continue;  // categories with a parent take no room
            }
            // The row keeps its position in the full list, which is what onDownloadTap() expects,
            // not its place among the visible rows. In a list A, B (a child of A), C the two rows
            // carry 0 and 2.
            const int index = static_cast<int>(i);
            auto* row = new CategoryDownloadItem(
                list[i], list[i].isDownloading, [this, index] { onRowTapped(index); }, rowsHost_);
            row->setObjectName(QStringLiteral("CategoryDownloadItem %1").arg(index));
            row->tile()->setTileWidth(tileWidth);
            rows_.push_back(row);
            rowsLayout_->addWidget(row);
        }
        // Takes the spare height, so a short list stays at the top instead of spreading out.
        rowsLayout_->addStretch();
        listArea_->setCurrentIndex(kListPage);
        scroll_->verticalScrollBar()->setValue(scrollValue);
        // New rows join the end of the Tab order: the two buttons pinned
        // under the list follow them again.
        FocusMark::placeAfterContents(rowsHost_, deleteAll_);
        QWidget::setTabOrder(deleteAll_, downloadAll_);
    }
    if (state.status != CategoriesStatus::loading) {
        // Ends the wait of a pull to refresh. This branch also runs for states that no pull began,
        // such as a change in a download.
        pull_->finished();
    }

    const DownloadAllProgress& progress = cubit_->downloadAllProgress();
    progressPanel_->setVisible(progress.active());
    if (progress.active()) {
        // At least 1, because QProgressBar turns a range of 0 to 0 into a moving busy indicator.
        progressBar_->setRange(0, std::max(1, progress.total));
        // The bar follows settled() while the label counts saved, so the two need not agree.
        progressBar_->setValue(progress.settled());
        progressLabel_->setText(progressText());
    }
    placeOverlay();
}

QString CategoriesPage::progressText() const {
    const DownloadAllProgress& progress = cubit_->downloadAllProgress();
    // Both texts go into one arg() call, which fills the places in a single pass. With 3 saved of
    // 12 the label reads "۳ از ۱۲ دسته ذخیره شد".
    return QStringLiteral("%1 از %2 دسته ذخیره شد")
        .arg(Utils::toPersianDigits(progress.saved), Utils::toPersianDigits(progress.total));
}

bool CategoriesPage::showsLoading() const {
    // Also true after a failed read that leaves the spinner page current, with the note under the
    // spinner.
    return listArea_->currentIndex() == kLoadingPage;
}

// Centres the pinned buttons near the bottom edge and reserves room for them below the last row.
// On a 400 × 800 page an overlay of 160 × 88 goes to x = 120, y = 800 - 16 - 88 = 696, and the
// rows get a bottom margin of 88 + 16 + 8 = 112, so a list scrolled to its end stops 8 pixels
// above the buttons.
void CategoriesPage::placeOverlay() {
    overlay_->adjustSize();
    const QSize size = overlay_->sizeHint();
    overlay_->setGeometry((width() - size.width()) / 2, height() - kBottomMargin - size.height(),
                          size.width(), size.height());
    overlay_->raise();
    // The list ends above the buttons.
    rowsLayout_->setContentsMargins(0, 8, 0, size.height() + kBottomMargin + 8);
}

void CategoriesPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    // The tile width comes from the window's width, not the page's, by the same rule as in
    // rebuild(), so resized and newly built rows agree.
    const int tileWidth = CategoryView::tileWidth(window() ? window()->width() : width());
    for (CategoryDownloadItem* row : rows_) {
        row->tile()->setTileWidth(tileWidth);
    }
    placeOverlay();
}

void CategoriesPage::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    // A curved gradient band along the bottom fifth of the window.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal h = height();
    const qreal top = h * 0.8;
    QPainterPath band;
    band.moveTo(0, top + 30);
    // The control point lies 60 pixels above the ends, and the curve reaches half of that. At a
    // height of 800, top is 640: the edge starts at 670 on both sides and peaks at 640 in the
    // middle.
    band.quadTo(w / 2, top - 30, w, top + 30);
    band.lineTo(w, h);
    band.lineTo(0, h);
    band.closeSubpath();
    QLinearGradient g(0, top, w, h);
    g.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    g.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    p.fillPath(band, g);
}

// When the question is asked, go is handed on and may run well after this returns, so it must not
// hold references to locals or to list items.
void CategoriesPage::confirmUpdateThen(bool ask, std::function<void()> go) {
    if (!ask) {
        go();
        return;
    }
    askThen(this, R::strings().ui.updateErasesChanges, std::move(go));
}

void CategoriesPage::onRowTapped(int index) {
    const auto& list = *cubit_->state().categories;
    // The row's index was fixed when the row was built, so it is checked against the list as it is
    // now.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return;
    }
    const Category& category = list[static_cast<size_t>(index)];
    // A category that is already downloading gets no question, since tapping it starts nothing.
    const bool ask = category.state == CategoryState::update && !category.isDownloading;
    // The callback takes a guarded pointer and the index, not the category reference: by the time
    // of the answer the page and its cubit may be gone, or the list replaced.
    QPointer<CategoriesCubit> cubit(cubit_);
    confirmUpdateThen(ask, [cubit, index] {
        if (cubit) {
            cubit->onDownloadTap(index);
        }
    });
}

void CategoriesPage::onDownloadAllTapped() {
    QPointer<CategoriesCubit> cubit(cubit_);
    // One question covers the whole batch, asked if at least one category is out of date.
    confirmUpdateThen(cubit_->anyOutOfDate(), [cubit] {
        if (cubit) {
            cubit->onDownloadAllTap();
        }
    });
}

void CategoriesPage::onDeleteAllTapped() {
    // Nothing is deleted under a download in flight: its save would write
    // again what was just deleted. The question is not even asked.
    if (!cubit_->canPop()) {
        return;
    }
    askThen(this, R::strings().ui.sureToDeleteAllDownloadedWords,
            [this] { launch(this, cubit_->onDeleteAllTap()); });
}

void CategoriesPage::onPullToRefresh() {
    // Refused while a download runs (the cubit checks too).
    if (cubit_->canPop()) {
        launch(this, cubit_->onRefresh());
    } else {
        // No read starts here, so no state change would come to end the pull in rebuild(); it is
        // ended by hand.
        pull_->finished();
    }
}

void CategoriesPage::onBackRequested() {
    // While a download runs the request is dropped without a message, and the page stays open.
    if (cubit_->canPop()) {
        Page::onBackRequested();
    }
}
