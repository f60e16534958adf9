#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>

#include "model/dictionary_suggestion.h"

class DictionarySuggestionDatabase;
class DictionarySuggestionRepository;

// What a suggestion job did, for the screen that shows it.
struct SuggestionJobOutcome {
    enum class Kind { sendOne, sendAll, drop };
    Kind kind = Kind::sendOne;
    // The local numbers of the suggestions it was about.
    QList<qint64> databaseIds;
    // Sent (or dropped) and gone from the store.
    bool done = false;
    // Sent, but the store still keeps it: it stays local, as after a reload.
    bool keptLocally = false;
    // What to tell the user; empty when nothing.
    QString warning;
    QString success;
};

// Sends the user's local suggestions to the service, one or all, and drops one. Lives for the
// whole session: once the service has answered a send, the sent suggestions leave the store
// whether or not the suggestion list is still open, so a suggestion is never shown as not
// sent (and sent again) after the service took it. A suggestion busy with a send or a drop
// stays busy in every list until its job ends.
class SuggestionSendJob : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kDropWait{500};

    SuggestionSendJob(DictionarySuggestionRepository& repository,
                      DictionarySuggestionDatabase& store, QObject* parent = nullptr);

    // Each answers false, doing nothing, for a suggestion that is not local or is busy, or
    // while a send of all runs.
    bool sendOne(const DictionarySuggestion& suggestion);
    bool drop(const DictionarySuggestion& suggestion);
    // Sends these local suggestions in one call; false while anything runs or when none is
    // local.
    bool sendAll(const QList<DictionarySuggestion>& suggestions);

    bool isBusy(qint64 databaseId) const { return busy_.contains(databaseId); }
    bool sendingAll() const { return sendingAll_; }
    bool anyRunning() const { return sendingAll_ || !busy_.isEmpty(); }

    // Added to the failure's message when a send's answer did not arrive: the service may
    // have taken it all the same.
    static const QString& kMayHaveArrived();

  Q_SIGNALS:
    void busyChanged();
    void finished(const SuggestionJobOutcome& outcome);

  private:
    QCoro::Task<> runSend(SuggestionJobOutcome::Kind kind, QList<DictionarySuggestion> sending);
    QCoro::Task<> runDrop(DictionarySuggestion suggestion);
    void release(const QList<qint64>& ids, bool all);

    DictionarySuggestionRepository& repository_;
    DictionarySuggestionDatabase& store_;
    QSet<qint64> busy_;
    bool sendingAll_ = false;
};
