#pragma once

#include <QString>

namespace Utils {

// Folds Persian text written in several ways into one form for matching, as if these
// twelve replacements ran one after the other over the whole text:
//   1 fathatan U+064B removed          7 alef with madda U+0622 -> alef U+0627
//   2 fatha U+064E removed             8 hamza U+0621 removed
//   3 damma U+064F removed             9 Arabic yeh U+064A -> Farsi yeh U+06CC
//   4 yeh with hamza U+0626 -> U+06CC 10 teh marbuta U+0629 -> heh U+0647
//   5 shadda U+0651 removed           11 waw with hamza U+0624 -> waw U+0648
//   6 kasra pairs U+0650 U+0650 removed (of an odd run one kasra stays)
//                                     12 kaf U+0643 -> keheh U+06A9
// Everything else passes through unchanged. Returns a shared copy of `text`, without
// allocating, when nothing changes.
QString normalize(const QString& text);

// True when normalize(text) == text, without building the normalized text.
bool isNormalized(QStringView text);

}  // namespace Utils
