#pragma once

#include <QWidget>
#include <functional>

#include "model/article.h"

class NetworkImageCache;
class CustomTextButton;
class NetworkImageView;

// One line of text that never wraps or cuts: when it is wider than the label
// it is drawn smaller, uniformly, until it fits.
class FitWidthLabel : public QWidget {
    Q_OBJECT
  public:
    FitWidthLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setColor(QColor color);
    // The factor the text is drawn at in the current width (1 when it fits).
    qreal scale() const;
    // The width of the text at its full size.
    qreal naturalWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QColor color_;
};

// One scientific article as a card: its picture (100 × 100, rounded) and,
// beside it, the title on one line scaled down to fit and the text button
// "لینک دانلود", which runs the download action.
class ArticleItemWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPictureSize = 100;
    // Room the picture, the card's margins and the list's take beside the title.
    static constexpr int kBesideTitle = 190;

    ArticleItemWidget(const Article& article, NetworkImageCache& images,
                      std::function<void()> onDownload, QWidget* parent = nullptr);

    FitWidthLabel* title() const { return title_; }
    CustomTextButton* downloadButton() const { return download_; }
    NetworkImageView* picture() const { return picture_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    FitWidthLabel* title_;
    CustomTextButton* download_;
    NetworkImageView* picture_;
};
