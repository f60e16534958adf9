/*
 * Loads the words of the downloaded categories for the search screen and arranges the extra
 * sections shown with a query. A load reads the category ids first, then joins the word stores off
 * the thread through the shared snapshot. A refresh goes through the same load after emptying the
 * search text. Both check their ticket after the pause, so a load that went stale meanwhile
 * changes nothing more.
 */
#include "page/search_dictionaries_page/search_dictionaries_cubit.h"

#include <QSet>

#include "core/coro.h"
#include "core/pause.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "words/downloaded_words.h"
#include "words/word_search_snapshot.h"

SearchDictionariesCubit::SearchDictionariesCubit(CategoryDatabase& categories, QObject* parent)
    : WordListCubit(parent), categories_(categories) {}

SearchDictionariesCubit::SearchDictionariesCubit(QObject* parent)
    : SearchDictionariesCubit(sl<CategoryDatabase>(), parent) {}

QCoro::Task<void> SearchDictionariesCubit::init() {
    const LoadTicket ticket(this);
    emitLoading();
    co_await pauseFor(this, kLoadWait);
    if (ticket.stale()) {
        co_return;
    }
    // The categories box is small; the word boxes are read on a worker.
    const QList<qint64> categoryIds = readCategoryIds();
    // The lambda carries its own copy of the ids and readWordsOf is static, so the worker touches
    // neither this cubit nor its category store.
    QCoro::Task<void> loading =
        loadPreparedOffThread([categoryIds] { return readWordsOf(categoryIds); });
    co_await std::move(loading);
}

QCoro::Task<void> SearchDictionariesCubit::onRefresh() {
    const LoadTicket ticket(this);
    co_await pauseFor(this, kRefreshWait);
    if (ticket.stale()) {
        co_return;
    }
    // Done after the ticket check, so a stale refresh leaves the typed text alone. The pauses add
    // up: 500 ms here, then the 400 ms of init().
    setSearchText(QString());
    auto loading = init();
    co_await std::move(loading);
}

QList<qint64> SearchDictionariesCubit::readCategoryIds() const {
    return DownloadedWords::categoryIds(categories_);
}

std::shared_ptr<LoadedWords> SearchDictionariesCubit::readWordsOf(
    const QList<qint64>& categoryIds) {
    return WordSearchSnapshot::loadedFrom(DownloadedWords::readParts(categoryIds));
}

QList<std::pair<QString, QList<qsizetype>>> SearchDictionariesCubit::sectionsFor(
    const QString& text, const QList<qsizetype>& names) const {
    if (text.isEmpty()) {
        return {};
    }
    // Positions index the full list, and one already shown is not repeated under the descriptions.
    // With names {4} and descriptions matching {4, 9}, the only section holds {9}. With no names,
    // similar {2} and descriptions {2, 7}, the sections hold {2} and {7}. A section is appended
    // even when its list is empty.
    QList<std::pair<QString, QList<qsizetype>>> sections;
    QSet<qsizetype> shown(names.begin(), names.end());
    if (names.isEmpty()) {
        const QList<qsizetype> similar = fullList().similarTo(text);
        shown.unite(QSet<qsizetype>(similar.begin(), similar.end()));
        sections.append({kSimilarTitle, similar});
    }
    QList<qsizetype> described;
    for (const qsizetype position : fullList().describing(text)) {
        if (!shown.contains(position)) {
            described.append(position);
        }
    }
    sections.append({kDescriptionsTitle, std::move(described)});
    return sections;
}

void SearchDictionariesCubit::beforeFullListChanges() {
    // Its list may be the one this screen shows: let go of it, so that the change does not
    // copy every word (the stores change with it, so the snapshot is out of date anyway).
    WordSearchSnapshot::forget();
}
