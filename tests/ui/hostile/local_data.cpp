/*
 * Prepares what a signed-in user has on the device before a case and checks afterwards that it is
 * still there. beginSignedInCase() comes first, then seed() downloads and stores the data, and
 * damage() compares the stores with the values seed() noted. The session is shared between cases
 * until forgetSession() drops it.
 */
#include "local_data.h"

#include <qcoro/qcorotask.h>
#include <QStringList>
#include <optional>

#include "api_service/category_repository.h"
#include "api_service/dictionary_repository.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/service_answers.h"

namespace {

const QString kCardiology = QStringLiteral("قلب و عروق");
const QString kHypertension = QStringLiteral("فشار خون بالا");
// Padded to seven digits after 0914, so the first user is 09140000001. It is not reset with the
// session, so the next sign-in uses a new number.
int phoneNumber = 0;
std::optional<User> session;

}  // namespace

void beginSignedInCase(UiHarness& app) {
    app.beginCase();
    // One user serves every case until its token is refused (signing in takes
    // a quarter of a second).
    if (!session) {
        session = app.signIn(QStringLiteral("0914%1").arg(++phoneNumber, 7, 10, QChar('0')));
    }
    app.storeSession(*session);
    // The screens open over a plain page; its fade-in need not end first.
    app.navigator().push(new Page);
}

void forgetSession() {
    session.reset();
}

QList<Dictionary> storedWords(const Category& category) {
    return DictionaryDatabase(category).getAll();
}

LocalData LocalData::seed(UiHarness& app) {
    LocalData data;
    data.app = &app;
    // A failed answer counts as an empty list, which leaves data.category default-constructed.
    for (const Category& category :
         answerOf(sl<CategoryRepository>().getCategories()).value_or(QList<Category>())) {
        if (category.title == kCardiology) {
            data.category = sl<CategoryDatabase>().add(category);
        }
    }
    QList<Dictionary> words =
        answerOf(sl<DictionaryRepository>().getDictionariesOfCategory(data.category))
            .value_or(QList<Dictionary>());
    DictionaryDatabase store(data.category);
    store.addAll(words);
    // Read back from the store, so serviceWord is the stored record and not the downloaded copy.
    for (const Dictionary& word : store.getAll()) {
        if (word.name == kHypertension) {
            data.serviceWord = word;
        }
    }

    Dictionary added;
    added.name = kKeptWordName;
    added.description =
        QStringLiteral("شرح واژه‌ای که هنوز فرستاده نشده");
    added.category = SharedRecord<Category>(data.category);
    data.addedWord = store.add(added);
    sl<DictionarySuggestionDatabase>().recordAdd(data.addedWord, data.category);
    // Counted after the user's own word went in: 20 downloaded words give 21.
    data.wordCount = store.getAll().size();
    return data;
}

// Gathers all mismatches instead of stopping at the first, so one failure message shows the whole
// loss.
QString LocalData::damage() const {
    QStringList found;
    if (sl<CategoryDatabase>().getAll().size() != 1) {
        found << QStringLiteral("the downloaded category is gone");
    }
    const QList<Dictionary> words = storedWords(category);
    if (words.size() != wordCount) {
        found << QStringLiteral("the word box holds %1 words, not %2")
                     .arg(words.size())
                     .arg(wordCount);
    }
    const auto kept = sl<DictionarySuggestionDatabase>().getAll();
    if (kept.size() != 1 || kept.first().name != kKeptWordName) {
        found << QStringLiteral("%1 kept suggestions instead of the one added").arg(kept.size());
    }
    return found.join(QStringLiteral("; "));
}
