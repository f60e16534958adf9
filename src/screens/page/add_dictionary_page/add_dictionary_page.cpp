/*
 * Shows the form for adding a word and leaves the decisions to its cubit. The add button, a back
 * request and the save question pass the current field texts to the cubit, and listen() turns the
 * status it emits into a toast, a question or the closing of a page. Closing the whole window
 * takes a separate route, which saves through the same cubit call and reports the outcome to the
 * caller's callback. Callbacks that can outlive the page hold it through a QPointer.
 */
#include "page/add_dictionary_page/add_dictionary_page.h"

#include "page/common/window_close_question.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "model/suggestion_labels.h"
#include "page/add_dictionary_page/add_dictionary_cubit.h"
#include "page/common/page_closing.h"
#include "page/common/word_fields.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "widget/buttons/custom_button.h"
#include "widget/category_view/titled_app_bar.h"
#include "widget/curve_clipper.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/toasts/toasts.h"

AddDictionaryPage::AddDictionaryPage(Category category, QWidget* parent)
    : Page(parent), cubit_(new AddDictionaryCubit(std::move(category), this)) {
    setAccessibleName(R::strings().ui.addWord);
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitledAppBar(R::strings().ui.addWord, this));

    header_ = new CurvedHeader(this);
    auto* headerColumn = new QVBoxLayout(header_);
    headerColumn->setContentsMargins(16, 25, 16, 0);
    fields_ = new WordFields(header_);
    fields_->setDescriptionBoxHeight(250);
    headerColumn->addWidget(fields_);
    headerColumn->addStretch();
    column->addWidget(header_);

    auto* label = new QLabel(suggestionActionType[SuggestionActionKey::add]);
    label->setFont(Theme::font(Theme::kIranSans, 22, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setAlignment(Qt::AlignCenter);
    addButton_ = new CustomButton(label, kButtonHeight, this);
    addButton_->setObjectName(QStringLiteral("addWordButton"));
    addButton_->setFixedWidth(kButtonWidth);
    column->addStretch();
    column->addWidget(addButton_, 0, Qt::AlignHCenter);
    column->addStretch();

    connect(addButton_, &CustomButton::tapped, this,
            [this] { cubit_->onButtonSaveTap(fields_->name(), fields_->description()); });
    connect(cubit_, &CubitBase::stateChanged, this, &AddDictionaryPage::listen);
}

void AddDictionaryPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    // The header's height follows the window and not this page: at a window height of 801 it is
    // 0.75 * 801 = 600.75, cut to 600. The page's own height is used only when there is no window.
    const int windowHeight = window() ? window()->height() : height();
    header_->setFixedHeight(static_cast<int>(kHeaderShare * windowHeight));
}

void AddDictionaryPage::onBackRequested() {
    cubit_->onBackPressed(fields_->name(), fields_->description());
}

void AddDictionaryPage::onWindowCloseRequested(const std::function<void(bool close)>& decide) {
    // With nothing but spaces in both fields there is nothing to lose, so the window may close
    // without a question.
    if (fields_->name().trimmed().isEmpty() && fields_->description().trimmed().isEmpty()) {
        decide(true);
        return;
    }
    QPointer<AddDictionaryPage> self(this);
    askBeforeWindowCloses(
        this, R::strings().ui.saveQuestion,
        [self] {
            self->cubit_->onButtonSaveTap(self->fields_->name(), self->fields_->description());
            // A successful save makes listen() close this page, so the pointer is tested before
            // the status is read. A duplicate name or empty fields leave another status and give
            // false.
            return self && self->cubit_->state().status == AddDictionaryStatus::successful;
        },
        decide);
}

void AddDictionaryPage::listen() {
    const AddDictionaryState& state = cubit_->state();
    switch (state.status) {
        case AddDictionaryStatus::init:
            break;
        case AddDictionaryStatus::successful:
            // The word is stored in both branches. A message here means that only its suggestion
            // could not be kept, so the page still closes with kAdded.
            if (state.warningMessage.isEmpty()) {
                showToastSuccess(this, R::strings().ui.added);
            } else {
                showToastWarning(this, state.warningMessage);
            }
            PageClosing::closePage(this, kAdded);
            break;
        case AddDictionaryStatus::save_alert:
            askToSave();
            break;
        case AddDictionaryStatus::duplicate:
            showToastWarning(this, R::strings().ui.titleAlreadySaved);
            break;
        case AddDictionaryStatus::empty:
            showToastWarning(this, R::strings().ui.titleAndNoteEmpty);
            break;
        case AddDictionaryStatus::showWarningMessage:
            showToastWarning(this, state.warningMessage);
            break;
        case AddDictionaryStatus::exit:
            // Closes whatever is on top, so one status serves both the open save question and the
            // page itself.
            PageClosing::closeTopmost(this);
            break;
    }
}

void AddDictionaryPage::askToSave() {
    QPointer<AddDictionaryPage> self(this);
    auto negative = [self](AlertDialogSimple& d) {
        // If the page is gone there is no cubit left to answer, so the dialog has to dismiss
        // itself.
        if (!self) {
            d.dismiss();
            return;
        }
        // The dialog is not dismissed here: the cubit answers with a status, and listen() closes
        // the topmost route on exit.
        self->cubit_->onNegativeDialog();
    };
    AlertDialogSimple* dialog = alertDialogSimple(
        this, negative,
        [self](AlertDialogSimple& d) {
            if (!self) {
                d.dismiss();
                return;
            }
            // The texts are read when the button is pressed, not when the question was opened.
            self->cubit_->onPositiveDialog(self->fields_->name(), self->fields_->description());
        },
        R::strings().ui.saveQuestion, negative);
    dialog->open();
}
