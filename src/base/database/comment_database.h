#pragma once

#include "database/abstract/base_database.h"
#include "model/comment.h"
#include "model/dictionary.h"

// Comments fetched from the service, kept for reading without a connection,
// in box "comment".
class CommentDatabase : public BaseDatabase<Comment> {
  public:
    CommentDatabase() : BaseDatabase(QStringLiteral("comment")) {}

    // Replaces the stored comments that have the same ids, then stores all the
    // given ones with one write. Stored comments not given stay.
    void addAll(QList<Comment>& comments);
    // The stored comments of the word (by its id), in key order.
    QList<Comment> getCommentsOfDictionary(const Dictionary& word) const;
};
