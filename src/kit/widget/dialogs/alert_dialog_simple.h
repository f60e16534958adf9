#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;

// The one confirmation dialog: a title and the buttons "خیر" (only when asked
// for), "لغو" and "تایید", in that order, right to left. It lives inside the
// window over a dimmed backdrop and closes nothing by itself: each action
// decides whether to close it.
//
// While it shows it keeps the keyboard: Tab and Shift+Tab go round its
// buttons, Enter or Space presses the focused one, and Escape (so also
// Alt+Left and the mouse's back button) presses "لغو". No key reaches the
// page behind it.
class AlertDialogSimple : public QWidget {
    Q_OBJECT
  public:
    using Action = std::function<void(AlertDialogSimple&)>;

    AlertDialogSimple(QWidget* window, Action onCancel, Action onConfirm, const QString& title,
                      Action onNegative, bool showNegativeButton);

    // Shows the dialog over the whole window.
    void open();
    // Closes and deletes the dialog.
    void dismiss();

    QString title() const { return title_; }
    // The buttons, right to left.
    QList<QPushButton*> buttons() const;

    // The dialog showing in the window now, or null.
    static AlertDialogSimple* showing(QWidget* window);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* addButton(const QString& text, QColor colour, Action action);
    void keepFocus(QWidget* now);

    QString title_;
    QWidget* card_;
    QList<QPushButton*> buttons_;
    QPushButton* cancel_ = nullptr;
    QPointer<QWidget> focusBefore_;
    bool closing_ = false;
};

// Builds the dialog; the caller shows it with open().
AlertDialogSimple* alertDialogSimple(QWidget* context, AlertDialogSimple::Action onCancel,
                                     AlertDialogSimple::Action onConfirm, const QString& title,
                                     AlertDialogSimple::Action onNegativeDialog = {},
                                     bool showNegativeButton = true);

// Asks `question` with a confirm and a cancel button, and shows it. Both close the question;
// confirm then runs `go`, unless `context` is gone by then.
void askThen(QWidget* context, const QString& question, std::function<void()> go);
