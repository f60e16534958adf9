/*
 * Looks up records by id and writes times as text. The lookups do not lock, so callers hold
 * `mutex` during the call and while they use the result.
 */
#include "service_state.h"

namespace {

// Null for an empty or unknown id; otherwise a pointer into the map, valid until that record is
// erased.
template <class Map>
const typename Map::mapped_type* find(const Map& map, std::optional<qint64> id) {
    if (!id) {
        return nullptr;
    }
    auto it = map.find(*id);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

const UserRecord* ServiceState::user(std::optional<qint64> id) const {
    return find(users, id);
}

const CategoryRecord* ServiceState::category(std::optional<qint64> id) const {
    return find(categories, id);
}

const WordRecord* ServiceState::word(std::optional<qint64> id) const {
    return find(words, id);
}

bool ServiceState::hasChildren(qint64 categoryId) const {
    for (const auto& [id, category] : categories) {
        if (category.parentId == categoryId) {
            return true;
        }
    }
    return false;
}

// Converts to UTC first: 13:00 at +03:30 becomes 09:30:00.000Z.
QString ServiceState::format(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QString ServiceState::now() {
    return format(QDateTime::currentDateTimeUtc());
}
