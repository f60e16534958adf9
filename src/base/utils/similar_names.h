#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "model/dictionary.h"
#include "utils/joined_texts.h"

namespace Utils {

// Folds a name or a query further than normalize() does, for the forgiving search:
// spellings that readers take for the same word become one text. One unit at a time:
//   alef with madda U+0622, with hamza above U+0623, with hamza below U+0625,
//     wasla U+0671                                        -> alef U+0627
//   Arabic yeh U+064A, alef maksura U+0649, yeh with hamza U+0626 -> Farsi yeh U+06CC
//   Arabic kaf U+0643                                     -> keheh U+06A9
//   teh marbuta U+0629                                    -> heh U+0647
//   waw with hamza U+0624                                 -> waw U+0648
//   hamza U+0621, the marks U+064B..U+065F and U+0670, tatweel U+0640   removed
//   zero-width non-joiner U+200C                          -> space
// then every run of white space (QChar::isSpace, and the spaces above) becomes one
// space, and none is left at either end. Everything else passes through unchanged.
QString looseFold(QStringView text);

// Names of a loaded word list that are close to a query, for when no name matches it
// by the search rule: a misspelt or differently written word still finds its entry.
// Kept beside the list: every name folded by looseFold(), laid end to end.
//
// Both the query and the names are folded. Then, best first:
//   0  the folded name contains the folded query;
//   1  the folded name is one edit away from the folded query, when the folded query
//      has 3 units or more;
//   2  two edits away, when the folded query has 7 units or more.
// An edit is putting in, leaving out or replacing one UTF-16 unit, or swapping two
// neighbouring ones; a swapped pair is not edited again (the optimal string alignment
// distance). The whole folded name is compared with the folded query. Names equally
// close come shorter length difference to the folded query first, then in list order.
class SimilarNames {
  public:
    static constexpr qsizetype kMostAnswers = 20;

    SimilarNames() = default;
    explicit SimilarNames(const QList<Dictionary>& words);

    qsizetype size() const { return folded_.size(); }

    // Positions of at most kMostAnswers words close to `query`, best first. Nothing for a
    // query that folds to nothing (empty, white space or marks only). A word without a
    // name has the empty name.
    QList<qsizetype> similarTo(const QString& query) const;

    // The word at `position` now has this name.
    void setName(qsizetype position, const std::optional<QString>& name);
    // The words at these positions (ascending) are gone; later ones move up.
    void remove(const QList<qsizetype>& positions);

    // Bytes held by the folded names, their offsets and letter sets.
    qsizetype bytesHeld() const;

  private:
    JoinedTexts folded_;
    // For each folded name, a bit for each letter in it (by a hash of the unit). An edit
    // changes at most two bits, so a name whose bits differ from the query's in more
    // than twice the edits allowed is passed over before its distance is worked out.
    std::vector<quint64> letters_;
};

}  // namespace Utils
