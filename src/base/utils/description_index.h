#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "model/dictionary.h"
#include "utils/joined_texts.h"

namespace Utils {

// What searching the descriptions of a loaded word list needs, kept beside the list.
// The answer is that of the two-sided search rule (SearchQuery) applied description by
// description: a query in normal form is looked for in the normalized descriptions, any
// other in the descriptions as stored. A word without a description is searched as an
// empty description.
//
// Every description normalized is laid end to end in one text (JoinedTexts), so a query
// in normal form is looked for once in one long text. A query out of normal form can
// only be in a description that normalization changes (it holds a unit or a pair of
// kasras that no normalized text holds), so only those descriptions are kept as stored,
// and they are the list's own texts, shared rather than copied.
class DescriptionIndex {
  public:
    DescriptionIndex() = default;
    explicit DescriptionIndex(const QList<Dictionary>& words);

    qsizetype size() const { return normalized_.size(); }

    // Positions of the words whose description matches `query`, in list order. Unlike
    // the rule elsewhere, the empty query finds no word: with nothing typed the
    // description section shows nothing.
    QList<qsizetype> matching(const QString& query) const;

    // The word at `position` now has this description.
    void setDescription(qsizetype position, const std::optional<QString>& description);
    // The words at these positions (ascending) are gone; later ones move up.
    void remove(const QList<qsizetype>& positions);

    // Bytes held by the normalized texts, their offsets and the handles of the stored
    // texts. The stored texts themselves are the list's and not counted.
    qsizetype bytesHeld() const;

  private:
    JoinedTexts normalized_;
    // As stored where normalization changes the description; else null.
    std::vector<QString> stored_;
};

}  // namespace Utils
