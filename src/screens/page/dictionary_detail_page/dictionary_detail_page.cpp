/*
 * Shows a word in read-only fields with a comments panel driven by the cubit. The constructor
 * fills the fields once, connects to stateChanged and then starts onInitState. From there a state
 * change passes through rebuild, which sets the panel, and then listen, which shows a toast for a
 * warning.
 */
#include "page/dictionary_detail_page/dictionary_detail_page.h"

#include <QVBoxLayout>

#include "core/coro.h"
#include "page/common/comments_panel.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/dictionary_detail_page/dictionary_detail_cubit.h"
#include "utils/r.h"
#include "widget/category_view/titled_app_bar.h"
#include "widget/toasts/toasts.h"

DictionaryDetailPage::DictionaryDetailPage(Dictionary word, QWidget* parent)
    : GradientPage(parent), cubit_(new DictionaryDetailCubit(this)), body_(new WordDetailBody) {
    setAccessibleName(word.name.value_or(R::strings().ui.wordDetails));
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitledAppBar(R::strings().ui.wordDetails, this));
    column->addWidget(body_, 1);
    body_->fields()->setTexts(word.name.value_or(QString()), word.description.value_or(QString()));
    body_->fields()->setReadOnly(true);

    // The connection must exist before onInitState is called, because that coroutine emits the
    // word's state before its first wait.
    connect(cubit_, &CubitBase::stateChanged, this, [this] {
        rebuild();
        listen();
    });
    // The word is moved away here, so this has to stay after the lines that read its name and
    // description.
    launch(this, cubit_->onInitState(std::move(word)));
}

void DictionaryDetailPage::rebuild() {
    const DictionaryDetailState& state = cubit_->state();
    CommentsPanel* panel = body_->panel();
    switch (state.status) {
        case DictionaryDetailStatus::init:
            panel->showIdle();
            break;
        case DictionaryDetailStatus::comments_loading:
            panel->showLoading();
            break;
        case DictionaryDetailStatus::comments_loaded:
            panel->showComments(state.comments);
            break;
        // A warning leaves the panel as it was, still loading, until the comments_loaded state
        // that follows it.
        case DictionaryDetailStatus::showWarningMessage:
            return;
    }
    body_->updatePanelVisibility();
}

void DictionaryDetailPage::listen() {
    const DictionaryDetailState& state = cubit_->state();
    if (state.status == DictionaryDetailStatus::showWarningMessage) {
        showToastWarning(this, state.warningMessage);
    }
}
