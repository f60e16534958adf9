/*
 * Draws text wrapped to the widget's width over a limited number of lines. Measuring and painting
 * both go through layOut, so the height reported to a layout matches the lines drawn at that
 * width. Nothing is cached: the text is laid out anew for each height query and each paint, so a
 * change of text or font needs no more than a new geometry request and a repaint.
 */
#include "widget/elided_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include "shell/theme.h"

namespace {

struct Laid {
    QStringList lines;
};

// Breaks text into at most maxLines lines of the given width; the last one
// takes the rest of the text, cut with an ellipsis when it does not fit.
Laid layOut(const QString& text, const QFont& font, int width, int maxLines) {
    Laid laid;
    if (width <= 0 || text.isEmpty()) {
        return laid;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (laid.lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        const bool last = laid.lines.size() == maxLines - 1;
        const int start = line.textStart();
        // With maxLines 2 and text that needs three lines, the second pass stops here: the text
        // from that line's start to the end is joined into one line and elided. Text that ends
        // exactly with the last line is left uncut.
        if (last && start + line.textLength() < text.size()) {
            const QString rest = text.mid(start).simplified();
            laid.lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        laid.lines << text.mid(start, line.textLength()).trimmed();
    }
    layout.endLayout();
    return laid;
}

}  // namespace

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), maxLines_(maxLines), color_(QColor::fromRgba(Theme::kText)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

void ElidedLabel::setColor(QColor color) {
    color_ = color;
    update();
}

QSize ElidedLabel::sizeHint() const {
    return QSize(200, heightForWidth(200));
}

int ElidedLabel::heightForWidth(int width) const {
    // Empty text or a width of zero gives no lines, yet one line's height is still reserved.
    const int lines = std::max<int>(1, layOut(text_, font(), width, maxLines_).lines.size());
    return lines * fontMetrics().lineSpacing();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    const Laid laid = layOut(text_, font(), width(), maxLines_);
    QPainter painter(this);
    painter.setPen(color_);
    const int step = fontMetrics().lineSpacing();
    for (int i = 0; i < laid.lines.size(); ++i) {
        // AlignAbsolute keeps Qt from mirroring the alignment in a right-to-left layout, where
        // AlignRight alone would mean the left edge.
        painter.drawText(QRect(0, i * step, width(), step), Qt::AlignAbsolute | Qt::AlignRight,
                         laid.lines[i]);
    }
}

// Another font changes both the line height and the line breaks, so the parent layout must ask for
// the height again.
void ElidedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    QWidget::changeEvent(event);
}
