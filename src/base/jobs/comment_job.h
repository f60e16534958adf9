#pragma once

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

#include "jobs/comment_load.h"
#include "model/comment.h"
#include "model/dictionary.h"

class CommentDatabase;
class CommentRepository;
class LoggedInUserCubit;

// How writing or deleting a comment ended.
struct CommentJobOutcome {
    enum class Kind { send, remove };
    Kind kind = Kind::send;
    qint64 wordId = 0;
    // The service took it.
    bool done = false;
    // What to tell the user; empty when nothing.
    QString warning;
    // The word's comments read again after the change (kept for reading offline).
    std::optional<LoadedComments> comments;
};

// Writes a comment on a word or deletes one with the service (a deleted one leaves the comments
// kept for reading offline too), then reads the word's comments again (while the session lasts)
// and keeps them. Lives for the whole session, so the kept comments
// follow the change whether or not the word's page is still open.
class CommentJob : public QObject {
    Q_OBJECT
  public:
    CommentJob(CommentRepository& repository, CommentDatabase& store, LoggedInUserCubit& session,
               QObject* parent = nullptr);

    // The word must have a service id. Each answers false, doing nothing, while a comment job
    // of the same word runs.
    bool send(const QString& text, const Dictionary& word);
    bool remove(const Comment& comment, const Dictionary& word);
    bool isRunning(qint64 wordId) const { return running_.contains(wordId); }

  Q_SIGNALS:
    void finished(const CommentJobOutcome& outcome);

  private:
    void forgetComment(const Comment& comment);
    QCoro::Task<> run(CommentJobOutcome::Kind kind, QString text, Comment comment, Dictionary word);

    CommentRepository& repository_;
    CommentDatabase& store_;
    LoggedInUserCubit& session_;
    QSet<qint64> running_;
};
