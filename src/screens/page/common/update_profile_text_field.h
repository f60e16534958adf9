#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTextEdit;

// A labelled field of the profile form: the label, a rounded box with a thin
// gradient border holding the centred text, and the check's message under it.
// A field of more than one line wraps its text and grows, box and all, up to
// that many lines; past them its text scrolls.
class UpdateProfileTextField : public QWidget {
    Q_OBJECT
  public:
    using Validator = std::function<std::optional<QString>(const QString&)>;
    enum class Action { next, done };

    // initialText: the field's first text; absent, or containing "null", leaves it empty.
    UpdateProfileTextField(const QString& label, const std::optional<QString>& initialText,
                           Validator validator, Action action, int lines,
                           QWidget* parent = nullptr);

    // The editor, which takes the keyboard focus.
    QWidget* editor() const;
    // The editor of a one-line field; null for a field of more lines.
    QLineEdit* lineEdit() const { return lineEdit_; }
    QString text() const;
    void setText(const QString& text);
    // Runs the check on the text as typed and shows or hides its message. While the
    // message shows, every change of the text runs the check again.
    bool validate();
    QString errorText() const;
    bool isErrorShown() const;

  Q_SIGNALS:
    // The keyboard action of a "next" field.
    void nextRequested();
    // Enter in a "done" field, the form's last: on the desktop it submits the
    // form, as the form's button does.
    void doneRequested();

  private:
    void keyboardAction(Action action);
    void fitToText();

    QLabel* label_;
    QWidget* box_;
    QLineEdit* lineEdit_ = nullptr;
    QTextEdit* textEdit_ = nullptr;
    int lines_;
    QLabel* error_;
    Validator validator_;
};
