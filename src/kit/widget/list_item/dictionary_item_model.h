#pragma once

#include <QAbstractListModel>
#include <functional>

#include "words/displayed_words.h"

// The words a word screen shows, as rows of a list view: the main list, then
// each section as a title row followed by its words. The rows are positions in
// the screen's full list: nothing is copied per word.
class DictionaryItemModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        NameRole = Qt::UserRole + 1,  // the word's name, as stored
        DescriptionRole,              // its description
        PositionTextRole,             // the place in its list or section, from 1, in Persian digits
        NoteRole,                     // a note on the word ("حذف شده"), or nothing
        TitleRole,                    // a section's title on its title row; nothing on a word
        PlaceRole,                    // the place in its list or section, from 0 (an int)
    };
    // The note on the word at a position of the screen's full list.
    using NoteOf = std::function<QString(qsizetype position)>;

    explicit DictionaryItemModel(QObject* parent = nullptr);

    // Shows `words`, then `sections`, in place of the rows shown before.
    void setWords(DisplayedWords words, QList<WordSection> sections = {});
    const DisplayedWords& words() const { return words_; }
    const QList<WordSection>& sections() const { return sections_; }
    // The word in `row`, or null for a section's title row (or no row).
    const Dictionary* wordAtRow(int row) const;
    bool isTitleRow(int row) const;
    // Where the rows' notes come from (none by default).
    void setNoteOf(NoteOf noteOf) { noteOf_ = std::move(noteOf); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A title row cannot be chosen.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

  private:
    // Where a row lies: in the main list (section -1) or in a section, at `index` (-1 for the
    // section's title row).
    struct Place {
        int section = -1;
        qsizetype index = -1;
    };
    Place placeOf(int row) const;

    DisplayedWords words_;
    QList<WordSection> sections_;
    NoteOf noteOf_;
};
