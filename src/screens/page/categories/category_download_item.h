#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "model/category.h"

class CategoryView;

// The green 100 × 35 button of a download row: a white label by the
// category's state, or a small white progress circle while it downloads.
class DownloadStateButton : public QWidget {
    Q_OBJECT
  public:
    DownloadStateButton(CategoryState state, bool busy, QWidget* parent = nullptr);

    static QString labelFor(CategoryState state);
    bool busy() const { return busy_; }
    // What the button shows: its label, or empty while busy.
    QString text() const;

  Q_SIGNALS:
    void tapped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    CategoryState state_;
    bool busy_;
    QVariantAnimation spin_;
};

// One row of the download list, right to left: the download button, a thin
// line, and the category's tile (whose own tap does nothing here).
class CategoryDownloadItem : public QWidget {
    Q_OBJECT
  public:
    CategoryDownloadItem(const Category& category, bool isDownloading, std::function<void()> onTap,
                         QWidget* parent = nullptr);

    DownloadStateButton* button() const { return button_; }
    CategoryView* tile() const { return tile_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DownloadStateButton* button_;
    CategoryView* tile_;
};
