/*
 * Switches between three modes by hiding and showing two widgets in one column, the loading
 * indicator and the scrolled list. Each show method sets the mode and clears the old rows before
 * anything else, so rows of an earlier load never mix with new ones. The list's layout keeps a
 * stretch as its last item, and both clearing and inserting rely on it being there.
 */
#include "page/common/comments_panel.h"

#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/theme.h"
#include "widget/loading_view.h"

CommentsPanel::CommentsPanel(CommentItemWidget::Handler onDelete,
                             CommentItemWidget::Handler onReport, QWidget* parent)
    : QWidget(parent), onDelete_(std::move(onDelete)), onReport_(std::move(onReport)) {
    setObjectName(QStringLiteral("commentsPanel"));
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    loading_ = new LoadingView(this);
    loading_->setFixedHeight(LoadingView::kDiameter + 48);  // near the top of the panel
    column->addWidget(loading_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);  // Tab goes to the comments' buttons
    // The list shows only once loaded, on the panel's white.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    scroll_->setPalette(white);
    scroll_->viewport()->setAutoFillBackground(true);
    list_ = new QWidget;
    list_->setPalette(white);
    list_->setAutoFillBackground(true);
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(0, 4, 0, 4);
    listColumn_->setSpacing(0);
    // Holds the rows at the top when they are shorter than the view. Rows go in before it and
    // clearRows leaves it in place.
    listColumn_->addStretch();
    scroll_->setWidget(list_);
    column->addWidget(scroll_, 1);
    // Takes the spare height while the scroll area is hidden, so the indicator stays at the top.
    column->addStretch();
    showIdle();
}

void CommentsPanel::clearRows() {
    // The one item left is the closing stretch.
    while (listColumn_->count() > 1) {
        QLayoutItem* item = listColumn_->takeAt(0);
        if (item->widget()) {
            // Deletion is put off because a row may be cleared from inside its own button's
            // handler; hiding takes it off the screen at once. takeAt hands over the layout item,
            // which is deleted separately from its widget.
            item->widget()->deleteLater();
            item->widget()->hide();
        }
        delete item;
    }
    count_ = 0;
}

void CommentsPanel::showIdle() {
    mode_ = Mode::idle;
    clearRows();
    loading_->hide();
    scroll_->hide();
    update();
}

void CommentsPanel::showLoading() {
    mode_ = Mode::loading;
    clearRows();
    loading_->show();
    scroll_->hide();
    update();
}

void CommentsPanel::showComments(const QList<Comment>& comments) {
    mode_ = Mode::loaded;
    clearRows();
    int at = 0;
    for (const Comment& comment : comments) {
        // A line goes before each comment but the first: three comments fill places 0 to 4, and
        // the stretch moves to 5.
        if (at > 0) {
            auto* line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
            listColumn_->insertWidget(at++, line);
        }
        listColumn_->insertWidget(at++, new CommentItemWidget(comment, onDelete_, onReport_));
    }
    // Counts comments without the lines between them. An empty list still ends in the loaded mode
    // with 0, which is what isEmptyLoad tests.
    count_ = static_cast<int>(comments.size());
    loading_->hide();
    scroll_->show();
    update();
}

QList<CommentItemWidget*> CommentsPanel::rows() const {
    QList<CommentItemWidget*> rows;
    for (int i = 0; i < listColumn_->count(); ++i) {
        // The cast gives null for a dividing line and for the stretch, which has no widget, so
        // only comments are returned.
        if (auto* row = qobject_cast<CommentItemWidget*>(listColumn_->itemAt(i)->widget())) {
            rows << row;
        }
    }
    return rows;
}

void CommentsPanel::paintEvent(QPaintEvent*) {
    // The background depends on the mode, which is why each mode change calls update().
    if (mode_ == Mode::loaded) {
        QPainter(this).fillRect(rect(), Qt::white);
    }
}
