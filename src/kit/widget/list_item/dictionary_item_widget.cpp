/*
 * Draws one word as a card inside a list row: a numbered box at the right, the name and
 * description beside it, and an optional tag on the name's line. itemHeight fixes the row's
 * height, geometry cuts the row into rectangles, and paint fills them. The three must be given the
 * same screen size and font size, or the text may not fit the rectangles. No state changes after
 * construction, so an instance can be built for a single paint call.
 */
#include "widget/list_item/dictionary_item_widget.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

#include "shell/theme.h"
#include "utils/digits.h"
#include "utils/small_device.h"

namespace {

constexpr int kVerticalGap = 6;  // between two cards
constexpr int kPadding = 12;     // inside a card
constexpr int kNameGap = 4;      // between the name and the description
constexpr qreal kRadius = 16;
// A share of the whole card's width, not of the width left inside the padding.
constexpr qreal kPositionBoxShare = 0.22;

}  // namespace

// A screen exactly kWideScreen wide still counts as narrow and gets nine tenths of its width, for
// example 360 of 400.
int DictionaryItemWidget::cardWidth(QSize screen) {
    return screen.width() > kWideScreen ? kWideCardWidth : static_cast<int>(screen.width() * 0.9);
}

// Unless the width counts as a small device, a screen 800 high gives rows of 160 and one 700 high
// gives 105: the share changes just above 700.
int DictionaryItemWidget::itemHeight(QSize screen) {
    const bool tall = screen.height() > 700 || Utils::isSmallDevice(screen.width());
    return static_cast<int>(screen.height() * (tall ? 0.2 : 0.15));
}

int DictionaryItemWidget::itemHeight(QSize screen, int fontSize) {
    const int name = QFontMetrics(Theme::font(Theme::kIranSans, fontSize, QFont::Bold)).height();
    const int line = QFontMetrics(Theme::font(Theme::kIranSans, fontSize)).height();
    // The name and at least one whole line of description (a second when H has room).
    const int needed = kVerticalGap + 2 * kPadding + name + kNameGap + line;
    return std::max(itemHeight(screen), needed);
}

// The position counts from 0 and is shown from 1. It is widened before the addition, so the
// largest int does not overflow.
DictionaryItemWidget::DictionaryItemWidget(int position, QString name, QString description,
                                           int fontSize, QString note)
    : positionText_(Utils::toPersianDigits(static_cast<qint64>(position) + 1)),
      name_(std::move(name)),
      description_(std::move(description)),
      fontSize_(fontSize),
      note_(std::move(note)) {}

QFont DictionaryItemWidget::nameFont() const {
    return Theme::font(Theme::kIranSans, fontSize_, QFont::Bold);
}

QFont DictionaryItemWidget::descriptionFont() const {
    return Theme::font(Theme::kIranSans, fontSize_);
}

// For a row 500 by 160 and a card 450 wide, the card starts at x = 25, y = 3 and is 154 high. The
// box takes 99 of the 426 inside the padding, and the text gets 426 - 99 - 12 = 315. The
// delegate's focus ring and section titles are placed from this result too, so a change here moves
// them as well.
DictionaryItemWidget::Geometry DictionaryItemWidget::geometry(const QRect& item, QSize screen,
                                                              int fontSize) {
    Geometry g;
    // A list narrower than the card's usual width shrinks the card, so it does not stick out of
    // the row.
    const int width = std::min(cardWidth(screen), item.width());
    g.card = QRect(item.left() + (item.width() - width) / 2, item.top() + kVerticalGap / 2, width,
                   item.height() - kVerticalGap);
    const int boxWidth = static_cast<int>(width * kPositionBoxShare);
    const QRect inner = g.card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // Right to left: the position box stands at the right edge.
    g.positionBox = QRect(inner.right() - boxWidth + 1, inner.top(), boxWidth, inner.height());
    const QRect text(inner.left(), inner.top(), inner.width() - boxWidth - kPadding,
                     inner.height());
    const int nameHeight =
        QFontMetrics(Theme::font(Theme::kIranSans, fontSize, QFont::Bold)).height();
    g.name = QRect(text.left(), text.top(), text.width(), nameHeight);
    // In a row too short for both, the description's height stops at 0 and does not go negative.
    g.description = QRect(text.left(), text.top() + nameHeight + kNameGap, text.width(),
                          std::max(0, text.height() - nameHeight - kNameGap));
    return g;
}

// Returns at most maxLines lines. Each is a plain string that the caller draws on its own, so the
// spaces at a break are trimmed off.
QStringList DictionaryItemWidget::linesOf(const QString& text, const QFont& font, int width,
                                          int maxLines) {
    QStringList lines;
    if (width <= 0 || text.isEmpty()) {
        return lines;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Sets the base direction, so that text mixing scripts is ordered from the right even when it
    // starts with a Latin word.
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        const int start = line.textStart();
        // On the last permitted line, if text remains beyond it, everything from that line's start
        // is elided as one line; simplified turns inner line breaks into spaces.
        if (lines.size() == maxLines - 1 && start + line.textLength() < text.size()) {
            lines << QFontMetrics(font).elidedText(text.mid(start).simplified(), Qt::ElideRight,
                                                   width);
            break;
        }
        lines << text.mid(start, line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The painter is shared with the rest of the view, so its state is saved first and restored at the
// end.
void DictionaryItemWidget::paint(QPainter& painter, const QRect& item, QSize screen) const {
    const Geometry g = geometry(item, screen, fontSize_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath card;
    card.addRoundedRect(g.card, kRadius, kRadius);
    // The shadow goes down before the white card, which covers all but its lower edge. Shifted by
    // 2, it stays within the 3 pixels free below the card.
    painter.fillPath(card.translated(0, 2), QColor(0, 0, 0, 24));
    painter.fillPath(card, Qt::white);

    QPainterPath box;
    box.addRoundedRect(g.positionBox, kRadius - 4, kRadius - 4);
    QLinearGradient gradient(g.positionBox.topLeft(), g.positionBox.topRight());
    gradient.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    gradient.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    painter.fillPath(box, gradient);
    painter.setPen(Qt::white);
    QFont positionFont = Theme::font(Theme::kIranSans, kPositionFontSize, QFont::Bold);
    painter.setFont(positionFont);
    painter.drawText(g.positionBox, Qt::AlignCenter,
                     QFontMetrics(positionFont)
                         .elidedText(positionText_, Qt::ElideRight, g.positionBox.width() - 4));

    QRect nameRect = g.name;
    // The tag is handled before the name because it takes its room out of nameRect.
    if (!note_.isEmpty()) {
        // The tag at the far (left) end of the name's line; the name keeps the rest.
        const QFont noteF = Theme::font(Theme::kIranSans, std::max(9, fontSize_ - 4), QFont::Bold);
        const QFontMetrics metrics(noteF);
        // At most half the line goes to the tag, so a long note cannot push the name out. With 315
        // available, a note 40 wide gets a tag of 54, and a very long one is cut at 157.
        const int tagWidth = std::min(metrics.horizontalAdvance(note_) + 14, g.name.width() / 2);
        const int tagHeight = std::min(metrics.height() + 4, g.name.height());
        const QRect tag(g.name.left(), g.name.center().y() - tagHeight / 2, tagWidth, tagHeight);
        QPainterPath pill;
        pill.addRoundedRect(tag, tagHeight / 2.0, tagHeight / 2.0);
        painter.fillPath(pill, QColor(0xC6, 0x28, 0x28));
        painter.setPen(Qt::white);
        painter.setFont(noteF);
        painter.drawText(tag, Qt::AlignCenter, metrics.elidedText(note_, Qt::ElideRight, tagWidth));
        // Moving the left edge narrows the rectangle while its right edge stays, so the name
        // remains aligned with the description below it.
        nameRect.setLeft(tag.right() + 8);
    }
    const QColor ink = QColor::fromRgba(Theme::kText);
    painter.setPen(ink);
    const QFont nameF = nameFont();
    painter.setFont(nameF);
    const Qt::Alignment right = Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
    painter.drawText(nameRect, right,
                     QFontMetrics(nameF).elidedText(name_, Qt::ElideRight, nameRect.width()));

    const QFont descriptionF = descriptionFont();
    painter.setFont(descriptionF);
    const int lineHeight = QFontMetrics(descriptionF).height();
    // A large font in a short item: as many lines as fit (at least one; the
    // last may take the card's padding), the last of them cut with the ellipsis.
    const int fitting =
        std::clamp((g.description.height() + kPadding) / lineHeight, 1, kDescriptionLines);
    int y = g.description.top();
    for (const QString& line :
         linesOf(description_, descriptionF, g.description.width(), fitting)) {
        painter.drawText(QRect(g.description.left(), y, g.description.width(), lineHeight), right,
                         line);
        // Steps by the same line height that fitting was worked out with; another step would break
        // that count.
        y += lineHeight;
    }
    painter.restore();
}
