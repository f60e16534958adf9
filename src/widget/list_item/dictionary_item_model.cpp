/*
 * Serves a DisplayedWords selection to list views as a flat, read-only list. setWords swaps the
 * whole selection under a model reset, and data answers each role from the word at that row.
 */
#include "widget/list_item/dictionary_item_model.h"

#include "utils/digits.h"

DictionaryItemModel::DictionaryItemModel(QObject* parent) : QAbstractListModel(parent) {}

void DictionaryItemModel::setWords(DisplayedWords words) {
    beginResetModel();
    words_ = std::move(words);
    endResetModel();
}

int DictionaryItemModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(words_.size());
}

QVariant DictionaryItemModel::data(const QModelIndex& index, int role) const {
    // An invalid, out-of-range or foreign index ends here, so the lookups below stay within
    // words_.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Dictionary& word = words_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case NameRole:
            return word.name.value_or(QString());
        case DescriptionRole:
        case Qt::AccessibleDescriptionRole:
            return word.description.value_or(QString());
        case PositionTextRole:
            return Utils::toPersianDigits(static_cast<qint64>(index.row()) + 1);
        case NoteRole:
            // noteOf_ expects a position in the full list, so the shown row is translated first.
            return noteOf_ ? noteOf_(words_.positions()[index.row()]) : QString();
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
    return names;
}
