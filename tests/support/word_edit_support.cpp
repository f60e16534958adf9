/*
 * Keeps the one harness the word screen tests share and turns the service's coroutine calls into
 * plain waits. A case runs from beginSignedInCase, which stores a session, pushes a plain page and
 * records the navigator's depth, to endWordCase; backToBase waits for that depth. The category,
 * download and comment helpers go through answerOf, while the stored words and suggestions are
 * read straight from the databases, apart from what a screen shows.
 */
#include "support/word_edit_support.h"

#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QPushButton>
#include <QThread>

#include "api_service/category_repository.h"
#include "api_service/comment_repository.h"
#include "api_service/dictionary_repository.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

namespace {
// Navigator depth with just the plain page on it; set anew by each beginSignedInCase.
int baseDepth = 1;
}

// Built on the first call, not at program load; later calls get the same object.
UiHarness& wordHarness() {
    static UiHarness harness;
    return harness;
}

void beginSignedInCase(const QString& phone, bool toursSeen) {
    UiHarness& app = wordHarness();
    UiHarness::CaseOptions options;
    options.toursSeen = toursSeen;
    app.beginCase(options);
    app.storeSession(app.signIn(phone));
    // The tested screens need a page below them to close onto; the depth is read once it is on
    // top.
    app.navigator().push(new Page);
    app.waitForTop<Page>();
    baseDepth = app.navigator().depth();
}

bool backToBase() {
    return spinUntil([] { return wordHarness().navigator().depth() == baseDepth; });
}

void endWordCase() {
    // The service outlives the case, so faults are dropped here to keep them from reaching the
    // next one.
    wordHarness().service().dev("DELETE", QStringLiteral("/dev/faults"));
    wordHarness().endCase();
}

namespace {
// The data of a service call, waited for; nothing when it failed.
template <class T>
std::optional<T> answerOf(QCoro::Task<ApiResult<T>> task) {
    // The callback shares ownership of both, as it may still run after the wait has given up and
    // this function has returned.
    auto answer = std::make_shared<std::optional<T>>();
    auto done = std::make_shared<bool>(false);
    QCoro::connect(std::move(task), &wordHarness().window(),
                   [answer, done](const ApiResult<T>& result) {
                       if (result.isSuccess()) {
                           *answer = result.data();
                       }
                       *done = true;
                   });
    // done is set on failure too, so a failed call ends the wait early and leaves the answer
    // empty.
    spinUntil([done] { return *done; });
    return *answer;
}
}  // namespace

Category storedCategory(const QString& title) {
    const auto categories = answerOf(sl<CategoryRepository>().getCategories());
    for (const Category& category : categories.value_or(QList<Category>())) {
        if (category.title == title) {
            return sl<CategoryDatabase>().add(category);
        }
    }
    // A failed call and an unknown title both end in a default Category, not in an error.
    return {};
}

QList<Dictionary> downloadWords(const Category& category) {
    // An empty list stands for a failed call as well as for a category without words.
    QList<Dictionary> words =
        answerOf(sl<DictionaryRepository>().getDictionariesOfCategory(category))
            .value_or(QList<Dictionary>());
    DictionaryDatabase(category).addAll(words);
    return words;
}

QList<Dictionary> storedWords(const Category& category) {
    return DictionaryDatabase(category).getAll();
}

// The name has to match exactly, blanks included; of two equal names the first in store order
// wins.
std::optional<Dictionary> storedWord(const Category& category, const QString& name) {
    for (const Dictionary& word : storedWords(category)) {
        if (word.name == name) {
            return word;
        }
    }
    return std::nullopt;
}

bool postComment(const Dictionary& word, const QString& text) {
    return answerOf(sl<CommentRepository>().sendComment(text, word)).has_value();
}

QList<DictionarySuggestion> keptSuggestions() {
    return sl<DictionarySuggestionDatabase>().getAll();
}

Opened openForResult(QWidget* page) {
    Opened opened;
    // The callback keeps its own reference, so the value has a place to land even when the caller
    // has dropped Opened.
    auto result = opened.result;
    QCoro::connect(wordHarness().navigator().pushForResult(page), &wordHarness().navigator(),
                   [result](const QVariant& value) { *result = value; });
    return opened;
}

bool pressDialogButton(const QString& text) {
    return pressDialogButton(&wordHarness().window(), text);
}

AlertDialogSimple* showingDialog() {
    return AlertDialogSimple::showing(&wordHarness().window());
}

bool toastIsWarning() {
    // No toast on screen counts as no warning.
    ToastWidget* toast = currentToast();
    return toast && toast->background() == QColor::fromRgba(ToastWidget::kWarning);
}

int requestsTo(const QString& prefix) {
    const QJsonObject paths = wordHarness()
                                  .service()
                                  .dev("GET", QStringLiteral("/dev/requests"))
                                  .object()["paths"]
                                  .toObject();
    // Adds up the calls of the matching paths: with "/a/1" called twice and "/a/2" once, "/a/"
    // gives 3.
    int count = 0;
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        if (it.key().startsWith(prefix) || it.key().contains(prefix)) {
            count += it.value().toInt();
        }
    }
    return count;
}
