#pragma once

#include <QWidget>

class QToolButton;

// The edit screen's top bar on a translucent dark strip: a back arrow at the
// leading edge, then, at the far end, four small round buttons: the star that
// marks the word, share, delete, and the pencil that becomes a save button in
// edit mode.
class EditTopBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 56;

    explicit EditTopBar(QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    QToolButton* starButton() const { return star_; }
    QToolButton* shareButton() const { return share_; }
    QToolButton* trashButton() const { return trash_; }
    QToolButton* editSaveButton() const { return editSave_; }
    // The pencil, or the save picture while editing.
    void setEditMood(bool editing);
    // A filled star while the word is marked.
    void setMarked(bool marked);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QToolButton* roundButton(const QString& name, const QString& objectName);

    QToolButton* back_;
    QToolButton* star_;
    QToolButton* share_;
    QToolButton* trash_;
    QToolButton* editSave_;
};
