#pragma once

#include <QCoroTask>
#include <QString>

#include "model/comment.h"
#include "model/dictionary.h"
#include "widget/gradient_page.h"

class CommentInputRow;
class EditDictionaryCubit;
class EditTopBar;
class ShareSheet;
class TipsUtils;
class WordDetailBody;

// Shows one word, lets the user edit, delete and share it, and read and write
// its comments. Closes with an EditDictionaryResult (edited or removed) or
// with nothing.
class EditDictionaryPage : public GradientPage {
    Q_OBJECT
  public:
    explicit EditDictionaryPage(Dictionary word, QWidget* parent = nullptr);

    // Every way back (the arrow, Escape, Alt+Left, the mouse's back button): the edit-mode
    // rules.
    void onBackRequested() override;
    void onWindowCloseRequested(const std::function<void(bool close)>& decide) override;

    EditDictionaryCubit* cubit() const { return cubit_; }
    EditTopBar* topBar() const { return topBar_; }
    WordDetailBody* body() const { return body_; }
    CommentInputRow* commentRow() const { return commentRow_; }

  private:
    QCoro::Task<void> open(Dictionary word);
    void startTourIfUnseen();
    void onStateChanged();
    void rebuild();
    void applyEditMood();
    void listen();

    void onShareTap();
    // The star or Ctrl+D: marks the word or takes its mark away.
    void onStarTap();
    void onSendComment(const QString& text);
    // The service took the comment sent from the field.
    void onCommentSent();
    void askToSave();
    void askToRemove();
    void askToDeleteComment(const Comment& comment);
    void askToReportComment(const Comment& comment);

    EditDictionaryCubit* cubit_;
    TipsUtils& tips_;
    ShareSheet& shareSheet_;
    EditTopBar* topBar_;
    WordDetailBody* body_;
    CommentInputRow* commentRow_;
    bool shownEditMood_ = false;
    // The field's text when its send started; empty when none runs.
    QString sentComment_;
};
