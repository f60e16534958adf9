/*
 * Stacks the comments panel behind a word's fields and places both by hand, without a layout, on
 * every resize. The fields' copy signal, the copy shortcut and the context menu all act on the
 * texts the fields hold at that moment, so unsaved edits count.
 */
#include "page/common/word_detail_body.h"

#include <QLayout>
#include <QMenu>
#include <QShortcut>

#include "page/common/comments_panel.h"
#include "page/common/word_fields.h"
#include "utils/small_device.h"
#include "widget/word_copy.h"

WordDetailBody::WordDetailBody(CommentItemWidget::Handler onDelete,
                               CommentItemWidget::Handler onReport, QWidget* parent)
    : QWidget(parent),
      fields_(new WordFields(this)),
      panel_(new CommentsPanel(std::move(onDelete), std::move(onReport), this)) {
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_TranslucentBackground);
    panel_->lower();  // behind the fields

    connect(fields_, &WordFields::copyRequested, this, &WordDetailBody::copyShownWord);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &WordDetailBody::copyShownWord);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        wordMenu(this, window(), fields_->name(), fields_->description())->popup(mapToGlobal(at));
    });
}

void WordDetailBody::copyShownWord() {
    copyWord(window(), fields_->name(), fields_->description());
}

void WordDetailBody::updatePanelVisibility() {
    panel_->setVisible(!panel_->isEmptyLoad());
}

void WordDetailBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void WordDetailBody::place() {
    const QWidget* win = window();
    const bool narrow = Utils::isSmallDevice(win->width());
    // The box height goes in before the size hint is read, since the hint includes it.
    fields_->setDescriptionBoxHeight(narrow ? 200 : 250);
    const int fieldsHeight = fields_->sizeHint().height();
    // The cards, not their shadows, keep the distances from the edges.
    const QMargins shadow = WordFields::shadowMargins();
    fields_->setGeometry(kSideMargin - shadow.left(), kFieldsTop - shadow.top(),
                         width() - 2 * kSideMargin + shadow.left() + shadow.right(), fieldsHeight);

    const int panelTop = narrow ? kPanelTopNarrow : kPanelTop;
    // The panel never runs past the body: in a window 800 high the share is 360, but a body 600
    // high leaves 600 - 310 = 290, so it gets 290.
    const int panelHeight =
        std::min(static_cast<int>(kPanelShare * win->height()), std::max(0, height() - panelTop));
    panel_->setGeometry(0, panelTop, width(), panelHeight);
    // QRect::bottom() is the last row inside, hence + 1: fields ending at row 349 overlap a panel
    // at 310 by 40, and the rows start that much lower.
    const int overlap = std::max(0, fields_->geometry().bottom() + 1 - panelTop);
    panel_->layout()->setContentsMargins(0, overlap, 0, 0);
    updatePanelVisibility();
}
