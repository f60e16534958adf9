#include "page/common/update_profile_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

#include "shell/theme.h"
#include "utils/small_device.h"
#include "widget/focus_mark.h"

namespace {

constexpr int kBoxHeight = 45;
// Above and below the text in the box: a one-line editor centres its text
// itself; wrapped text gets the room here.
constexpr int kLinePaddingY = 2;
constexpr int kWrappedPaddingY = 6;

// The rounded box with the thin gradient border.
class GradientBorderBox : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 1.5 wide and drawn centred on the path, so it reaches 0.75 outwards; the
        // inset of 1 keeps it from being clipped at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
        g.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
        QPainterPath shape;
        shape.addRoundedRect(r, 12, 12);
        p.fillPath(shape, Qt::white);
        p.setPen(QPen(QBrush(g), 1.5));
        p.drawPath(shape);
    }
};

// Text that wraps within the box. Enter is the field's keyboard action, never a
// line break: a name is one line of text however many it takes on screen, so
// line breaks in pasted text become spaces.
class WrappingEdit : public QTextEdit {
  public:
    WrappingEdit(std::function<void()> onEnter, QWidget* parent)
        : QTextEdit(parent), onEnter_(std::move(onEnter)) {
        setAcceptRichText(false);
        // Tab moves on to the next field instead of typing a tab character.
        setTabChangesFocus(true);
        setFrameShape(QFrame::NoFrame);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without scroll bars, text beyond the visible lines is still reached, as the view follows
        // the cursor.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The box gives the room around the text: scrolled to its end, the
        // field shows whole lines only.
        document()->setDocumentMargin(0);
        QTextOption centred = document()->defaultTextOption();
        centred.setAlignment(Qt::AlignHCenter);
        document()->setDefaultTextOption(centred);
        // Lets the white of the rounded box show through instead of a filled rectangle.
        viewport()->setAutoFillBackground(false);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Covers the main key and the keypad's. Modifiers are not looked at, so Shift+Enter adds
        // no line break either.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            // Called without a check, so the constructor must be given a callable function: an
            // empty one would throw.
            onEnter_();
            return;
        }
        QTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        // Matches a whole run of breaks, including the Unicode line and paragraph separators, so
        // "one\r\ntwo" gets a single space and not two.
        static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
        if (source->hasText()) {
            insertPlainText(source->text().replace(lineBreaks, QStringLiteral(" ")));
        }
    }

  private:
    std::function<void()> onEnter_;
};

// The height of the document's first `lines` lines at its present width, with the
// document's margins; a line's height when nothing is laid out yet.
qreal heightOfLines(const QTextDocument* document, int lines, const QFont& font) {
    // Adds up lines as laid out on screen, not paragraphs, and stops at the limit. With a limit of
    // 3, a paragraph wrapped into 5 lines counts 3, and one that takes 2 counts 2, so the height
    // grows with the text up to the limit.
    qreal height = 0;
    int counted = 0;
    for (QTextBlock block = document->begin(); block.isValid() && counted < lines;
         block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount() && counted < lines; ++i, ++counted) {
            height += layout->lineAt(i).height();
        }
    }
    // Keeps a field without a layout from shrinking to nothing.
    if (counted == 0) {
        height = QFontMetricsF(font).height();
    }
    return height + 2 * document->documentMargin();
}

}  // namespace

UpdateProfileTextField::UpdateProfileTextField(const QString& label,
                                               const std::optional<QString>& initialText,
                                               Validator validator, Action action, int lines,
                                               QWidget* parent)
    : QWidget(parent), lines_(std::max(1, lines)), validator_(std::move(validator)) {
    const bool small = Utils::isSmallDevice(parent ? parent->window()->width() : 500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    label_ = new QLabel(label, this);
    label_->setFont(Theme::font(Theme::kIranSans, small ? 16 : 22, QFont::Bold));
    label_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label_->setStyleSheet(
        QStringLiteral("color: #%1;").arg(QColor::fromRgba(Theme::kPrimaryDark).name().mid(1)));
    column->addWidget(label_);

    box_ = new GradientBorderBox(this);
    box_->setFixedHeight(kBoxHeight);
    auto* inBox = new QVBoxLayout(box_);
    inBox->setContentsMargins(12, kLinePaddingY, 12, kLinePaddingY);
    const QFont textFont = Theme::font(Theme::kIranSans, small ? 16 : 18);
    const QString textColour = QStringLiteral("background: transparent; color: #333333;");
    if (lines_ == 1) {
        lineEdit_ = new QLineEdit(box_);
        lineEdit_->setFrame(false);
        lineEdit_->setAlignment(Qt::AlignCenter);
        lineEdit_->setFont(textFont);
        lineEdit_->setAccessibleName(label);
        lineEdit_->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(textColour));
        connect(lineEdit_, &QLineEdit::returnPressed, this,
                [this, action]() { keyboardAction(action); });
        inBox->addWidget(lineEdit_);
    } else {
        inBox->setContentsMargins(12, kWrappedPaddingY, 12, kWrappedPaddingY);
        textEdit_ = new WrappingEdit([this, action]() { keyboardAction(action); }, box_);
        textEdit_->setFont(textFont);
        textEdit_->setAccessibleName(label);
        textEdit_->setStyleSheet(QStringLiteral("QTextEdit { %1 }").arg(textColour));
        // A change of text or of width may change the lines the text takes.
        connect(textEdit_->document()->documentLayout(),
                &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &UpdateProfileTextField::fitToText);
        inBox->addWidget(textEdit_, 0, Qt::AlignVCenter);
    }
    if (initialText && !initialText->contains(QStringLiteral("null"))) {
        setText(*initialText);
    }
    fitToText();
    // The keyboard's place shows on the whole box, as on the word fields.
    FocusMark::attach(editor(), FocusMark::onLight(), FocusMark::Shape::Rounded, 12, box_);
    column->addWidget(box_);

    error_ = new QLabel(this);
    error_->setFont(Theme::font(Theme::kIranSans, 13));
    error_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    error_->setStyleSheet(QStringLiteral("color: #E0403A;"));
    error_->hide();
    column->addWidget(error_);

    // Once a check has failed, the message follows the text as it is corrected: a
    // valid text takes it away at once, not only at the next save.
    auto recheck = [this]() {
        if (!error_->isHidden()) {
            validate();
        }
    };
    if (lineEdit_) {
        connect(lineEdit_, &QLineEdit::textChanged, this, recheck);
    } else {
        connect(textEdit_, &QTextEdit::textChanged, this, recheck);
    }
}

QWidget* UpdateProfileTextField::editor() const {
    return lineEdit_ ? static_cast<QWidget*>(lineEdit_) : textEdit_;
}

QString UpdateProfileTextField::text() const {
    return lineEdit_ ? lineEdit_->text() : textEdit_->toPlainText();
}

void UpdateProfileTextField::setText(const QString& text) {
    if (lineEdit_) {
        lineEdit_->setText(text);
    } else {
        textEdit_->setPlainText(text);
        textEdit_->moveCursor(QTextCursor::End);  // typing goes on after it, as in one line
    }
}

void UpdateProfileTextField::keyboardAction(Action action) {
    if (action == Action::next) {
        Q_EMIT nextRequested();
    } else {
        Q_EMIT doneRequested();
    }
}

void UpdateProfileTextField::fitToText() {
    // The one-line box keeps its fixed height.
    if (!textEdit_) {
        return;
    }
    // Rounded up so that a fraction of a pixel does not cut the last line.
    const int height = qCeil(heightOfLines(textEdit_->document(), lines_, textEdit_->font()));
    // Only heights are set here. Wrapping depends on the width, so the lines just measured stay as
    // they are.
    textEdit_->setFixedHeight(height);
    // Two lines of 27 make 54, and with the padding a box of 66. A single line of 27 would make
    // 39, so the box stays at 45.
    box_->setFixedHeight(std::max(kBoxHeight, height + 2 * kWrappedPaddingY));
}

bool UpdateProfileTextField::validate() {
    // A field without a validator is valid. The validator returns nullopt for good text; a message
    // counts as an error even when it is an empty string.
    const std::optional<QString> message = validator_ ? validator_(text()) : std::nullopt;
    // Valid text clears the old message too, so errorText() does not return a stale one.
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    return !message.has_value();
}

QString UpdateProfileTextField::errorText() const {
    return error_->text();
}

bool UpdateProfileTextField::isErrorShown() const {
    // Asks whether the label would show if the field did, so the answer is right even before the
    // window is on screen, when isVisible() would be false.
    return error_->isVisibleTo(const_cast<UpdateProfileTextField*>(this));
}
