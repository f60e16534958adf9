#pragma once

#include <QCoroTask>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "core/coro.h"
#include "core/cubit.h"
#include "core/off_thread.h"
#include "core/pause.h"
#include "page/common/word_list_actions.h"
#include "page/common/word_list_state.h"

// What the two word screens share: the full list as loaded and the words shown
// from it, filtering on every edit of the search text, sorting on request, the
// tap on a word, and bringing the list in step with what the edit screen
// reports. Loading is each screen's own.
template <class Status>
class WordListCubit : public Cubit<WordListState<Status>>, public WordListActions {
  public:
    using State = WordListState<Status>;
    static constexpr std::chrono::milliseconds kSortWait{1000};

    explicit WordListCubit(QObject* parent = nullptr) : Cubit<State>(State(), parent) {}

    // The search field's text as last reported (or cleared by a refresh).
    const QString& searchText() const override { return searchText_; }
    const DisplayedWords& shownWords() const override { return this->state().dictionaries; }
    QList<WordSection> shownSections() const override { return this->state().sections; }
    const LoadedWords& fullList() const { return *full_; }

    // The words of the full list that match `text`, in load order.
    void onTextSearchChange(const QString& text) override {
        searchText_ = text;
        State next = this->state().copyWith(Status::loaded);
        next.dictionaries = DisplayedWords(full_, full_->matching(text));
        next.sections.clear();
        for (auto& [title, positions] : sectionsFor(text, next.dictionaries.positions())) {
            if (!positions.isEmpty()) {
                next.sections.append(
                    WordSection{title, DisplayedWords(full_, std::move(positions))});
            }
        }
        this->emitState(std::move(next));
    }
    // Words whose normalized name contains `text` / whose stored name does.
    DisplayedWords getDictionariesNormal(const QString& text) const {
        return DisplayedWords(full_, full_->index().normalizedContaining(text));
    }
    DisplayedWords getDictionariesUnNormal(const QString& text) const {
        return DisplayedWords(full_, full_->index().storedContaining(text));
    }

    // Re-sorts the words shown (not the full list), shows the loading view for
    // a second, then the list as it stands by then.
    QCoro::Task<void> onAscendingTap() override { return sortShown(true); }
    QCoro::Task<void> onDescendingTap() override { return sortShown(false); }

    void onDictionaryItemTap(const Dictionary& word) override {
        this->emitState(this->state().copyWith(Status::navigate_to_edit_word_page, word));
    }

    // The edit screen saved `word`: the first word shown that is the same word
    // takes its name and description, and so does the first such word of the
    // full list. The list is shown again only when a shown word changed (in the
    // main list or in a section).
    void onPopItemEdited(const Dictionary& word) override {
        beforeFullListChanges();
        const QList<qsizetype>& shown = this->state().dictionaries.positions();
        qsizetype shownAt = -1;
        for (qsizetype position : shown) {
            if (LoadedWords::isSameWordForEdit(full_->at(position), word)) {
                shownAt = position;
                break;
            }
        }
        qsizetype firstAt = -1;
        for (qsizetype position = 0; position < full_->size(); ++position) {
            if (LoadedWords::isSameWordForEdit(full_->at(position), word)) {
                firstAt = position;
                if (position != shownAt) {
                    full_->setText(position, word);
                }
                break;
            }
        }
        if (shownAt >= 0) {
            full_->setText(shownAt, word);
        }
        const auto inSection = [&](qsizetype position) {
            return std::any_of(this->state().sections.begin(), this->state().sections.end(),
                               [position](const WordSection& section) {
                                   return section.words.positions().contains(position);
                               });
        };
        if (shownAt >= 0 || (firstAt >= 0 && inSection(firstAt))) {
            this->emitState(this->state().copyWith(Status::loaded));
        }
    }

    // The edit screen deleted `word`: every copy of it leaves both lists.
    void onPopItemRemoved(const Dictionary& word) override {
        beforeFullListChanges();
        QList<qsizetype> removed;
        for (qsizetype position = 0; position < full_->size(); ++position) {
            if (LoadedWords::isSameWordForRemoval(full_->at(position), word)) {
                removed.append(position);
            }
        }
        const QList<qsizetype> moved = full_->remove(removed);
        const auto movedAll = [&moved](const QList<qsizetype>& positions) {
            QList<qsizetype> kept;
            for (qsizetype position : positions) {
                if (moved[position] >= 0) {
                    kept.append(moved[position]);
                }
            }
            return kept;
        };
        State next = this->state().copyWith(Status::loaded);
        next.dictionaries = DisplayedWords(full_, movedAll(next.dictionaries.positions()));
        QList<WordSection> sections;
        for (const WordSection& section : next.sections) {
            QList<qsizetype> kept = movedAll(section.words.positions());
            if (!kept.isEmpty()) {
                sections.append(WordSection{section.title, DisplayedWords(full_, std::move(kept))});
            }
        }
        next.sections = std::move(sections);
        this->emitState(std::move(next));
    }

  protected:
    void setSearchText(const QString& text) { searchText_ = text; }
    void emitLoading() { this->emitState(this->state().copyWith(Status::loading)); }
    // Makes `words` the full list and shows all of it.
    void showLoaded(QList<Dictionary> words) {
        showLoaded(std::make_shared<LoadedWords>(std::move(words)));
    }
    void showLoaded(std::shared_ptr<LoadedWords> loaded) {
        full_ = std::move(loaded);
        State next = this->state().copyWith(Status::loaded);
        next.dictionaries = DisplayedWords(full_, full_->matching(QString()));
        next.sections.clear();
        this->emitState(std::move(next));
    }

    // Reads the full list with `read` on a worker thread and shows it: a store can hold a
    // hundred thousand words, and reading them and building their filter index would stop
    // the window. `read` must only use stores of its own. Only the latest load is shown.
    QCoro::Task<void> loadOffThread(std::function<QList<Dictionary>()> read) {
        return loadPreparedOffThread(
            [read = std::move(read)] { return std::make_shared<LoadedWords>(read()); });
    }
    // The same with the full list and its index made by `prepare`.
    QCoro::Task<void> loadPreparedOffThread(std::function<std::shared_ptr<LoadedWords>()> prepare) {
        const LoadTicket ticket(this, loads_);
        QCoro::Task<std::shared_ptr<LoadedWords>> loading =
            OffThread::run<std::shared_ptr<LoadedWords>>(std::move(prepare));
        std::shared_ptr<LoadedWords> loaded = co_await std::move(loading);
        if (ticket.stale()) {
            co_return;
        }
        showLoaded(std::move(loaded));
    }
    // Called before the full list changes in place (a word edited or deleted).
    virtual void beforeFullListChanges() {}
    // Titled groups of positions to show after the words matching `text` by name (`names`),
    // in order; empty groups are left out.
    virtual QList<std::pair<QString, QList<qsizetype>>> sectionsFor(
        const QString& text, const QList<qsizetype>& names) const {
        (void)text;
        (void)names;
        return {};
    }

  private:
    QCoro::Task<void> sortShown(bool ascending) {
        const LoadTicket ticket(this);
        State next = this->state().copyWith(Status::loading);
        next.dictionaries =
            DisplayedWords(full_, full_->sorted(this->state().dictionaries.positions(), ascending));
        this->emitState(std::move(next));
        co_await pauseFor(this, kSortWait);
        if (ticket.stale()) {
            co_return;
        }
        this->emitState(this->state().copyWith(Status::loaded));
    }

    std::shared_ptr<LoadedWords> full_ = std::make_shared<LoadedWords>();
    LoadCounter loads_;
    QString searchText_;
};
