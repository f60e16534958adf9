#pragma once

#include <QWidget>

#include "widget/list_item/comment_item_widget.h"

class CommentsPanel;
class WordFields;

// The body that the detail and edit screens share: the word's two fields (their
// cards kFieldsTop below the body's top and kSideMargin from its sides), and
// behind them the comments panel, whose top lies a fixed distance below
// the top of this body (less in a narrow window) and whose height is 45 % of
// the window's. Rows start below the fields, where these overlap the panel.
class WordDetailBody : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kFieldsTop = 25;
    static constexpr int kSideMargin = 16;
    static constexpr int kPanelTop = 310;
    static constexpr int kPanelTopNarrow = 260;
    static constexpr qreal kPanelShare = 0.45;

    explicit WordDetailBody(CommentItemWidget::Handler onDelete = {},
                            CommentItemWidget::Handler onReport = {}, QWidget* parent = nullptr);

    WordFields* fields() const { return fields_; }
    CommentsPanel* panel() const { return panel_; }

    // Shows the panel unless the last load gave no comments.
    void updatePanelVisibility();

    // Puts "name — description" of the word shown on the clipboard, with a notice. Ctrl+C
    // anywhere in the body (but in a field with a selection) and the context menus' "کپی".
    void copyShownWord();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();

    WordFields* fields_;
    CommentsPanel* panel_;
};
