#pragma once

#include <QPixmap>
#include <QWidget>

class NetworkImageCache;

// The profile picture: a circle with a gradient ring and a small camera badge
// at its lower edge. It shows the chosen file, else the picture at the stored
// address, else the default picture.
class ProfilePictureView : public QWidget {
    Q_OBJECT
  public:
    enum class Source { defaultPicture, storedPhoto, chosenFile };
    static constexpr int kSide = 140;

    explicit ProfilePictureView(NetworkImageCache& images, QWidget* parent = nullptr);

    // Picks what to show, in the order of preference above.
    void display(const std::optional<QString>& chosenFile,
                 const std::optional<QString>& photoAddress);
    Source source() const { return source_; }

  Q_SIGNALS:
    void tapped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void paintDefault(QPainter& p, const QRectF& circle) const;

    NetworkImageCache& images_;
    Source source_ = Source::defaultPicture;
    QString shown_;
    QPixmap picture_;
};
