#pragma once

#include <QCoroTask>
#include <chrono>

#include "core/cubit.h"
#include "page/list_articles_page/list_articles_state.h"

class ArticleRepository;
class UrlLauncher;

// The scientific articles offered by the service: fetched on every opening and
// on pull-to-refresh, never stored. The list can be searched by title and
// sorted in alphabet order; a download link opens the article's file.
class ListArticlesCubit : public Cubit<ListArticlesState> {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kSortWait{1000};
    // Shown when the download address of an article is not a web address.
    static inline const QString kLinkRefused = QStringLiteral("این لینک قابل باز کردن نیست");
    // Asked when no browser took a web address.
    static inline const QString kNoBrowser =
        QStringLiteral("مرورگری برای باز کردن این لینک پیدا نشد. نشانی آن کپی شود؟");
    static inline const QString kAddressCopied = QStringLiteral("نشانی لینک کپی شد");

    ListArticlesCubit(ArticleRepository& repository, UrlLauncher& launcher,
                      QObject* parent = nullptr);

    // Loads the articles. A failure shows its message and keeps the list.
    QCoro::Task<void> init();
    // Pull-to-refresh: a new load, not waited for.
    void onRefresh();
    // Filters the full list by title; the list is shown from its top.
    void onTextSearchChange(const QString& text);
    // Sort the articles shown (not the full list), with the loading view for
    // a second.
    QCoro::Task<void> onAscendingTap() { return sortShown(true); }
    QCoro::Task<void> onDescendingTap() { return sortShown(false); }
    // Opens the article's file. An article without one does nothing; an
    // address that is not http or https is refused with a notice; a web
    // address the machine could not open says linkNotOpened.
    void onDownloadBookTap(const Article& article);

    const QList<Article>& fullList() const { return full_; }
    const QString& searchText() const { return searchText_; }

  Q_SIGNALS:
    // The shown list changed by a search: the page shows it from its top.
    void scrollToTopRequested();

  private:
    QCoro::Task<void> sortShown(bool ascending);

    ArticleRepository& repository_;
    UrlLauncher& launcher_;
    QList<Article> full_;
    QString searchText_;
    // Counts loads; only the answer of the latest one is taken.
    int loadGeneration_ = 0;
    bool loadPending_ = false;
};
