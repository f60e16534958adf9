#pragma once

#include <QWidget>

class QPlainTextEdit;
class QToolButton;

// The row for writing a comment: a white rounded field of one to three lines
// (hint "نوشتن کامنت") and a send button. Enter in the field sends, as the
// button does; Shift+Enter starts a new line.
class CommentInputRow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxLines = 3;
    static constexpr int kTextPixelSize = 14;

    explicit CommentInputRow(QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return field_; }
    QToolButton* sendButton() const { return send_; }
    QString text() const;
    // Empties the field and takes the keyboard focus away from it.
    void clearAndUnfocus();

  Q_SIGNALS:
    void sendRequested(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fitHeight();

    QPlainTextEdit* field_;
    QToolButton* send_;
};
