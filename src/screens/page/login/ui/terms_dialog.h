#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The terms of service: a title, the scrollable text and one action, "تایید",
// which closes it. It lives inside the window over a dimmed backdrop.
class TermsDialog : public QWidget {
    Q_OBJECT
  public:
    explicit TermsDialog(QWidget* window);

    void open();
    void dismiss();

    QString title() const;
    QString body() const;
    QPushButton* confirmButton() const { return confirm_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* card_;
    QLabel* title_;
    QPlainTextEdit* body_;
    QPushButton* confirm_;
};
