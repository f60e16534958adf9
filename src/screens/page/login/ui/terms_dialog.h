#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The terms of service: a title, the scrollable text and one action, "تایید",
// which closes it, as Escape does. It lives inside the window over a dimmed
// backdrop; once closed, the keyboard goes back to `opener` (the link).
class TermsDialog : public QWidget {
    Q_OBJECT
  public:
    explicit TermsDialog(QWidget* window, QWidget* opener = nullptr);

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
    QPointer<QWidget> opener_;
};
