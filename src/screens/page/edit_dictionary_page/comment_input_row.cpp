/*
 * Builds a right-to-left row from a text field and a send button, and turns a click on the button
 * and a plain Enter in the field into the same sendRequested signal, which carries the untrimmed
 * text. Sending leaves the field as it is; the receiver empties it with clearAndUnfocus. Each
 * change of the text runs fitHeight, so the field grows with its lines up to kMaxLines.
 */
#include "page/edit_dictionary_page/comment_input_row.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

#include "page/edit_dictionary_page/word_action_icons.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "widget/focus_mark.h"

CommentInputRow::CommentInputRow(QWidget* parent)
    : QWidget(parent), field_(new QPlainTextEdit(this)), send_(new QToolButton(this)) {
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 12);
    row->setSpacing(6);

    field_->setObjectName(QStringLiteral("commentField"));
    field_->setPlaceholderText(R::strings().ui.writeComment);
    field_->setFont(Theme::font(Theme::kIranSans, kTextPixelSize));
    field_->setTabChangesFocus(true);
    field_->setAccessibleName(R::strings().ui.writeComment);
    field_->installEventFilter(this);
    field_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With focus the 2px border takes its room from the padding (4 - 2 = 2 and 12 - 2 = 10), so
    // the text does not shift when focus comes or goes.
    field_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: white; border: none; border-radius: 20px;"
                       " padding: 4px 12px; color: #6B696A; }"
                       "QPlainTextEdit:focus { border: 2px solid %1; padding: 2px 10px; }")
            .arg(FocusMark::onLight().name()));
    // Without AlignAbsolute, Qt would mirror AlignRight to the left for right-to-left text.
    QTextOption option = field_->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignAbsolute | Qt::AlignRight);
    field_->document()->setDefaultTextOption(option);
    row->addWidget(field_, 1);

    send_->setObjectName(QStringLiteral("sendCommentButton"));
    send_->setIcon(WordActionIcons::send(Qt::white));
    send_->setIconSize(QSize(28, 28));
    send_->setFixedSize(44, 44);
    send_->setAutoRaise(true);
    send_->setCursor(Qt::PointingHandCursor);
    send_->setToolTip(QStringLiteral("ارسال کامنت"));
    send_->setAccessibleName(QStringLiteral("ارسال کامنت"));
    send_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    send_->setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(send_, Qt::white, FocusMark::Shape::Round);
    row->addWidget(send_, 0, Qt::AlignBottom);

    connect(field_, &QPlainTextEdit::textChanged, this, &CommentInputRow::fitHeight);
    connect(send_, &QToolButton::clicked, this, [this] { Q_EMIT sendRequested(text()); });
    // A new field has sent no textChanged yet, so the first height is set by hand.
    fitHeight();
}

bool CommentInputRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad carries KeypadModifier; it is dropped so that this key sends
        // too.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            mods == Qt::NoModifier) {
            Q_EMIT sendRequested(text());
            // Swallows the key, or the field would also insert a line break.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString CommentInputRow::text() const {
    return field_->toPlainText();
}

void CommentInputRow::clearAndUnfocus() {
    field_->clear();
    field_->clearFocus();
}

void CommentInputRow::fitHeight() {
    const QFontMetrics metrics(field_->font());
    // A plain text document's layout gives its height in lines, wrapped ones included, not in
    // pixels. Five lines are clamped to 3, and the field scrolls.
    const int lines =
        std::clamp(static_cast<int>(field_->document()->documentLayout()->documentSize().height()),
                   1, kMaxLines);
    // With Qt's default document margin of 4 this adds 2 * 4 + 12 = 20 pixels.
    const int padding = 2 * static_cast<int>(field_->document()->documentMargin()) + 12;
    field_->setFixedHeight(lines * metrics.lineSpacing() + padding);
}
