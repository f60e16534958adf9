#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/coro.h"
#include "model/comment.h"
#include "model/dictionary.h"

class CommentDatabase;
class CommentRepository;

// What a comment load of a word gives the screen: the comments to show, and
// a warning to show first, if any.
struct LoadedComments {
    QList<Comment> comments;
    std::optional<QString> warning;
};

// Fetches the comments of a word (it must have a service id) and keeps them
// for reading offline. When the fetch fails, the stored comments of the word
// are given instead; the failure's message comes along as the warning only
// when the service was reached (no message when offline or timed out).
// A store failure gives a warning too. Answers nothing when `ticket` is stale
// by the time the service answers: then nothing is stored either.
QCoro::Task<std::optional<LoadedComments>> loadWordComments(CommentRepository& repository,
                                                            CommentDatabase& store, Dictionary word,
                                                            LoadTicket ticket);
