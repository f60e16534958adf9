#include "utils/similar_names.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace Utils {

namespace {

constexpr char16_t kRemoved = 0;
constexpr char16_t kSpace = u' ';

constexpr char16_t foldedUnit(char16_t c) {
    switch (c) {
        case 0x0622:  // alef with madda above
        case 0x0623:  // alef with hamza above
        case 0x0625:  // alef with hamza below
        case 0x0671:  // alef wasla
            return 0x0627;
        case 0x064A:  // Arabic yeh
        case 0x0649:  // alef maksura
        case 0x0626:  // yeh with hamza above
            return 0x06CC;
        case 0x0643:  // Arabic kaf
            return 0x06A9;
        case 0x0629:  // teh marbuta
            return 0x0647;
        case 0x0624:  // waw with hamza above
            return 0x0648;
        case 0x0621:  // hamza
        case 0x0640:  // tatweel
        case 0x0670:  // superscript alef
            return kRemoved;
        case 0x200C:  // zero-width non-joiner
            return kSpace;
        default:
            break;
    }
    if (c >= 0x064B && c <= 0x065F) {  // harakat and the other marks
        return kRemoved;
    }
    return QChar::isSpace(c) ? kSpace : c;
}

quint64 lettersOf(QStringView text) {
    quint64 bits = 0;
    for (const QChar c : text) {
        bits |= quint64(1) << ((c.unicode() * 0x9E3779B1u) >> 26);
    }
    return bits;
}

// The edit distance (see SimilarNames) between `a` and `b` when it is at most `most`
// (0 to 2), else most + 1. Only the band of cells within `most` of the diagonal is
// worked out, a row at a time, and the work stops at a row with no cell within `most`.
int editsWithin(QStringView a, QStringView b, int most) {
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    const int over = most + 1;
    if (std::abs(n - m) > most) {
        return over;
    }
    // Row i holds cell (i, j) at band[j - i + most]; rows i - 2, i - 1 and i are kept.
    constexpr int kWidest = 5;
    const int width = 2 * most + 1;
    std::array<int, kWidest> before{};
    std::array<int, kWidest> previous{};
    std::array<int, kWidest> row{};
    for (int d = 0; d < width; ++d) {
        row[d] = d >= most ? d - most : over;  // (0, j): j
    }
    const char16_t* s = reinterpret_cast<const char16_t*>(a.utf16());
    const char16_t* t = reinterpret_cast<const char16_t*>(b.utf16());
    for (qsizetype i = 1; i <= n; ++i) {
        before = previous;
        previous = row;
        int least = over;
        for (int d = 0; d < width; ++d) {
            const qsizetype j = i + d - most;
            int cell = over;
            if (j == 0) {
                cell = static_cast<int>(std::min<qsizetype>(i, over));
            } else if (j > 0 && j <= m) {
                cell = previous[d] + (s[i - 1] != t[j - 1] ? 1 : 0);
                if (d + 1 < width) {
                    cell = std::min(cell, previous[d + 1] + 1);
                }
                if (d > 0) {
                    cell = std::min(cell, row[d - 1] + 1);
                }
                if (i > 1 && j > 1 && s[i - 1] == t[j - 2] && s[i - 2] == t[j - 1]) {
                    cell = std::min(cell, before[d] + 1);
                }
                cell = std::min(cell, over);
            }
            row[d] = cell;
            least = std::min(least, cell);
        }
        if (least > most) {
            return over;
        }
    }
    return row[static_cast<std::size_t>(m - n + most)];
}

struct Candidate {
    int closeness;
    qsizetype lengthDifference;
    qsizetype position;

    friend bool operator<(const Candidate& x, const Candidate& y) {
        if (x.closeness != y.closeness) {
            return x.closeness < y.closeness;
        }
        if (x.lengthDifference != y.lengthDifference) {
            return x.lengthDifference < y.lengthDifference;
        }
        return x.position < y.position;
    }
};

}  // namespace

QString looseFold(QStringView text) {
    QString folded(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    qsizetype length = 0;
    bool space = false;  // a space waits for the next kept unit
    for (const QChar c : text) {
        const char16_t unit = foldedUnit(c.unicode());
        if (unit == kRemoved) {
            continue;
        }
        if (unit == kSpace) {
            space = true;
            continue;
        }
        if (space && length > 0) {
            out[length++] = kSpace;
        }
        space = false;
        out[length++] = unit;
    }
    folded.truncate(length);
    return folded;
}

SimilarNames::SimilarNames(const QList<Dictionary>& words) {
    qsizetype length = 0;
    for (const Dictionary& word : words) {
        length += word.name ? word.name->size() : 0;
    }
    folded_.reserve(words.size(), length);
    letters_.reserve(static_cast<std::size_t>(words.size()));
    for (const Dictionary& word : words) {
        const QString folded = word.name ? looseFold(*word.name) : QString();
        folded_.append(folded);
        letters_.push_back(lettersOf(folded));
    }
    folded_.squeeze();
}

QList<qsizetype> SimilarNames::similarTo(const QString& query) const {
    const QString folded = looseFold(query);
    if (folded.isEmpty()) {
        return {};
    }
    const qsizetype m = folded.size();
    std::vector<Candidate> found;
    const QList<qsizetype> containing = folded_.containing(folded);
    found.reserve(static_cast<std::size_t>(containing.size()));
    for (const qsizetype position : containing) {
        found.push_back({0, folded_.at(position).size() - m, position});
    }

    const int most = m >= 7 ? 2 : m >= 3 ? 1 : 0;
    // Edits only rank below every name holding the query; with enough of those they
    // cannot make the answer.
    if (most > 0 && qsizetype(found.size()) < kMostAnswers) {
        const quint64 letters = lettersOf(folded);
        auto held = containing.cbegin();
        for (qsizetype i = 0; i < size(); ++i) {
            const QStringView name = folded_.at(i);
            const qsizetype difference = std::abs(name.size() - m);
            if (difference > most ||
                std::popcount(letters_[static_cast<std::size_t>(i)] ^ letters) > 2 * most) {
                continue;
            }
            while (held != containing.cend() && *held < i) {
                ++held;
            }
            if (held != containing.cend() && *held == i) {
                continue;
            }
            const int edits = editsWithin(name, folded, most);
            if (edits <= most) {
                found.push_back({edits, difference, i});
            }
        }
    }

    const auto shown = std::min<std::size_t>(found.size(), kMostAnswers);
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(shown),
                      found.end());
    QList<qsizetype> answer;
    answer.reserve(static_cast<qsizetype>(shown));
    for (std::size_t k = 0; k < shown; ++k) {
        answer.append(found[k].position);
    }
    return answer;
}

void SimilarNames::setName(qsizetype position, const std::optional<QString>& name) {
    const QString folded = name ? looseFold(*name) : QString();
    folded_.replace(position, folded);
    letters_[static_cast<std::size_t>(position)] = lettersOf(folded);
}

void SimilarNames::remove(const QList<qsizetype>& positions) {
    folded_.remove(positions);
    removePositions(letters_, positions);
}

qsizetype SimilarNames::bytesHeld() const {
    return folded_.bytesHeld() + qsizetype(letters_.capacity() * sizeof(quint64));
}

}  // namespace Utils
