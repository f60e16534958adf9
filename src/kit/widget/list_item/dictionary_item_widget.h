#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The look of one word in a word list, painted by the list's delegate (a list
// of many thousand words has no widget per word): a white card of width W and
// the list's item height, holding at its start (the right) a rounded box with
// the position + 1 in Persian digits, and beside it the name on one line and
// the description on at most two lines, both cut with an ellipsis. A note (such
// as "حذف شده") stands as a small red tag at the far end of the name's line.
class DictionaryItemWidget {
  public:
    static constexpr int kPositionFontSize = 25;
    static constexpr int kDescriptionLines = 2;
    static constexpr int kWideCardWidth = 560;
    static constexpr int kWideScreen = 700;

    // W: 560 on a screen wider than 700, otherwise 90 % of its width.
    static int cardWidth(QSize screen);
    // H: 20 % of the screen's height when it is taller than 700 or the
    // window is narrow, otherwise 15 %.
    static int itemHeight(QSize screen);
    // The row's height with names and descriptions of `fontSize`: H, or taller
    // when the name and one whole line of description would not fit in it.
    static int itemHeight(QSize screen, int fontSize);

    DictionaryItemWidget(int position, QString name, QString description, int fontSize,
                         QString note = QString());

    // Paints the item in `item` (one row of the list: full width, height H),
    // the card centred across it; `screen` is the window's size.
    void paint(QPainter& painter, const QRect& item, QSize screen) const;

    // The places of the parts for a row, in the list's coordinates.
    struct Geometry {
        QRect card;
        QRect positionBox;
        QRect name;
        QRect description;
    };
    static Geometry geometry(const QRect& item, QSize screen, int fontSize);

    const QString& positionText() const { return positionText_; }
    QFont nameFont() const;
    QFont descriptionFont() const;

    // `text` broken into at most `maxLines` lines of `width`, the last cut with
    // an ellipsis when the rest does not fit.
    static QStringList linesOf(const QString& text, const QFont& font, int width, int maxLines);

  private:
    QString positionText_;
    QString name_;
    QString description_;
    int fontSize_;
    QString note_;
};
