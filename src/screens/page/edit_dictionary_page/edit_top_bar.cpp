/*
 * Builds the bar's row of buttons and keeps the looks of two of them in step with the screen. The
 * row is laid out right to left, so the back arrow stands at the right and a stretch pushes the
 * four round buttons to the left. Only the pencil and the star change later, through setEditMood
 * and setMarked, which swap picture and names but hold no state. No click is connected here:
 * whoever owns the bar reaches the buttons through its getters.
 */
#include "page/edit_dictionary_page/edit_top_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include "page/edit_dictionary_page/word_action_icons.h"
#include "widget/focus_mark.h"
#include "widget/icons.h"
#include "widget/list_item/comment_item_widget.h"

namespace {
constexpr int kRound = 38;
}

EditTopBar::EditTopBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 12, 0);
    row->setSpacing(10);

    back_ = new QToolButton(this);
    back_->setObjectName(QStringLiteral("editBackButton"));
    back_->setIcon(Icons::back(Qt::white));
    back_->setIconSize(QSize(24, 24));
    back_->setFixedSize(44, 44);
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    back_->setToolTip(QStringLiteral("بازگشت"));
    back_->setAccessibleName(QStringLiteral("بازگشت"));
    back_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // Tab reaches the button, but a click does not take the focus away from a field being edited.
    back_->setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(back_, Qt::white, FocusMark::Shape::Round);
    row->addWidget(back_);
    row->addStretch();

    // Created without a name: setMarked at the end of the constructor gives the star its picture,
    // tooltip and accessible name.
    star_ = roundButton(QString(), QStringLiteral("starButton"));
    share_ =
        roundButton(QStringLiteral("اشتراک‌گذاری"), QStringLiteral("shareButton"));
    share_->setIcon(WordActionIcons::share(Qt::white));
    trash_ = roundButton(QStringLiteral("حذف کلمه"), QStringLiteral("trashButton"));
    trash_->setIcon(CommentItemWidget::deleteIcon(Qt::white));
    editSave_ = roundButton(QStringLiteral("ویرایش"), QStringLiteral("editSaveButton"));
    // In this right-to-left row the star ends up rightmost of the four and the edit button at the
    // left end.
    for (QToolButton* b : {star_, share_, trash_, editSave_}) {
        row->addWidget(b);
    }
    // Both calls use buttons created above, so they have to stay after them.
    setEditMood(false);
    setMarked(false);
}

QToolButton* EditTopBar::roundButton(const QString& name, const QString& objectName) {
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setFixedSize(kRound, kRound);
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(name);
    button->setAccessibleName(name);
    // The radius is half the side, 38 / 2 = 19, which turns the square button into a circle. An
    // odd kRound would be rounded down here.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px;"
                                         " background: rgba(255, 255, 255, 60); }"
                                         "QToolButton:pressed { background: rgba(255, 255, 255, "
                                         "110); }")
                              .arg(kRound / 2));
    button->setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(button, Qt::white, FocusMark::Shape::Round);
    return button;
}

void EditTopBar::setEditMood(bool editing) {
    editSave_->setIcon(editing ? WordActionIcons::save(Qt::white)
                               : WordActionIcons::pencil(Qt::white));
    const QString name = editing ? QStringLiteral("ذخیره") : QStringLiteral("ویرایش");
    editSave_->setToolTip(name);
    editSave_->setAccessibleName(name);
}

void EditTopBar::setMarked(bool marked) {
    star_->setIcon(WordActionIcons::star(Qt::white, marked));
    const QString name =
        marked ? QStringLiteral("برداشتن نشان (Ctrl+D)") : QStringLiteral("نشان کردن (Ctrl+D)");
    // The tooltip mentions the shortcut; the accessible name leaves it out, so a screen reader
    // gets the action alone.
    star_->setToolTip(name);
    star_->setAccessibleName(marked ? QStringLiteral("برداشتن نشان") : QStringLiteral("نشان کردن"));
}

void EditTopBar::paintEvent(QPaintEvent*) {
    // Black at alpha 40 of 255, about 16 percent, so the page's background shows through the
    // strip.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 40));
}
