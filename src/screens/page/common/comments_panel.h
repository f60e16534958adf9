#pragma once

#include <QList>
#include <QWidget>

#include "model/comment.h"
#include "widget/list_item/comment_item_widget.h"

class QScrollArea;
class QVBoxLayout;
class LoadingView;

// The comments of a word below its fields: empty before a load, a progress
// indicator while loading, then the comments on white, one row each with a
// thin line between rows. The owner hides it when a load gave no comments.
class CommentsPanel : public QWidget {
    Q_OBJECT
  public:
    enum class Mode { idle, loading, loaded };

    explicit CommentsPanel(CommentItemWidget::Handler onDelete = {},
                           CommentItemWidget::Handler onReport = {}, QWidget* parent = nullptr);

    void showIdle();
    void showLoading();
    void showComments(const QList<Comment>& comments);

    Mode mode() const { return mode_; }
    QList<CommentItemWidget*> rows() const;
    bool isEmptyLoad() const { return mode_ == Mode::loaded && count_ == 0; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void clearRows();

    CommentItemWidget::Handler onDelete_;
    CommentItemWidget::Handler onReport_;
    Mode mode_ = Mode::idle;
    int count_ = 0;
    LoadingView* loading_;
    QScrollArea* scroll_;
    QWidget* list_;
    QVBoxLayout* listColumn_;
};
