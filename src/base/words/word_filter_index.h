#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "model/dictionary.h"

// What filtering a loaded word list by name needs, kept beside the list: every
// name as stored and every name normalized, each laid end to end in one text
// with the offset of each word. A query is then looked for once in one long
// text instead of in each name; a hit that runs over the end of its word does
// not count. The answer is exactly that of the two-sided search rule
// (Utils::SearchQuery) applied name by name.
class WordFilterIndex {
  public:
    WordFilterIndex() = default;
    explicit WordFilterIndex(const QList<Dictionary>& words);

    qsizetype size() const { return stored_.size(); }

    // Positions of the words whose name matches `query`, in list order. A word
    // without a name is searched as the empty name.
    QList<qsizetype> matching(const QString& query) const;
    // Positions whose normalized name contains `query` / whose stored name does.
    QList<qsizetype> normalizedContaining(QStringView query) const;
    QList<qsizetype> storedContaining(QStringView query) const;

    // The word at `position` now has this name.
    void setName(qsizetype position, const std::optional<QString>& name);
    // The words at these positions (ascending) are gone; later ones move up.
    void remove(const QList<qsizetype>& positions);

    // Bytes held by the texts and offsets.
    qsizetype bytesHeld() const;

  private:
    // Names laid end to end: word i is text[offsets[i], offsets[i + 1]).
    struct Names {
        QString text;
        std::vector<quint32> offsets{0};

        qsizetype size() const { return static_cast<qsizetype>(offsets.size()) - 1; }
        void append(QStringView name);
        void replace(qsizetype position, QStringView name);
        void remove(const QList<qsizetype>& positions);
        QList<qsizetype> containing(QStringView query) const;
    };

    Names stored_;
    Names normalized_;
};
