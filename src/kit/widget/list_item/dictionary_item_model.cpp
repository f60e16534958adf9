/*
 * Presents a main word list and titled sections as one flat run of rows. No row table is kept:
 * placeOf turns a row into a section and an index by walking the list sizes, and data, wordAtRow
 * and isTitleRow build on it. rowCount adds up the same sizes, so the two must change together.
 */
#include "widget/list_item/dictionary_item_model.h"

#include "utils/digits.h"

DictionaryItemModel::DictionaryItemModel(QObject* parent) : QAbstractListModel(parent) {}

void DictionaryItemModel::setWords(DisplayedWords words, QList<WordSection> sections) {
    beginResetModel();
    words_ = std::move(words);
    sections_.clear();
    // Empty sections are dropped, so a title row always has at least one word below it.
    for (WordSection& section : sections) {
        if (!section.words.isEmpty()) {
            sections_.append(std::move(section));
        }
    }
    endResetModel();
}

// With 3 main words and one section of 2, row 1 gives {-1, 1}, row 3 gives {0, -1} (the title),
// row 5 gives {0, 1}, and row 6 gives {-1, -1}, past the end.
DictionaryItemModel::Place DictionaryItemModel::placeOf(int row) const {
    qsizetype rest = row;
    if (rest < words_.size()) {
        return {-1, rest};
    }
    rest -= words_.size();
    for (int i = 0; i < sections_.size(); ++i) {
        const qsizetype rows = 1 + sections_[i].words.size();
        if (rest < rows) {
            return {i, rest - 1};
        }
        rest -= rows;
    }
    return {-1, -1};
}

const Dictionary* DictionaryItemModel::wordAtRow(int row) const {
    if (row < 0) {
        return nullptr;
    }
    const Place place = placeOf(row);
    if (place.index < 0) {
        return nullptr;
    }
    return place.section < 0 ? &words_.at(place.index)
                             : &sections_[place.section].words.at(place.index);
}

bool DictionaryItemModel::isTitleRow(int row) const {
    // The first test also turns away negative rows; the second keeps rows past the end out of
    // placeOf.
    if (row < words_.size() || row >= rowCount()) {
        return false;
    }
    const Place place = placeOf(row);
    return place.section >= 0 && place.index < 0;
}

Qt::ItemFlags DictionaryItemModel::flags(const QModelIndex& index) const {
    if (index.isValid() && isTitleRow(index.row())) {
        // Leaving out ItemIsSelectable is what stops a title being selected, while the row still
        // counts as enabled.
        return Qt::ItemIsEnabled;
    }
    return QAbstractListModel::flags(index);
}

int DictionaryItemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    qsizetype rows = words_.size();
    for (const WordSection& section : sections_) {
        rows += 1 + section.words.size();
    }
    return static_cast<int>(rows);
}

QVariant DictionaryItemModel::data(const QModelIndex& index, int role) const {
    // This check is what makes an index of -1 below mean a title row: for a row past the end the
    // section would be -1 too, and sections_ would be read out of range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Place place = placeOf(index.row());
    if (place.index < 0) {
        // A section's title row.
        const QString& title = sections_[place.section].title;
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole:
            case TitleRole:
                return title;
            default:
                return {};
        }
    }
    const DisplayedWords& words = place.section < 0 ? words_ : sections_[place.section].words;
    const Dictionary& word = words.at(place.index);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case NameRole:
            return word.name.value_or(QString());
        case DescriptionRole:
        case Qt::AccessibleDescriptionRole:
            return word.description.value_or(QString());
        case PositionTextRole:
            // Numbering restarts in each section, so a section's first word is number 1 again.
            return Utils::toPersianDigits(static_cast<qint64>(place.index) + 1);
        case PlaceRole:
            return static_cast<int>(place.index);
        case NoteRole:
            // place.index counts within one list, while noteOf_ expects a position in the screen's
            // full list; positions() converts between them.
            return noteOf_ ? noteOf_(words.positions()[place.index]) : QString();
        default:
            return {};
    }
}

QHash<int, QByteArray> DictionaryItemModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(DescriptionRole, "description");
    names.insert(PositionTextRole, "positionText");
    names.insert(NoteRole, "note");
    names.insert(TitleRole, "title");
    names.insert(PlaceRole, "place");
    return names;
}
