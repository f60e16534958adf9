#include "page/common/words_list_body.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QStackedLayout>
#include <algorithm>

#include "page/common/word_font_size.h"
#include "widget/list_item/dictionary_item_delegate.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/loading_view.h"
#include "widget/pull_to_refresh.h"
#include "widget/word_copy.h"

namespace {

constexpr int kScrollBarIdleMs = 800;

// Only the handle's colour depends on `visible`. The bar keeps its 4 pixels in both cases, so the
// rows do not change width when it fades.
QString scrollBarStyle(bool visible) {
    return QStringLiteral(
               "QListView { background: transparent; border: none; }"
               "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 2px;"
               " min-height: 24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(visible ? QStringLiteral("rgba(255,255,255,0.7)") : QStringLiteral("transparent"));
}

}  // namespace

WordsListBody::WordsListBody(QWidget* parent)
    : QWidget(parent),
      stack_(new QStackedLayout(this)),
      loading_(new LoadingView(this)),
      list_(new QListView(this)),
      model_(new DictionaryItemModel(this)),
      delegate_(new DictionaryItemDelegate(this)) {
    list_->setObjectName(QStringLiteral("wordsList"));
    list_->setAccessibleName(QStringLiteral("فهرست کلمات"));
    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    list_->setUniformItemSizes(true);
    list_->setLayoutMode(QListView::SinglePass);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setCursor(Qt::PointingHandCursor);
    list_->viewport()->setAutoFillBackground(false);
    list_->installEventFilter(this);
    // scrollBarVisible_ is still empty here, so `false` counts as a change and the first style
    // sheet is set. With a plain bool starting at false this call would return early and leave the
    // list unstyled.
    setScrollBarVisible(false);
    stack_->addWidget(loading_);
    stack_->addWidget(list_);

    // F5 and Ctrl+R work wherever the focus is on the screen holding the list.
    pull_ = new PullToRefresh(list_, parent ? parent : this);
    connect(pull_, &PullToRefresh::refreshRequested, this, &WordsListBody::refreshRequested);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (model_->wordAtRow(index.row())) {
            Q_EMIT wordTapped(index.row());
        }
    });
    // "کپی" on a row: the row under the pointer, or the current one from the menu key.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // `at` is in viewport coordinates, which is what indexAt expects and why the popup position is
    // mapped from the viewport and not from the list.
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QModelIndex row = list_->indexAt(at);
        if (!row.isValid()) {
            row = list_->currentIndex();
        }
        if (!row.isValid() || !model_->wordAtRow(row.row())) {
            return;
        }
        QMenu* menu = wordMenu(list_, window(), row.data(DictionaryItemModel::NameRole).toString(),
                               row.data(DictionaryItemModel::DescriptionRole).toString());
        if (!removalLabel_.isEmpty()) {
            // This `at` is a row number and hides the point of the same name only inside this
            // block; the popup below still uses the point.
            const int at = row.row();
            menu->addAction(removalLabel_, this, [this, at]() { Q_EMIT removeRequested(at); });
        }
        menu->popup(list_->viewport()->mapToGlobal(at));
    });

    scrollBarIdle_.setSingleShot(true);
    scrollBarIdle_.setInterval(kScrollBarIdleMs);
    connect(&scrollBarIdle_, &QTimer::timeout, this, [this]() { setScrollBarVisible(false); });
    // Each movement restarts the single-shot timer, so the bar hides 800 ms after the last one:
    // movements at 0 and 500 ms hide it at 1300 ms.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() {
        setScrollBarVisible(true);
        scrollBarIdle_.start();
    });
}

void WordsListBody::showLoading() {
    stack_->setCurrentWidget(loading_);
}

void WordsListBody::showWords(const DisplayedWords& words, const QList<WordSection>& sections) {
    delegate_->setFontSize(wordFontSizeInUse());
    // A word changed in place keeps the list where it was; a new search
    // scrolls to the top on its own.
    const int position = list_->verticalScrollBar()->value();
    model_->setWords(words, sections);
    stack_->setCurrentWidget(list_);
    list_->verticalScrollBar()->setValue(position);
    pull_->finished();
}

void WordsListBody::scrollToTop() {
    list_->scrollToTop();
}

bool WordsListBody::isShowingList() const {
    return stack_->currentWidget() == list_;
}

void WordsListBody::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times, and its window may not be the one it had when constructed.
    // Removing before installing leaves one filter on the window.
    window()->removeEventFilter(this);
    window()->installEventFilter(this);
    // Catches a size change that happened while no filter was installed.
    followWindowSize();
}

void WordsListBody::followWindowSize() {
    const QSize screen = window()->size();
    // Laying out every row again is costly, so it is done only when the size differs from the one
    // the delegate holds.
    if (delegate_->screenSize() != screen) {
        delegate_->setScreenSize(screen);
        list_->doItemsLayout();
    }
}

// Returning true keeps a handled key from the list view; other events go on to their target, the
// window's resize among them. With no current row the index gives -1, so wordAtRow has to accept
// that value.
bool WordsListBody::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::Resize) {
        followWindowSize();
    } else if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool onWord = model_->wordAtRow(list_->currentIndex().row()) != nullptr;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && onWord) {
            Q_EMIT wordTapped(list_->currentIndex().row());
            return true;
        }
        if (key->key() == Qt::Key_Delete && !removalLabel_.isEmpty() && onWord) {
            Q_EMIT removeRequested(list_->currentIndex().row());
            return true;
        }
        // Taken here before the list view's own copy handling, so the shortcut copies the name
        // together with the description.
        if (key->matches(QKeySequence::Copy) && onWord) {
            copyRow(list_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WordsListBody::copyRow(const QModelIndex& row) {
    copyWord(window(), row.data(DictionaryItemModel::NameRole).toString(),
             row.data(DictionaryItemModel::DescriptionRole).toString());
}

void WordsListBody::setScrollBarVisible(bool visible) {
    // Scrolling calls this for every change of value, and setting a style sheet makes Qt restyle
    // the list, so an unchanged state stops here.
    if (scrollBarVisible_ == visible) {
        return;
    }
    scrollBarVisible_ = visible;
    list_->setStyleSheet(scrollBarStyle(visible));
}
