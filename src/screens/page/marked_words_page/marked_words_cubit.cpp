/*
 * Reads a box of marks with their words on a worker thread and shows the result as a word list. A
 * load fills marks_ and gone_ in the order of the full list, so one position indexes all three.
 * Removing and clearing go through change(), which edits the store and then loads again instead of
 * patching the lists. Store errors end in fail(), which keeps the message and emits the failed
 * status.
 */
#include "page/marked_words_page/marked_words_cubit.h"

#include <QLoggingCategory>

#include "core/coro.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/word_mark_database.h"
#include "database/word_mark_lookup.h"

Q_LOGGING_CATEGORY(lcMarkedWords, "kolora.page.marks")

namespace {

// marks, words and gone run in parallel, one entry per mark found; failure stays empty when the
// read succeeds.
struct Read {
    QList<WordMark> marks;
    std::shared_ptr<LoadedWords> words;
    std::vector<bool> gone;
    QString failure;
};

// Runs on a worker thread, with stores of its own.
Read readMarks(const QString& boxName) {
    Read read;
    QList<Dictionary> words;
    try {
        const QList<WordMarkLookup::Found> found =
            WordMarkLookup::find(WordMarkDatabase(boxName).newestFirst());
        words.reserve(found.size());
        for (const WordMarkLookup::Found& one : found) {
            read.marks.append(one.mark);
            words.append(one.word);
            read.gone.push_back(one.gone);
        }
    } catch (const StoreError& e) {
        qCWarning(lcMarkedWords) << "the marks in" << boxName
                                 << "could not be read:" << e.message();
        read.failure = UserMessage::forStoreError(e);
    }
    // Built outside the try, so a failed read still hands over a list, an empty one, and not a
    // null pointer.
    read.words = std::make_shared<LoadedWords>(std::move(words));
    return read;
}

}  // namespace

MarkedWordsCubit::MarkedWordsCubit(WordMarkDatabase& store, QObject* parent)
    : WordListCubit(parent), store_(store) {}

QCoro::Task<void> MarkedWordsCubit::init() {
    emitLoading();
    auto loading = load();
    co_await std::move(loading);
}

QCoro::Task<void> MarkedWordsCubit::onRefresh() {
    setSearchText(QString());
    auto loading = init();
    co_await std::move(loading);
}

QCoro::Task<void> MarkedWordsCubit::load() {
    const LoadTicket ticket(this, markLoads_);
    const QString boxName = store_.boxName();
    QCoro::Task<Read> reading = OffThread::run<Read>([boxName] { return readMarks(boxName); });
    Read read = co_await std::move(reading);
    // A stale load stops before it touches a member, so its result cannot overwrite marks_ and
    // gone_.
    if (ticket.stale()) {
        co_return;
    }
    // Both are replaced before showLoaded(), so noteAt() answers for the new words once they are
    // shown.
    marks_ = std::move(read.marks);
    gone_ = std::move(read.gone);
    showLoaded(std::move(read.words));
    if (!searchText().isEmpty()) {
        onTextSearchChange(searchText());
    }
    if (!read.failure.isEmpty()) {
        fail(read.failure);
    }
}

QCoro::Task<void> MarkedWordsCubit::change(std::function<void(WordMarkDatabase&)> step) {
    try {
        step(store_);
    } catch (const StoreError& e) {
        qCWarning(lcMarkedWords) << "the marks in" << store_.boxName()
                                 << "could not be changed:" << e.message();
        fail(UserMessage::forStoreError(e));
        co_return;
    }
    auto loading = load();
    co_await std::move(loading);
}

// The row counts within the list as shown, and positions() turns it into a full-list position:
// with positions 4 and 7 shown, row 1 takes off marks_[7]. A row out of range leaves the store
// alone but still reloads.
QCoro::Task<void> MarkedWordsCubit::removeShown(int row) {
    const QList<qsizetype>& shown = state().dictionaries.positions();
    if (row < 0 || row >= shown.size()) {
        return change([](WordMarkDatabase&) {});
    }
    const WordMark mark = marks_.value(shown[row]);
    return change([mark](WordMarkDatabase& store) { store.removeWord(mark); });
}

QCoro::Task<void> MarkedWordsCubit::clearAll() {
    return change([](WordMarkDatabase& store) { store.clear(); });
}

void MarkedWordsCubit::onDictionaryItemTap(const Dictionary& word) {
    const qsizetype position = positionOf(word);
    if (position >= 0 && isGoneAt(position)) {
        emitState(state().copyWith(MarkedWordsStatus::word_gone));
        return;
    }
    WordListCubit::onDictionaryItemTap(word);
}

void MarkedWordsCubit::onPopItemEdited(const Dictionary&) {
    launch(this, load());
}

void MarkedWordsCubit::onPopItemRemoved(const Dictionary&) {
    launch(this, load());
}

QString MarkedWordsCubit::noteAt(qsizetype position) const {
    return isGoneAt(position) ? kGoneNote : QString();
}

// A position outside gone_ counts as not gone. The sign is tested before the cast, which would
// turn -1 into a huge index.
bool MarkedWordsCubit::isGoneAt(qsizetype position) const {
    return position >= 0 && std::size_t(position) < gone_.size() && gone_[std::size_t(position)];
}

// The message is stored first because the page reads failure() while it handles the failed status.
void MarkedWordsCubit::fail(const QString& message) {
    failure_ = message;
    emitState(state().copyWith(MarkedWordsStatus::failed));
}

// Compares addresses, not texts, so a copy of a record gives -1 and its tap goes on to the base
// class.
qsizetype MarkedWordsCubit::positionOf(const Dictionary& word) const {
    // The words shown are the full list's own records.
    for (qsizetype position = 0; position < fullList().size(); ++position) {
        if (&fullList().at(position) == &word) {
            return position;
        }
    }
    return -1;
}
