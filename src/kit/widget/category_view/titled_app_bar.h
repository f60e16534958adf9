#pragma once

#include <QWidget>

class QToolButton;

// Title bar of the category screens: primary dark, white title, and a back
// arrow at the leading edge that asks the page to go back (the page may
// refuse, for example while it downloads).
class TitledAppBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 56;
    explicit TitledAppBar(const QString& title, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    QString title() const { return title_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
    QToolButton* back_;
};
