#pragma once

#include <QStyledItemDelegate>

// Paints each row of a DictionaryItemModel with the DictionaryItemWidget look,
// at the item height of the window it is shown in (taller for a large font).
class DictionaryItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit DictionaryItemDelegate(QObject* parent = nullptr);

    // The font size of names and descriptions (the settings' font size).
    void setFontSize(int size) { fontSize_ = size; }
    int fontSize() const { return fontSize_; }
    // The window's size, which fixes the card width and item height.
    void setScreenSize(QSize screen) { screen_ = screen; }
    QSize screenSize() const { return screen_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    void paintTitle(QPainter* painter, const QStyleOptionViewItem& option,
                    const QString& title) const;

    int fontSize_ = 17;
    QSize screen_{500, 800};
};
