#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "utils/normalize.h"

namespace Utils {

// The two-sided search rule of the list screens. A query that is already in normal
// form is looked for in the normalized item text; any other query is looked for in
// the text as stored. "Contains" is an exact, case-sensitive UTF-16 substring test;
// the query is used exactly as typed (not trimmed), and the empty query matches all.
class SearchQuery {
  public:
    explicit SearchQuery(QString query)
        : query_(std::move(query)), normalForm_(isNormalized(query_)) {}

    const QString& text() const { return query_; }

    bool matches(const QString& stored) const {
        if (query_.isEmpty())
            return true;
        return normalForm_ ? normalize(stored).contains(query_) : stored.contains(query_);
    }
    // For callers that keep the normalized texts beside the list: the same answer as
    // matches(stored) when `normalized` is normalize(stored).
    bool matches(const QString& stored, const QString& normalized) const {
        if (query_.isEmpty())
            return true;
        return normalForm_ ? normalized.contains(query_) : stored.contains(query_);
    }
    // An item without the field is searched as empty text: only the empty query keeps it.
    bool matches(const std::optional<QString>& stored) const {
        return stored ? matches(*stored) : query_.isEmpty();
    }

  private:
    QString query_;
    bool normalForm_;
};

namespace detail {

template <class T, class Field>
QList<T> filterWith(const QList<T>& full, const SearchQuery& query, Field field) {
    QList<T> kept;
    for (const T& item : full) {
        if (query.matches(std::invoke(field, item)))
            kept.append(item);
    }
    return kept;
}

}  // namespace detail

// The items of `full` whose field matches `query` by the rule above, in full-list
// order. `field` is anything std::invoke can call on an item (a pointer to a data
// member included) giving a QString or an std::optional<QString>.
template <class T, class Field>
QList<T> filterByQuery(const QList<T>& full, const QString& query, Field field) {
    return detail::filterWith(full, SearchQuery(query), std::move(field));
}

// The positions in `full` of the items filterByQuery would keep, for list views that
// show a subset of one loaded list without copying its items.
template <class T, class Field>
QList<qsizetype> indexesMatchingQuery(const QList<T>& full, const QString& query, Field field) {
    const SearchQuery search(query);
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < full.size(); ++i) {
        if (search.matches(std::invoke(field, full[i])))
            kept.append(i);
    }
    return kept;
}

// The two halves of the rule, for callers that already know which one applies.
// Kept items: normalize(field) contains `query`.
template <class T, class Field>
QList<T> filterNormalized(const QList<T>& full, const QString& query, Field field) {
    QList<T> kept;
    for (const T& item : full) {
        const auto& value = std::invoke(field, item);
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<QString>>) {
            if (value ? normalize(*value).contains(query) : query.isEmpty())
                kept.append(item);
        } else if (normalize(value).contains(query)) {
            kept.append(item);
        }
    }
    return kept;
}

// Kept items: the field as stored contains `query`.
template <class T, class Field>
QList<T> filterAsStored(const QList<T>& full, const QString& query, Field field) {
    QList<T> kept;
    for (const T& item : full) {
        const auto& value = std::invoke(field, item);
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<QString>>) {
            if (value ? value->contains(query) : query.isEmpty())
                kept.append(item);
        } else if (value.contains(query)) {
            kept.append(item);
        }
    }
    return kept;
}

}  // namespace Utils
