#pragma once

#include <QAbstractListModel>
#include <functional>

#include "page/list_dictionaries_page/displayed_words.h"

// The words a word screen shows, as rows of a list view. The rows are
// positions in the screen's full list: nothing is copied per word.
class DictionaryItemModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        NameRole = Qt::UserRole + 1,  // the word's name, as stored
        DescriptionRole,              // its description
        PositionTextRole,             // row + 1 in Persian digits
        NoteRole,                     // a note on the word ("حذف شده"), or nothing
    };
    // The note on the word at a position of the screen's full list.
    using NoteOf = std::function<QString(qsizetype position)>;

    explicit DictionaryItemModel(QObject* parent = nullptr);

    // Shows `words` in place of the rows shown before.
    void setWords(DisplayedWords words);
    const DisplayedWords& words() const { return words_; }
    const Dictionary& wordAt(int row) const { return words_.at(row); }
    // Where the rows' notes come from (none by default).
    void setNoteOf(NoteOf noteOf) { noteOf_ = std::move(noteOf); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

  private:
    DisplayedWords words_;
    NoteOf noteOf_;
};
