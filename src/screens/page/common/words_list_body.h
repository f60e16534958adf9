#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "words/displayed_words.h"

class DictionaryItemDelegate;
class DictionaryItemModel;
class LoadingView;
class PullToRefresh;
class QListView;
class QModelIndex;
class QStackedLayout;

// The body of the two word screens: the loading view, or the list of words
// (one list view with a model and a delegate, whatever the number of words)
// with pull-to-refresh and a thin scroll bar that fades when idle.
class WordsListBody : public QWidget {
    Q_OBJECT
  public:
    explicit WordsListBody(QWidget* parent = nullptr);

    void showLoading();
    // Shows `words`, then `sections` each under its title, with the font size of the
    // settings as they stand.
    void showWords(const DisplayedWords& words, const QList<WordSection>& sections = {});
    void scrollToTop();
    // Rows can be taken off the list: their menu gets an entry `label`, and the Delete key
    // on the current row asks for it as well (removeRequested).
    void allowRowRemoval(const QString& label) { removalLabel_ = label; }

    bool isShowingList() const;
    QListView* list() const { return list_; }
    DictionaryItemModel* model() const { return model_; }
    DictionaryItemDelegate* delegate() const { return delegate_; }
    PullToRefresh* pullToRefresh() const { return pull_; }

  Q_SIGNALS:
    // The word in this row was tapped (or chosen with Enter); never a title row.
    void wordTapped(int row);
    void refreshRequested();
    void removeRequested(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void followWindowSize();
    // Copies the word of `row` ("name — description") with a notice.
    void copyRow(const QModelIndex& row);
    void setScrollBarVisible(bool visible);

    QStackedLayout* stack_;
    LoadingView* loading_;
    QListView* list_;
    DictionaryItemModel* model_;
    DictionaryItemDelegate* delegate_;
    PullToRefresh* pull_;
    QTimer scrollBarIdle_;
    std::optional<bool> scrollBarVisible_;
    QString removalLabel_;
};
