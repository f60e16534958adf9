/*
 * Keeps fetched comments current by service id and picks out those of one word. Storing clears the
 * outdated copies first, then hands the whole list to the base store.
 */
#include "database/comment_database.h"

#include <QSet>

void CommentDatabase::addAll(QList<Comment>& comments) {
    QSet<qint64> ids;
    for (const Comment& c : comments) {
        // A comment without an id replaces nothing; it is only added.
        if (c.id) {
            ids.insert(*c.id);
        }
    }
    if (!ids.isEmpty()) {
        OpenBox box(boxName());
        // Keys are gathered first, so entries are not removed while being walked.
        std::vector<box_store::BoxKey> gone;
        for (const auto& entry : box->entries()) {
            const Comment& stored = recordOf(entry.value);
            if (stored.id && ids.contains(*stored.id)) {
                gone.push_back(entry.key);
            }
        }
        for (const auto& key : gone) {
            box->remove(key);
        }
    }
    BaseDatabase::addAll(comments);
}

QList<Comment> CommentDatabase::getCommentsOfDictionary(const Dictionary& word) const {
    QList<Comment> found;
    for (Comment& c : getAll()) {
        const std::optional<qint64> wordId = c.dictionary ? c.dictionary->id : std::nullopt;
        if (wordId == word.id) {
            found.append(std::move(c));
        }
    }
    return found;
}
