#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>

#include "model/comment.h"

class QToolButton;

// One comment: the author's name, and below it the trimmed text, right to
// left. A delete button shows on the signed-in user's own comments when a
// delete handler is given; a report button on everyone else's when a report
// handler is given. At most one of the two shows.
class CommentItemWidget : public QWidget {
    Q_OBJECT
  public:
    using Handler = std::function<void(const Comment&)>;

    static constexpr int kAuthorPixelSize = 18;
    static constexpr int kTextPixelSize = 13;

    explicit CommentItemWidget(Comment comment, Handler onDelete = {}, Handler onReport = {},
                               QWidget* parent = nullptr);

    const Comment& comment() const { return comment_; }
    // Null when the row has no such button.
    QToolButton* deleteButton() const { return delete_; }
    QToolButton* reportButton() const { return report_; }

    // Whether the signed-in user wrote the comment: there is a signed-in user
    // with an id, and it equals the id of the comment's author.
    static bool isMyComment(const Comment& comment);
    // "first last" of the author, whichever of the two it has; a neutral
    // label when the comment has no author or the author no name.
    static QString authorLine(const Comment& comment);

    // The bin and flag pictures of the row's buttons.
    static QIcon deleteIcon(QColor colour);
    static QIcon reportIcon(QColor colour);

  private:
    QToolButton* iconButton(const QIcon& icon, const QString& name);

    Comment comment_;
    QToolButton* delete_ = nullptr;
    QToolButton* report_ = nullptr;
};
