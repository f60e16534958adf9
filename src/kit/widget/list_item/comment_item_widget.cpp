/*
 * Builds one comment row, right to left, from its own copy of the comment. The constructor adds
 * the author line and the indented text, then asks isMyComment which button, if any, belongs
 * beside them. A click passes the stored comment to the handler given at construction. Ownership
 * is decided once, in the constructor, so a later change of signed-in user does not alter an
 * existing row. The button pictures are drawn in code on a transparent 48 × 48 canvas.
 */
#include "widget/list_item/comment_item_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/service_locator.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"

namespace {
constexpr int kCanvas = 48;
const QString kUnknownAuthor = QStringLiteral("کاربر");

QPixmap canvas() {
    QPixmap pixmap(kCanvas, kCanvas);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QLabel* textLabel(const QString& text, const QFont& font, const QString& name) {
    // Made without a parent; the layout it is added to hands it to the row widget, which then owns
    // it.
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    // QLabel guesses the format by default, so a comment containing tags would be rendered as rich
    // text; this shows it exactly as typed.
    label->setTextFormat(Qt::PlainText);
    // In a right-to-left label Qt mirrors AlignRight to the left, so AlignAbsolute is needed to
    // keep the text on the right.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
    label->setLayoutDirection(Qt::RightToLeft);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Theme::kText).name()));
    return label;
}
}  // namespace

CommentItemWidget::CommentItemWidget(Comment comment, Handler onDelete, Handler onReport,
                                     QWidget* parent)
    : QWidget(parent), comment_(std::move(comment)) {
    setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(textLabel(authorLine(comment_),
                                Theme::font(Theme::kIranSans, kAuthorPixelSize, QFont::Bold),
                                QStringLiteral("commentAuthor")));
    auto* text =
        textLabel(comment_.comment.value_or(QString()).trimmed(),
                  Theme::font(Theme::kIranSans, kTextPixelSize), QStringLiteral("commentText"));
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 16, 0);  // right to left: indented from the right
    indented->addWidget(text);
    column->addLayout(indented);
    row->addLayout(column, 1);

    // The user's own comment without a delete handler gets no button, even when a report handler
    // was given.
    const bool mine = isMyComment(comment_);
    if (mine && onDelete) {
        delete_ = iconButton(deleteIcon(QColor(0xE0, 0x40, 0x3A)), QStringLiteral("حذف کامنت"));
        // The handler receives a reference to this widget's member, valid only while the row
        // lives. Having the row as context ends the connection when it is destroyed.
        connect(delete_, &QToolButton::clicked, this,
                [this, onDelete = std::move(onDelete)] { onDelete(comment_); });
        row->addWidget(delete_, 0, Qt::AlignTop);
    } else if (!mine && onReport) {
        report_ =
            iconButton(reportIcon(QColor::fromRgba(Theme::kText)), QStringLiteral("گزارش تخلف"));
        connect(report_, &QToolButton::clicked, this,
                [this, onReport = std::move(onReport)] { onReport(comment_); });
        row->addWidget(report_, 0, Qt::AlignTop);
    }
}

QToolButton* CommentItemWidget::iconButton(const QIcon& icon, const QString& name) {
    auto* button = new QToolButton(this);
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(36, 36);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // Tab can reach the button, but a mouse click does not move the focus to it.
    button->setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(button, FocusMark::onLight(), FocusMark::Shape::Round);
    return button;
}

bool CommentItemWidget::isMyComment(const Comment& comment) {
    // With no cubit registered, every comment counts as someone else's, so the row can offer
    // report but never delete.
    if (!ServiceLocator::instance().isRegistered<LoggedInUserCubit>()) {
        return false;
    }
    const auto& user = sl<LoggedInUserCubit>().state().user;
    // Two missing ids would compare equal, so the signed-in user's id must be known to be set
    // before the comparison.
    return user && user->id && comment.user && comment.user->id == user->id;
}

QString CommentItemWidget::authorLine(const Comment& comment) {
    if (!comment.user) {
        return kUnknownAuthor;
    }
    QStringList parts;
    // Each part is trimmed and dropped when blank, so a first name " Sara " with no last name
    // gives "Sara", without a stray space.
    for (const auto& part : {comment.user->firstName, comment.user->lastName}) {
        const QString trimmed = part.value_or(QString()).trimmed();
        if (!trimmed.isEmpty()) {
            parts << trimmed;
        }
    }
    return parts.isEmpty() ? kUnknownAuthor : parts.join(QLatin1Char(' '));
}

QIcon CommentItemWidget::deleteIcon(QColor colour) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(9, 13), QPointF(39, 13));  // lid
    p.drawLine(QPointF(19, 13), QPointF(21, 7));
    p.drawLine(QPointF(21, 7), QPointF(27, 7));
    p.drawLine(QPointF(27, 7), QPointF(29, 13));
    QPainterPath bin;
    // The path stays open at the top, where the lid line at y = 13 closes it; the sides narrow
    // from 22 wide there to 18 at the bottom.
    bin.moveTo(13, 13);
    bin.lineTo(15, 41);
    bin.lineTo(33, 41);
    bin.lineTo(35, 13);
    p.drawPath(bin);
    p.drawLine(QPointF(21, 20), QPointF(21, 34));
    p.drawLine(QPointF(27, 20), QPointF(27, 34));
    return QIcon(pixmap);
}

QIcon CommentItemWidget::reportIcon(QColor colour) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(12, 6), QPointF(12, 42));  // pole
    QPainterPath flag;
    // The outline starts and ends on the pole, at x = 12, so the pole itself forms the flag's
    // fourth side.
    flag.moveTo(12, 8);
    flag.quadTo(20, 4, 26, 9);
    flag.quadTo(32, 14, 38, 10);
    flag.lineTo(38, 26);
    flag.quadTo(32, 30, 26, 25);
    flag.quadTo(20, 20, 12, 24);
    p.drawPath(flag);
    return QIcon(pixmap);
}
