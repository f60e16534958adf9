#pragma once

#include <QCoroTask>
#include <QList>

#include "core/coro.h"
#include "core/cubit.h"
#include "model/category.h"
#include "page/categories/categories_state.h"

class CategoryRepository;
class CategoryDatabase;
class DictionarySuggestionDatabase;

// The download screen's state holder: the service's categories with what each one's button
// offers, and deleting everything downloaded. The downloads themselves belong to the
// session's CategoryDownloadJob: this holder starts them and shows them, and a screen opened
// while they run shows them too.
class CategoriesCubit : public Cubit<CategoriesState> {
    Q_OBJECT
  public:
    CategoriesCubit(CategoryRepository& categories, CategoryDatabase& categoryStore,
                    DictionarySuggestionDatabase& suggestionStore, CategoryDownloadJob& downloads,
                    QObject* parent = nullptr);
    // With the registry's services.
    explicit CategoriesCubit(QObject* parent = nullptr);
    ~CategoriesCubit() override;

    // Reads the service's list and the stored categories and works out each category's
    // state; categories still downloading show so.
    QCoro::Task<> getCategories();
    // Downloads the category at that position of the list; nothing when it is complete or
    // already downloading.
    void onDownloadTap(int index);
    // Downloads every category that is not complete, without waiting for one before the
    // next.
    void onDownloadAllTap();
    // Deletes every downloaded word, category and suggestion, then reads the lists again.
    // Refused while a download runs.
    QCoro::Task<> onDeleteAllTap();
    // Pull to refresh: getCategories(), refused while a download runs.
    QCoro::Task<> onRefresh();
    // Whether the screen may be left: no category is downloading.
    bool canPop() const;
    // Whether any category of the list is out of date.
    bool anyOutOfDate() const;

    const QList<Category>& storedCategories() const { return stored_; }
    const DownloadAllProgress& downloadAllProgress() const;
    int pendingSaves() const;

  private:
    void onStarted(qint64 categoryId);
    void onSettled(qint64 categoryId, bool saved, const QString& savedInDatabaseAt);
    Category* find(qint64 categoryId);
    void emitLoaded();
    void emitWarning(const QString& message);
    // The categories could not be read: the notice, and the reason kept in the state.
    void emitLoadFailure(const QString& message);

    CategoryRepository& categoryRepository_;
    CategoryDatabase& categoryDatabase_;
    DictionarySuggestionDatabase& suggestionDatabase_;
    CategoryDownloadJob& downloads_;
    QList<Category> stored_;
    // Counts list loads: only the latest one's answer is shown.
    LoadCounter loads_;
    bool deleting_ = false;
};
