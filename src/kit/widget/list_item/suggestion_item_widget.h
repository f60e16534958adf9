#pragma once

#include <QWidget>
#include <functional>

#include "model/dictionary_suggestion.h"

class CustomButton;
class QLabel;
class QVBoxLayout;

// One suggestion as a rounded card: the word on top; below it the action
// (with "ارسال" and "حذف" for a local suggestion, or a progress mark while it
// is busy) beside the status and the buttons that open the word.
class SuggestionItemWidget : public QWidget {
    Q_OBJECT
  public:
    using Handler = std::function<void(const DictionarySuggestion&)>;
    struct Handlers {
        Handler onViewProposed;
        Handler onViewOriginal;
        Handler onSend;
        Handler onDelete;
    };

    static constexpr int kSmallButtonWidth = 120;
    static constexpr int kWideButtonWidth = 160;
    static constexpr int kButtonHeight = 25;

    SuggestionItemWidget(DictionarySuggestion suggestion, Handlers handlers,
                         QWidget* parent = nullptr);

    const DictionarySuggestion& suggestion() const { return suggestion_; }

    // The status as read: a waiting one is "ارسال نشده" while local and
    // "در دست بررسی" once sent; any other as stored.
    static QString statusText(const DictionarySuggestion& suggestion);
    // The label of the button that opens the proposed word.
    static QString viewButtonText(const DictionarySuggestion& suggestion);
    // An edit that carries the word as it was.
    static bool offersOriginal(const DictionarySuggestion& suggestion);

    // The parts a guided tour points at, and the buttons (null when not offered).
    QLabel* actionLine() const { return actionLine_; }
    QLabel* statusLine() const { return statusLine_; }
    CustomButton* sendButton() const { return send_; }
    CustomButton* deleteButton() const { return delete_; }
    CustomButton* viewButton() const { return view_; }
    CustomButton* originalButton() const { return original_; }
    QWidget* busyMark() const { return busy_; }
    QString nameText() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    CustomButton* button(const QString& text, int width, const Handler& handler);
    void applySizes();
    void elideName();

    DictionarySuggestion suggestion_;
    Handlers handlers_;
    QLabel* name_;
    QLabel* actionLine_;
    QLabel* statusLine_;
    CustomButton* send_ = nullptr;
    CustomButton* delete_ = nullptr;
    CustomButton* view_ = nullptr;
    CustomButton* original_ = nullptr;
    QWidget* busy_ = nullptr;
    QList<QLabel*> buttonLabels_;
};
