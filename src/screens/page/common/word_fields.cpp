/*
 * Builds the name and description editors of a word in shadowed cards, stacked right to left, and
 * lets the owner fill them, lock them and size the description's card. Both editors pass their key
 * presses through one event filter and their menu requests through one handler, so that copying
 * with nothing selected becomes a signal, while a selection is left to Qt. Card heights and shadow
 * room are kept apart, and the owner adds the shadow when it places the widget.
 */
#include "page/common/word_fields.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "page/common/word_font_size.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "widget/custom_container.h"
#include "widget/focus_mark.h"
#include "widget/word_copy.h"

namespace {
const QString kFieldStyle = QStringLiteral(
    "QLineEdit, QPlainTextEdit { background: transparent; border: none; color: #6B696A; }");

// Above and below the name's line inside its card.
constexpr int kNameLinePadding = 8;

// Read while the constructor runs; nothing else in this class sets the editors' fonts.
QFont textFont() {
    return Theme::font(Theme::kIranSans, WordFields::dictionaryFontSize());
}
}  // namespace

WordFields::WordFields(QWidget* parent)
    : QWidget(parent), name_(new QLineEdit), description_(new QPlainTextEdit) {
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);

    name_->setObjectName(QStringLiteral("wordName"));
    name_->setPlaceholderText(R::strings().ui.word);
    name_->setFont(textFont());
    name_->setStyleSheet(kFieldStyle);
    // In a right-to-left widget Qt mirrors AlignRight to the left; AlignAbsolute keeps the text at
    // the right edge.
    name_->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    name_->setTextMargins(12, 0, 12, 0);
    name_->setAccessibleName(R::strings().ui.word);
    auto* nameBox = new CustomContainer(name_);
    FocusMark::attach(name_, FocusMark::onLight(), FocusMark::Shape::Rounded, 12, nameBox);
    // The card grows with a large font, so that the line is never cut.
    const int nameLine = QFontMetrics(textFont()).height() + kNameLinePadding;
    nameBox->setFixedHeight(std::max(kNameHeight, nameLine + CustomContainer::kShadow * 2));
    column->addWidget(nameBox);

    description_->setObjectName(QStringLiteral("wordDescription"));
    description_->setPlaceholderText(R::strings().ui.description);
    description_->setFont(textFont());
    description_->setStyleSheet(kFieldStyle);
    description_->setFrameShape(QFrame::NoFrame);
    description_->setLayoutDirection(Qt::RightToLeft);
    // Tab leaves the description instead of typing a tab character into it.
    description_->setTabChangesFocus(true);
    description_->document()->setDocumentMargin(12);
    QTextOption option = description_->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignAbsolute | Qt::AlignRight);
    description_->document()->setDefaultTextOption(option);
    description_->setAccessibleName(R::strings().ui.description);
    // The card's rounded corners would cut the ends of the scroll bar (at the
    // left, right to left): empty room above and below it keeps it whole.
    for (const auto& [end, room] : {std::pair{Qt::AlignTop, CustomContainer::kBigRadius},
                                    std::pair{Qt::AlignBottom, CustomContainer::kSmallRadius}}) {
        auto* spacer = new QWidget;
        spacer->setFixedHeight(room);
        description_->addScrollBarWidget(spacer, end);
    }
    descriptionBox_ = new CustomContainer(description_);
    FocusMark::attach(description_, FocusMark::onLight(), FocusMark::Shape::Rounded, 12,
                      descriptionBox_);
    column->addWidget(descriptionBox_);
    // A starting height, so that the widget has a usable size hint before its owner sets another.
    setDescriptionBoxHeight(250);

    connect(name_, &QLineEdit::returnPressed, description_,
            [this] { description_->setFocus(Qt::TabFocusReason); });

    for (QWidget* field : {static_cast<QWidget*>(name_), static_cast<QWidget*>(description_)}) {
        field->installEventFilter(this);
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this,
                [this, field](const QPoint& at) { showFieldMenu(field, at); });
    }
}

// Installed on the two editors only, so a watched object other than name_ is the description. The
// filter is needed because a focused Qt text field claims the copy keys before a parent's
// QShortcut can get them.
bool WordFields::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        const bool selection =
            watched == name_ ? name_->hasSelectedText() : description_->textCursor().hasSelection();
        if (!selection) {
            Q_EMIT copyRequested();
            // Returning true ends the key press here; with a selection it goes on to the field,
            // which copies the selection.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The standard menu is built anew for each request, so its entries match the field's present
// selection and read-only state.
void WordFields::showFieldMenu(QWidget* field, const QPoint& at) {
    // The field's own entries (copy the selection, paste while editing...) after the word's.
    QMenu* own = field == name_ ? name_->createStandardContextMenu()
                                : description_->createStandardContextMenu();
    wordMenu(this, window(), name(), description(), own)->popup(field->mapToGlobal(at));
}

QString WordFields::name() const {
    return name_->text();
}

QString WordFields::description() const {
    return description_->toPlainText();
}

void WordFields::setTexts(const QString& name, const QString& description) {
    name_->setText(name);
    // setText leaves the cursor at the end, which would scroll a long name to its last letters;
    // position 0 shows its beginning.
    name_->setCursorPosition(0);
    description_->setPlainText(description);
}

void WordFields::setReadOnly(bool readOnly) {
    name_->setReadOnly(readOnly);
    // This call resets the interaction flags, and for read-only text it leaves out selection by
    // keyboard, so the flags must be set after it.
    description_->setReadOnly(readOnly);
    // Read-only text can still be selected and copied.
    description_->setTextInteractionFlags(readOnly ? Qt::TextSelectableByMouse |
                                                         Qt::TextSelectableByKeyboard
                                                   : Qt::TextEditorInteraction);
}

// Takes the height of the white card alone: with a shadow of 6 above and 6 below, 200 would make
// the container 212 high.
void WordFields::setDescriptionBoxHeight(int height) {
    const QMargins shadow = CustomContainer::shadowMargins();
    descriptionBox_->setFixedHeight(height + shadow.top() + shadow.bottom());
}

QMargins WordFields::shadowMargins() {
    return CustomContainer::shadowMargins();
}

int WordFields::dictionaryFontSize() {
    return wordFontSizeInUse();
}
