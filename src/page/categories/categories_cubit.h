#pragma once

#include <QCoroTask>
#include <QList>
#include <deque>

#include "core/cubit.h"
#include "model/category.h"
#include "page/categories/categories_state.h"

class CategoryRepository;
class DictionaryRepository;
class CategoryDatabase;
class DictionarySuggestionDatabase;

// The download screen's state holder: the service's categories with what
// each one's button offers, downloads of one category or of all, and
// deleting everything downloaded. Fetches run together; saves run one after
// the other through a first-in-first-out queue.
class CategoriesCubit : public Cubit<CategoriesState> {
    Q_OBJECT
  public:
    explicit CategoriesCubit(QObject* parent = nullptr);
    ~CategoriesCubit() override;

    // Reads the stored categories and the service's list and works out each
    // category's state. Refused (does nothing) while a download runs.
    QCoro::Task<> getCategories();
    // Downloads the category at that position of the list; nothing when it
    // is complete or already downloading.
    QCoro::Task<> onDownloadTap(int index);
    // Starts onDownloadTap for every category that is not complete, without
    // waiting for one before the next.
    void onDownloadAllTap();
    // Deletes every downloaded word, category and suggestion, then reads the
    // lists again. Refused while a download runs.
    QCoro::Task<> onDeleteAllTap();
    // Pull to refresh: getCategories(), refused while a download runs.
    QCoro::Task<> onRefresh();
    // Whether the screen may be left: no category is downloading.
    bool canPop() const;
    // Whether any category of the list is out of date.
    bool anyOutOfDate() const;

    const QList<Category>& storedCategories() const { return stored_; }
    const DownloadAllProgress& downloadAllProgress() const { return progress_; }
    int pendingSaves() const { return static_cast<int>(queue_.size()); }

  private:
    QCoro::Task<> saveDictionaries(IsolateModel model);
    void startNextSave();
    IsolateModel takeFrontWords();
    // The category's position in the list now, found by id (the list is not
    // replaced while downloads run, but a position is never trusted blindly).
    int positionOf(const Category& category, int hint) const;
    void settle(int index, bool saved);
    void emitLoaded();
    void emitWarning(const QString& message);

    CategoryRepository& categoryRepository_;
    DictionaryRepository& dictionaryRepository_;
    CategoryDatabase& categoryDatabase_;
    DictionarySuggestionDatabase& suggestionDatabase_;
    QList<Category> stored_;
    std::deque<IsolateModel> queue_;
    DownloadAllProgress progress_;
    bool deleting_ = false;
};
