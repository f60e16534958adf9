/*
 * Joins one word's fields, its comments and a comment input row to a cubit. Taps and typed text go
 * from the widgets to the cubit, which emits a new state whose status picks the reaction here.
 * onStateChanged sorts these emissions: a changed mood updates the fields and the top bar, the
 * init and comment loading statuses redraw the comments panel, and the rest lead to a toast, a
 * question, a cleared comment field or the closing of the page. The name and description being
 * typed live in the fields, so calls that need them read them there at that moment.
 */
#include "page/edit_dictionary_page/edit_dictionary_page.h"

#include "page/common/window_close_question.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/coro.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "page/common/comments_panel.h"
#include "page/common/page_closing.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/edit_dictionary_page/comment_input_row.h"
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"
#include "page/edit_dictionary_page/edit_dictionary_result.h"
#include "page/edit_dictionary_page/edit_top_bar.h"
#include "platform/share_sheet.h"
#include "utils/r.h"
#include "utils/tips_utils.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/focus_mark.h"
#include "widget/toasts/toasts.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {
// A question whose buttons act only while the page lives; otherwise they just
// close it.
using PageAction = std::function<void()>;
AlertDialogSimple::Action guarded(QPointer<QWidget> page, PageAction action) {
    return [page, action = std::move(action)](AlertDialogSimple& d) {
        if (!page) {
            d.dismiss();
            return;
        }
        // The check above has just run, so an action that captured the page as a raw pointer can
        // use it here. The dialog is not dismissed on this path by guarded itself; that happens
        // only when the page is gone.
        action();
    };
}
}  // namespace

// The widgets and connections have to exist before open() is launched in the last line, because
// its first part runs at once and may already emit states that reach body_, topBar_ and
// commentRow_. The word is moved away there too, so everything that reads it comes earlier.
EditDictionaryPage::EditDictionaryPage(Dictionary word, QWidget* parent)
    : GradientPage(parent),
      cubit_(new EditDictionaryCubit(this)),
      tips_(sl<TipsUtils>()),
      shareSheet_(sl<ShareSheet>()) {
    setAccessibleName(word.name.value_or(QString()));
    setLayoutDirection(Qt::RightToLeft);
    QPointer<EditDictionaryPage> self(this);
    topBar_ = new EditTopBar(this);
    // Both callbacks go through a QPointer, so a call that arrives after the page is destroyed
    // does nothing.
    body_ = new WordDetailBody(
        [self](const Comment& c) {
            if (self) {
                self->askToDeleteComment(c);
            }
        },
        [self](const Comment& c) {
            if (self) {
                self->askToReportComment(c);
            }
        });
    commentRow_ = new CommentInputRow(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar_);
    column->addWidget(body_, 1);
    column->addWidget(commentRow_);

    body_->fields()->setTexts(word.name.value_or(QString()), word.description.value_or(QString()));
    // Read-only agrees with shownEditMood_ starting as false. applyEditMood runs only when the
    // mood differs from that field, so a different start here would stay uncorrected until the
    // first change.
    body_->fields()->setReadOnly(true);

    // The arrow is the mouse's way back: in edit mode it asks before typed text goes, as
    // Escape does.
    connect(topBar_->backButton(), &QToolButton::clicked, this, [this] { onBackRequested(); });
    connect(topBar_->starButton(), &QToolButton::clicked, this, &EditDictionaryPage::onStarTap);
    auto* star = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    // Only while the keyboard is on this screen: a question or a tour in front hears it first.
    star->setContext(Qt::WidgetWithChildrenShortcut);
    connect(star, &QShortcut::activated, this, &EditDictionaryPage::onStarTap);
    connect(topBar_->shareButton(), &QToolButton::clicked, this, &EditDictionaryPage::onShareTap);
    connect(topBar_->trashButton(), &QToolButton::clicked, this,
            [this] { cubit_->onButtonRemoveWordTap(); });
    // Pencil and save picture share one button, so the same call is made in both moods, with the
    // texts as they stand at the click.
    connect(topBar_->editSaveButton(), &QToolButton::clicked, this, [this] {
        cubit_->onButtonSaveTap(body_->fields()->name(), body_->fields()->description());
    });
    connect(commentRow_, &CommentInputRow::sendRequested, this, &EditDictionaryPage::onSendComment);
    connect(cubit_, &CubitBase::stateChanged, this, &EditDictionaryPage::onStateChanged);
    // A QCoro task starts running when it is created, not when it is awaited, so this comes after
    // the stateChanged connection.
    launch(this, open(std::move(word)));
}

// Starts the cubit's loading, shows the mark as soon as the word is in the state, and offers the
// tour only after the loading has ended. The ticket is checked after each point where the page may
// have been left, before any member is touched.
QCoro::Task<void> EditDictionaryPage::open(Dictionary word) {
    const LoadTicket ticket(this);
    // The word is in the state (and among the recent words) before the comments are asked for.
    QCoro::Task<void> opening = cubit_->onInitState(std::move(word));
    if (ticket.stale()) {
        co_return;
    }
    // Read between the start of the task and its co_await, so the star is right without waiting
    // for the comments.
    topBar_->setMarked(cubit_->isMarked());
    co_await std::move(opening);
    if (ticket.stale()) {
        co_return;
    }
    startTourIfUnseen();
}

// The tour comes one second later, when the page has had time to appear. The watched flag is
// stored only if the guide reports true; after false the next opened page offers the tour again.
void EditDictionaryPage::startTourIfUnseen() {
    if (tips_.isWatchedEditDictionaryTip()) {
        return;
    }
    QPointer<EditDictionaryPage> self(this);
    QTimer::singleShot(1000, this, [self] {
        if (!self) {
            return;
        }
        VideoTargetGuide::instance().showTutorialEditDictionary(
            self, self->topBar_->editSaveButton(), self->topBar_->trashButton(),
            self->topBar_->shareButton(), self->commentRow_->field(),
            [&tips = self->tips_](bool seen) {
                if (seen) {
                    tips.watchedEditDictionaryTip();
                }
            });
    });
}

void EditDictionaryPage::onStarTap() {
    bool marked = false;
    try {
        // toggleMark returns the mark as it is afterwards, which picks both the star picture and
        // the toast text. If it throws StoreError, the star keeps its former picture and only the
        // warning is shown.
        marked = cubit_->toggleMark();
    } catch (const StoreError& e) {
        showToastWarning(this, UserMessage::forStoreError(e));
        return;
    }
    topBar_->setMarked(marked);
    showToastSuccess(this,
                     marked ? QStringLiteral("به نشان‌شده‌ها افزوده شد")
                            : QStringLiteral("از نشان‌شده‌ها برداشته شد"));
}

// Nothing closes here directly: the cubit compares or asks, and its emitted status is carried out
// in listen().
void EditDictionaryPage::onBackRequested() {
    cubit_->onBackPressed(body_->fields()->name(), body_->fields()->description());
}

// With nothing unsaved, decide(true) is called at once and no question appears. Otherwise decide
// is handed on to the question, together with a callback that saves.
void EditDictionaryPage::onWindowCloseRequested(const std::function<void(bool close)>& decide) {
    const QString name = body_->fields()->name();
    const QString description = body_->fields()->description();
    if (!cubit_->hasUnsavedChanges(name, description)) {
        decide(true);
        return;
    }
    QPointer<EditDictionaryPage> self(this);
    askBeforeWindowCloses(
        this, R::strings().ui.saveQuestion,
        [self] {
            // The fields are read again at this point instead of using the two copies above, so
            // the save takes what they hold when the question is answered.
            self->cubit_->onButtonSaveTap(self->body_->fields()->name(),
                                          self->body_->fields()->description());
            // The status is looked at right after the save call returns, and only edited counts as
            // saved. Any other status, such as empty for blank texts, gives false.
            return self && self->cubit_->state().status == EditDictionaryStatus::edited;
        },
        decide);
}

// ---- state -----------------------------------------------------------------

void EditDictionaryPage::onStateChanged() {
    const EditDictionaryState& state = cubit_->state();
    if (state.editMood != shownEditMood_) {
        // An emission that changes the mode: the fields follow it, and the
        // reaction to the status it carries has happened already.
        shownEditMood_ = state.editMood;
        applyEditMood();
        return;
    }
    switch (state.status) {
        case EditDictionaryStatus::init:
        case EditDictionaryStatus::comments_loading:
        case EditDictionaryStatus::comments_loaded:
            rebuild();
            break;
        default:
            listen();
            break;
    }
}

void EditDictionaryPage::applyEditMood() {
    const bool editing = cubit_->state().editMood;
    body_->fields()->setReadOnly(!editing);
    topBar_->setEditMood(editing);
    if (editing) {
        body_->fields()->nameField()->setFocus(Qt::OtherFocusReason);
    }
}

// Redraws the comments panel from the state; the name and description fields are left alone, so a
// comments load that ends while the user is typing does not overwrite the text.
void EditDictionaryPage::rebuild() {
    const EditDictionaryState& state = cubit_->state();
    CommentsPanel* panel = body_->panel();
    switch (state.status) {
        case EditDictionaryStatus::init:
            panel->showIdle();
            break;
        case EditDictionaryStatus::comments_loading:
            panel->showLoading();
            break;
        case EditDictionaryStatus::comments_loaded:
            panel->showComments(state.comments);
            break;
        default:
            return;
    }
    body_->updatePanelVisibility();
    // New comment rows join the end of the Tab order: the comment field and
    // its send button come after them again, as they stand on screen.
    FocusMark::placeAfterContents(body_, commentRow_->field());
    QWidget::setTabOrder(commentRow_->field(), commentRow_->sendButton());
}

// Carries out the one-time reactions. The state keeps its last status, so running this again
// without a new emission would repeat the toast, question or closing.
void EditDictionaryPage::listen() {
    const EditDictionaryState& state = cubit_->state();
    const auto& ui = R::strings().ui;
    switch (state.status) {
        case EditDictionaryStatus::show_edited_toast:
            // Outside edit mode this status passes silently.
            if (state.editMood) {
                showToastSuccess(this, ui.edited);
            }
            break;
        case EditDictionaryStatus::show_removed_toast:
            showToastSuccess(this, ui.deleted);
            break;
        case EditDictionaryStatus::showWarningMessage:
            showToastWarning(this, state.warningMessage);
            break;
        case EditDictionaryStatus::showSuccessMessage:
            showToastSuccess(this, state.successMessage);
            break;
        case EditDictionaryStatus::save_alert:
            askToSave();
            break;
        case EditDictionaryStatus::remove_alert:
            askToRemove();
            break;
        case EditDictionaryStatus::empty:
            showToastWarning(this, ui.titleAndNoteEmpty);
            break;
        case EditDictionaryStatus::edited:
            // The result is delivered only while this page is the current one; otherwise the
            // emission leaves it open.
            if (PageClosing::isCurrent(this)) {
                PageClosing::closePage(this, EditDictionaryResult::edited(state.dictionary));
            }
            break;
        case EditDictionaryStatus::removed:
            // A question still showing over this page is dismissed first, so it does not outlive
            // the page it belongs to.
            if (AlertDialogSimple* question = AlertDialogSimple::showing(this)) {
                question->dismiss();
            }
            PageClosing::closePage(this, EditDictionaryResult::removed(state.dictionary));
            break;
        case EditDictionaryStatus::comment_sent:
            onCommentSent();
            break;
        case EditDictionaryStatus::no_change:
        case EditDictionaryStatus::exit:
            // These two statuses close without an EditDictionaryResult, so the opener gets no word
            // back.
            PageClosing::closeTopmost(this);
            break;
        // onStateChanged sends these to rebuild() instead. Listing them in place of a default lets
        // a compiler that checks enum switches point here when a status is added.
        case EditDictionaryStatus::init:
        case EditDictionaryStatus::comments_loading:
        case EditDictionaryStatus::comments_loaded:
            break;
    }
}

// ---- actions ---------------------------------------------------------------

void EditDictionaryPage::onShareTap() {
    // Shares the text in the fields, so edits not yet saved are included.
    shareSheet_.shareText(this, EditDictionaryCubit::shareText(body_->fields()->name(),
                                                               body_->fields()->description()));
}

void EditDictionaryPage::onSendComment(const QString& text) {
    // The text stays in the field until the service took it: a send that fails (offline, a
    // refusal) leaves it there to send again.
    if (cubit_->onSendCommentTap(text)) {
        sentComment_ = text;
    }
}

void EditDictionaryPage::onCommentSent() {
    // Text typed on meanwhile is a new comment: it stays.
    if (!sentComment_.isEmpty() && commentRow_->text() == sentComment_) {
        commentRow_->clearAndUnfocus();
    }
    sentComment_.clear();
}

void EditDictionaryPage::askToSave() {
    QPointer<QWidget> self(this);
    // Declining goes to the same cubit handler in this question and in the one for removal. The
    // raw this in the actions relies on guarded checking the page first.
    const auto negative = guarded(self, [this] { cubit_->onNegativeRemoveDialog(); });
    alertDialogSimple(this, negative,
                      guarded(self,
                              [this] {
                                  // Read when the button is pressed, not when the question was
                                  // opened.
                                  cubit_->onPositiveEditDialog(body_->fields()->name(),
                                                               body_->fields()->description());
                              }),
                      R::strings().ui.saveQuestion, negative)
        ->open();
}

void EditDictionaryPage::askToRemove() {
    QPointer<QWidget> self(this);
    const auto negative = guarded(self, [this] { cubit_->onNegativeRemoveDialog(); });
    alertDialogSimple(this, negative,
                      guarded(self,
                              [this] {
                                  cubit_->onPositiveRemoveDialog(body_->fields()->name(),
                                                                 body_->fields()->description());
                              }),
                      R::strings().ui.sureToDelete, negative)
        ->open();
}

void EditDictionaryPage::askToDeleteComment(const Comment& comment) {
    // The comment is captured by copy, because the answer comes later and the reference may no
    // longer be valid by then.
    askThen(this, R::strings().ui.sureToDeleteYourComment, [this, comment] {
        commentRow_->field()->clearFocus();
        cubit_->deleteComment(comment);
    });
}

void EditDictionaryPage::askToReportComment(const Comment& comment) {
    askThen(this, R::strings().ui.sureToReportComment, [this, comment] {
        commentRow_->field()->clearFocus();
        // Reporting is a coroutine and needs launch to run it for this page, unlike deleteComment,
        // which is called directly.
        launch(this, cubit_->reportComment(comment));
    });
}
