#pragma once

#include <QWidget>

class QToolButton;

// The profile page's title bar: dark primary, a back arrow at the leading edge
// and the title in white.
class ProfileAppBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 56;
    explicit ProfileAppBar(const QString& title, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }

  Q_SIGNALS:
    void backRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QToolButton* back_;
};
