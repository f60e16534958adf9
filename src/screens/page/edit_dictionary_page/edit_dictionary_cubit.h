#pragma once

#include <QCoroTask>
#include <optional>

#include "core/cubit.h"
#include "database/dictionary_database.h"
#include "model/suggestion_labels.h"
#include "page/edit_dictionary_page/edit_dictionary_state.h"

// The edit screen's word: edit mode, saving and deleting in the category's
// word store with their suggestions, and the word's comments at the service.
// Operations that judge the fields take their texts; the word in the state
// gets the trimmed texts before it is saved, deleted or compared.
class CommentDatabase;
class CommentJob;
struct CommentJobOutcome;
class CommentRepository;
class DictionarySuggestionDatabase;
class MarkedWordsDatabase;
class RecentWordsDatabase;

class EditDictionaryCubit : public Cubit<EditDictionaryState> {
    Q_OBJECT
  public:
    EditDictionaryCubit(CommentJob& comments, CommentRepository& commentService,
                        CommentDatabase& commentStore, DictionarySuggestionDatabase& suggestions,
                        RecentWordsDatabase& recent, MarkedWordsDatabase& marked,
                        QObject* parent = nullptr);
    // With the registry's services.
    explicit EditDictionaryCubit(QObject* parent);

    // Binds the word store, puts the word in the state, adds it to the recent
    // words and, for a word with a service id, keeps its original texts and
    // loads its comments. Done once the comments have answered.
    QCoro::Task<void> onInitState(Dictionary word);

    // The pencil/save button: enters edit mode, or saves.
    void onButtonSaveTap(const QString& name, const QString& description);
    void onButtonRemoveWordTap();
    void onPositiveRemoveDialog(const QString& name, const QString& description);
    void onNegativeRemoveDialog();
    void onPositiveEditDialog(const QString& name, const QString& description);
    // Whether the fields hold text that closing the page now would lose: in edit mode, texts
    // other than the stored word's.
    bool hasUnsavedChanges(const QString& name, const QString& description);
    // A back request that is not the top bar's arrow.
    void onBackPressed(const QString& name, const QString& description);

    // The text handed to the share sheet.
    static QString shareText(const QString& name, const QString& description);

    // Whether comments can be written for the word (it has a service id).
    bool canComment() const { return state().dictionary.id.has_value(); }
    // Writing and deleting go to the session's CommentJob; this holder shows how they end.
    // Answers whether a send started (not for blank text, a word of this device only, or
    // while another comment job of the word runs).
    bool onSendCommentTap(QString text);
    void deleteComment(const Comment& comment);
    QCoro::Task<void> reportComment(Comment comment);

    const Dictionary& originalDictionary() const { return original_; }

    // Whether the word is among the marked words (false when that store cannot be read).
    bool isMarked() const;
    // Marks the word or takes its mark away; answers whether it is marked now. Throws
    // StoreError when the store cannot be changed.
    bool toggleMark();

  private:
    void emitWith(const EditDictionaryState::Changes& changes);
    void emitStatus(EditDictionaryStatus status);
    void emitWarning(const QString& message);
    void setWordTexts(const QString& name, const QString& description);
    bool validateData();
    DictionaryDatabase& words();
    void updateWordInDatabase();
    void removeWordFromDatabase();
    void insertReportToDatabase(SuggestionActionKey action);
    QCoro::Task<void> loadComments();
    void onCommentJobFinished(const CommentJobOutcome& outcome);

    CommentJob& commentJob_;
    CommentRepository& commentService_;
    CommentDatabase& commentStore_;
    DictionarySuggestionDatabase& suggestions_;
    RecentWordsDatabase& recent_;
    MarkedWordsDatabase& marked_;
    std::optional<DictionaryDatabase> words_;
    Dictionary original_;
};
