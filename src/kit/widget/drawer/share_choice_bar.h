#pragma once

#include <QWidget>

class QPushButton;
class QTimer;

// The bar that asks which version of the program to share: a translucent dark
// strip at the bottom of its parent with two full-width text buttons. It goes
// after 15 seconds, or once a button was chosen.
class ShareChoiceBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLifetimeMs = 15000;
    static inline const QString kAndroidLabel = QStringLiteral("نسخه اندروید");
    static inline const QString kWindowsLabel = QStringLiteral("نسخه ویندوز");

    // The texts handed to the share sheet: the heading, " : ", a line break and the
    // download address, or the heading alone when no address is set.
    static QString androidText();
    static QString windowsText();

    // Shows itself over the bottom of parent; deletes itself when done.
    explicit ShareChoiceBar(QWidget* parent);

    QPushButton* androidButton() const { return android_; }
    QPushButton* windowsButton() const { return windows_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static QString shareText(const QString& heading, const QString& address);
    void share(const QString& text);
    void place();

    QPushButton* android_;
    QPushButton* windows_;
};
