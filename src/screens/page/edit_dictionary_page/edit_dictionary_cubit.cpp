/*
 * Keeps the state of one word being edited and turns button presses, dialog answers and finished
 * comment work into statuses. onInitState has to run first, since it binds the category's word
 * store that saving, removing and comparing reach through words(). A save or removal changes that
 * store first and records the suggestion second, so a failed suggestion does not undo the change.
 * Loading and reporting comments are coroutines here, while sending and deleting go to CommentJob,
 * whose finished signal comes back to onCommentJobFinished.
 */
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"

#include <QLoggingCategory>
#include <QPointer>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/comment_repository.h"
#include "core/coro.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/comment_database.h"
#include "database/dictionary_suggestion_database.h"
#include "database/word_mark_database.h"
#include "jobs/comment_job.h"
#include "jobs/comment_load.h"
#include "utils/r.h"

Q_LOGGING_CATEGORY(lcEditWord, "kolora.page.edit")

namespace {
// The comment endpoints address a word by its service id, which a word added
// on this device does not have until its suggestion is accepted.
const QString kNoCommentsForLocalWord = QStringLiteral(
    "این کلمه هنوز در سرور ثبت نشده و نمی‌توان برای آن "
    "کامنت "
    "نوشت");
const QString kReportedSuccessfully = QStringLiteral("reported successfully");

// A missing text and an empty one count as equal, so a word without a description matches one
// whose description field was left blank.
bool sameTexts(const Dictionary& a, const Dictionary& b) {
    return a.name.value_or(QString()) == b.name.value_or(QString()) &&
           a.description.value_or(QString()) == b.description.value_or(QString());
}
}  // namespace

EditDictionaryCubit::EditDictionaryCubit(CommentJob& comments, CommentRepository& commentService,
                                         CommentDatabase& commentStore,
                                         DictionarySuggestionDatabase& suggestions,
                                         RecentWordsDatabase& recent, MarkedWordsDatabase& marked,
                                         QObject* parent)
    : Cubit(EditDictionaryState{}, parent),
      commentJob_(comments),
      commentService_(commentService),
      commentStore_(commentStore),
      suggestions_(suggestions),
      recent_(recent),
      marked_(marked) {
    // The job can finish work for other words too; onCommentJobFinished sorts those out by word
    // id. With this as the context object, the connection ends when the cubit is destroyed.
    connect(&commentJob_, &CommentJob::finished, this,
            [this](const CommentJobOutcome& outcome) { onCommentJobFinished(outcome); });
}

EditDictionaryCubit::EditDictionaryCubit(QObject* parent)
    : EditDictionaryCubit(sl<CommentJob>(), sl<CommentRepository>(), sl<CommentDatabase>(),
                          sl<DictionarySuggestionDatabase>(), sl<RecentWordsDatabase>(),
                          sl<MarkedWordsDatabase>(), parent) {}

void EditDictionaryCubit::emitWith(const EditDictionaryState::Changes& changes) {
    emitState(state().copyWith(changes));
}

void EditDictionaryCubit::emitStatus(EditDictionaryStatus status) {
    emitWith({.status = status});
}

void EditDictionaryCubit::emitWarning(const QString& message) {
    emitWith({.status = EditDictionaryStatus::showWarningMessage, .warningMessage = message});
}

QCoro::Task<void> EditDictionaryCubit::onInitState(Dictionary word) {
    // Without a category id words_ stays unset. words() then throws StoreError, so the save,
    // remove and compare paths handle it in the same catch as a failing store.
    if (word.category && word.category->id) {
        words_.emplace(*word.category->id);
    }
    EditDictionaryState next = state();
    next.dictionary = word;
    emitState(std::move(next));
    try {
        recent_.recordOpened(word);
    } catch (const StoreError& e) {
        // The word shows all the same; only the list of recent words misses it.
        qCWarning(lcEditWord) << "could not add the word to the recent words:" << e.message();
    }
    if (word.id) {
        // Taken before editing, because setWordTexts later overwrites the texts in the state and
        // recordEdit needs both versions. A word without an id skips this, and original_ stays a
        // default Dictionary.
        original_ = Dictionary();
        original_.id = word.id;
        original_.category = word.category;
        original_.name = word.name;
        original_.description = word.description;
        auto loading = loadComments();
        co_await std::move(loading);
    }
}

// ---- the word --------------------------------------------------------------

void EditDictionaryCubit::setWordTexts(const QString& name, const QString& description) {
    // Changes the state in place and emits nothing itself; the trimmed texts travel with the next
    // status. Afterwards both optionals hold a value, even if it is an empty string, which
    // onBackPressed relies on.
    mutableState().dictionary.name = name.trimmed();
    mutableState().dictionary.description = description.trimmed();
}

DictionaryDatabase& EditDictionaryCubit::words() {
    if (!words_) {
        throw StoreError(QStringLiteral("a word without a category has no word box"));
    }
    return *words_;
}

bool EditDictionaryCubit::isMarked() const {
    try {
        return marked_.contains(state().dictionary);
    } catch (const StoreError& e) {
        qCWarning(lcEditWord) << "could not read the marked words:" << e.message();
        return false;
    }
}

bool EditDictionaryCubit::toggleMark() {
    return marked_.toggle(state().dictionary);
}

// One filled text is enough: the name "book" with an empty description passes. Only when both are
// empty does it emit the empty status and answer false. It reads the state, so setWordTexts must
// come first.
bool EditDictionaryCubit::validateData() {
    const Dictionary& word = state().dictionary;
    if (word.name.value_or(QString()).isEmpty() && word.description.value_or(QString()).isEmpty()) {
        emitStatus(EditDictionaryStatus::empty);
        return false;
    }
    return true;
}

// Lets a StoreError through, from an unbound store as well as a failed write; the caller has to
// catch it.
void EditDictionaryCubit::updateWordInDatabase() {
    words().update(state().dictionary);
}

void EditDictionaryCubit::removeWordFromDatabase() {
    words().remove(state().dictionary);
}

// An edit is recorded with the new word beside original_, a deletion with the word alone.
// StoreError passes to the caller, which by then has already changed the word store.
void EditDictionaryCubit::insertReportToDatabase(SuggestionActionKey action) {
    DictionarySuggestionDatabase& suggestions = suggestions_;
    if (action == SuggestionActionKey::delete_) {
        suggestions.recordDelete(state().dictionary);
    } else {
        suggestions.recordEdit(state().dictionary, original_);
    }
}

void EditDictionaryCubit::onButtonSaveTap(const QString& name, const QString& description) {
    // The first press only turns edit mode on and ignores the texts passed in; a press during edit
    // mode goes on to save.
    if (!state().editMood) {
        emitWith({.editMood = true});
        return;
    }
    setWordTexts(name, description);
    if (validateData()) {
        try {
            updateWordInDatabase();
        } catch (const StoreError&) {
            // Not saved: the screen stays in edit mode with its text.
            emitWarning(R::strings().failure.problemOccurred);
            return;
        }
        // Remembers whether the suggestion was stored, which only chooses between the toast and
        // the warning. The edited status follows in both cases, because the word itself is already
        // saved.
        bool recorded = true;
        try {
            insertReportToDatabase(SuggestionActionKey::edit);
        } catch (const StoreError&) {
            recorded = false;  // the word is saved all the same
        }
        if (recorded) {
            emitStatus(EditDictionaryStatus::show_edited_toast);
        } else {
            emitWarning(R::strings().failure.problemOccurred);
        }
        emitStatus(EditDictionaryStatus::edited);
    } else {
        // Clearing both fields is taken as a wish to remove the word. Two fields holding only
        // spaces are trimmed to empty, so validateData emits empty and then remove_alert asks the
        // question.
        onButtonRemoveWordTap();
    }
    // Reached after a save and after the removal question is raised, but not after a failed store
    // update, which has already returned with edit mode still on.
    emitWith({.editMood = false});
}

void EditDictionaryCubit::onButtonRemoveWordTap() {
    emitStatus(EditDictionaryStatus::remove_alert);
}

void EditDictionaryCubit::onNegativeRemoveDialog() {
    emitStatus(EditDictionaryStatus::exit);
}

void EditDictionaryCubit::onPositiveEditDialog(const QString& name, const QString& description) {
    // Closes the question before the save emits its own statuses. onButtonSaveTap saves only while
    // edit mode is on, as it is when onBackPressed raises save_alert; with it off, the call would
    // merely turn it on.
    emitStatus(EditDictionaryStatus::exit);
    onButtonSaveTap(name, description);
}

void EditDictionaryCubit::onPositiveRemoveDialog(const QString& name, const QString& description) {
    // The word in the state takes the typed texts first, so recordDelete receives those and not
    // the stored ones.
    setWordTexts(name, description);
    try {
        removeWordFromDatabase();
    } catch (const StoreError&) {
        emitStatus(EditDictionaryStatus::exit);  // closes the question; the word stays
        emitWarning(R::strings().failure.problemOccurred);
        return;
    }
    bool recorded = true;
    try {
        insertReportToDatabase(SuggestionActionKey::delete_);
    } catch (const StoreError&) {
        recorded = false;  // the word is gone all the same
    }
    // As with saving, the toast or the warning comes first and the final status, here removed, is
    // emitted last either way.
    if (recorded) {
        emitStatus(EditDictionaryStatus::show_removed_toast);
    } else {
        emitWarning(R::strings().failure.problemOccurred);
    }
    emitStatus(EditDictionaryStatus::removed);
}

void EditDictionaryCubit::onBackPressed(const QString& name, const QString& description) {
    if (!state().editMood) {
        emitStatus(EditDictionaryStatus::exit);
        return;
    }
    setWordTexts(name, description);
    const Dictionary& word = state().dictionary;
    // Both optionals were assigned by setWordTexts just above, so they can be dereferenced without
    // a check.
    if (word.name->isEmpty() && word.description->isEmpty()) {
        onButtonRemoveWordTap();
        return;
    }
    Dictionary stored;
    try {
        stored = words().get(word);
    } catch (const StoreError&) {
        // The word is no longer in its store: there is nothing to save into.
        emitStatus(EditDictionaryStatus::exit);
        return;
    }
    // Compares trimmed texts with the stored ones: for a stored "book", typing " book " gives
    // no_change and "books" gives save_alert.
    emitStatus(sameTexts(stored, word) ? EditDictionaryStatus::no_change
                                       : EditDictionaryStatus::save_alert);
}

bool EditDictionaryCubit::hasUnsavedChanges(const QString& name, const QString& description) {
    if (!state().editMood) {
        return false;
    }
    // Works on a copy, so asking neither changes the word in the state nor emits a status, unlike
    // onBackPressed.
    Dictionary typed = state().dictionary;
    typed.name = name.trimmed();
    typed.description = description.trimmed();
    try {
        return !sameTexts(words().get(typed), typed);
    } catch (const StoreError&) {
        // The word is no longer in its store: there is nothing to save into.
        return false;
    }
}

// For " book " and "a thing " the result is "book : ", a line break, and "a thing".
QString EditDictionaryCubit::shareText(const QString& name, const QString& description) {
    return name.trimmed() + QStringLiteral(" : \n") + description.trimmed();
}

// ---- comments --------------------------------------------------------------

QCoro::Task<void> EditDictionaryCubit::loadComments() {
    const LoadTicket ticket(this);
    emitStatus(EditDictionaryStatus::comments_loading);
    auto loading = loadWordComments(commentService_, commentStore_, state().dictionary, ticket);
    const auto loaded = co_await std::move(loading);
    if (ticket.stale() || !loaded) {
        co_return;
    }
    // The warning is emitted ahead of the list, and the state is read again after it. The closing
    // comments_loaded state therefore builds on the latest one and brings the new comments in.
    if (loaded->warning) {
        emitWarning(*loaded->warning);
    }
    EditDictionaryState next = state().copyWith({.status = EditDictionaryStatus::comments_loaded});
    next.comments = loaded->comments;
    emitState(std::move(next));
}

bool EditDictionaryCubit::onSendCommentTap(QString text) {
    text = text.trimmed();
    if (text.isEmpty()) {
        return false;
    }
    if (!canComment()) {
        emitWarning(kNoCommentsForLocalWord);
        return false;
    }
    // The loading status is emitted only once the job has accepted the text. A refusal leaves the
    // current status alone, and the false answer tells the caller that nothing was sent.
    if (!commentJob_.send(text, state().dictionary)) {
        return false;
    }
    emitStatus(EditDictionaryStatus::comments_loading);
    return true;
}

void EditDictionaryCubit::deleteComment(const Comment& comment) {
    // A removal the job refuses changes nothing here and gives no warning.
    if (commentJob_.remove(comment, state().dictionary)) {
        emitStatus(EditDictionaryStatus::comments_loading);
    }
}

void EditDictionaryCubit::onCommentJobFinished(const CommentJobOutcome& outcome) {
    // Outcomes of other words are ignored. A word without an id does not match an outcome that
    // carries one.
    if (state().dictionary.id != outcome.wordId) {
        return;
    }
    // After a failure comments_loaded is still emitted, to end the loading status set when the job
    // started. The list in the state was not touched, so the earlier comments stay.
    if (!outcome.done) {
        if (!outcome.warning.isEmpty()) {
            emitWarning(outcome.warning);
        }
        emitStatus(EditDictionaryStatus::comments_loaded);
        return;
    }
    // Announces the result before the list is refreshed; a kind other than remove is shown as a
    // sent comment.
    if (outcome.kind == CommentJobOutcome::Kind::remove) {
        emitWith({.status = EditDictionaryStatus::showSuccessMessage,
                  .successMessage = R::strings().ui.commentDeleted});
    } else {
        emitStatus(EditDictionaryStatus::comment_sent);
    }
    // The job succeeded but brought no new list, so the comments already in the state are kept and
    // only the loading status ends.
    if (!outcome.comments) {
        emitStatus(EditDictionaryStatus::comments_loaded);
        return;
    }
    if (outcome.comments->warning) {
        emitWarning(*outcome.comments->warning);
    }
    EditDictionaryState next = state().copyWith({.status = EditDictionaryStatus::comments_loaded});
    next.comments = outcome.comments->comments;
    emitState(std::move(next));
}

QCoro::Task<void> EditDictionaryCubit::reportComment(Comment comment) {
    const LoadTicket ticket(this);
    auto call = commentService_.reportComment(std::move(comment));
    const auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    // Three endings: a failed call shows its error text, an answer containing
    // kReportedSuccessfully counts as reported, and another successful answer is shown as already
    // reported. The list of comments stays the same in each case.
    if (result.isFailure()) {
        emitWarning(NetworkExceptions::getErrorMessage(result.error()));
    } else if (result.data().contains(kReportedSuccessfully)) {
        emitWith({.status = EditDictionaryStatus::showSuccessMessage,
                  .successMessage = R::strings().ui.commentReported});
    } else {
        emitWarning(R::strings().ui.commentAlreadyReported);
    }
}
