#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

// A labelled field of the profile form: the label, a rounded box with a thin
// gradient border holding the centred text, and the check's message under it.
class UpdateProfileTextField : public QWidget {
    Q_OBJECT
  public:
    using Validator = std::function<std::optional<QString>(const QString&)>;
    enum class Action { next, done };

    // initialText: the field's first text; absent, or containing "null", leaves it empty.
    UpdateProfileTextField(const QString& label, const std::optional<QString>& initialText,
                           Validator validator, Action action, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QString text() const { return field_->text(); }
    void setText(const QString& text) { field_->setText(text); }
    // Runs the check on the text as typed and shows or hides its message.
    bool validate();
    QString errorText() const;
    bool isErrorShown() const;

  Q_SIGNALS:
    // The keyboard action of a "next" field.
    void nextRequested();

  private:
    QLabel* label_;
    QWidget* box_;
    QLineEdit* field_;
    QLabel* error_;
    Validator validator_;
};
