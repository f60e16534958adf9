/*
 * Drives the articles page against a test service and checks what the user would see: titles,
 * pictures, notices, dialogs and opened links. A typical test calls openArticles(), spins the
 * event loop until settled() holds, and then reads the cards back with shownTitles(). An injected
 * fault applies to one request, so it has to be in place before that request is made: before
 * openArticles() for the first load, before the pull to refresh for a reload. The request after
 * that gets the seeded list again.
 */
#include "articles_test.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QScrollArea>
#include <QThread>

#include "app/main_window.h"
#include "page/list_articles_page/list_articles_cubit.h"
#include "page/list_articles_page/list_articles_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/ui_actions.h"
#include "utils/sort_utils.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/custom_text_button.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/list_item/article_item_widget.h"
#include "widget/network_image_view.h"
#include "widget/pull_to_refresh.h"
#include "widget/text_fields/search_field.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

namespace {

const QString kBooks = QStringLiteral("/api/books");

// The seeded articles in the order the service lists them.
const QStringList kServiceOrder = {
    QStringLiteral("راهنمای بالینی درمان فشار خون بالا در بزرگسالان"),
    QStringLiteral("مقاومت آنتی‌بیوتیکی و مصرف منطقی دارو"),
    QStringLiteral("غربالگری و پیشگیری از دیابت نوع ۲"),
    QStringLiteral("اصول احیای قلبی‌ریوی پایه"),
    QStringLiteral("تفسیر نوار قلب برای پزشکان عمومی"),
};

// Cards are found by object name, numbered from 0 in the order shown. Past the last card the
// result is null, which the callers use both as the end of the list and as "not there yet".
ArticleItemWidget* item(ListArticlesPage* page, int position) {
    return page->list()->widget()->findChild<ArticleItemWidget*>(
        QStringLiteral("BookItemWidget %1").arg(position));
}

// The titles on screen, top to bottom.
QStringList shownTitles(ListArticlesPage* page) {
    // Stops at the first number without a card, so the numbering must have no gaps. An empty list
    // gives an empty result.
    QStringList titles;
    for (int i = 0; ArticleItemWidget* row = item(page, i); ++i) {
        titles << row->title()->text();
    }
    return titles;
}

// True once the list view is showing and nothing is loading. A failed load counts as settled too,
// so a test that expects articles must still check the titles.
bool settled(ListArticlesPage* page) {
    return page->isShowingList() && page->cubit().state().status != ListArticlesStatus::loading;
}

// Picks an entry of the sort menu as a tap would.
void sortBy(ListArticlesPage* page, const QString& entry) {
    // Runs the entry's action directly without opening the menu. A text that matches no entry does
    // nothing, and the caller's next check then fails.
    for (const auto& e : page->appBar()->sortButton()->entries()) {
        if (e.text == entry) {
            e.action();
        }
    }
}

void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The next answer to GET books is `articles` instead of the seeded list.
bool answerBooksWith(UiHarness& app, const QJsonArray& articles) {
    // The articles are sent as compact JSON text in the fault's body. The result says whether the
    // service took the fault, and callers verify it before opening the page.
    return app.service().injectFault(
        {{"path", kBooks},
         {"count", 1},
         {"body", QString::fromUtf8(QJsonDocument(articles).toJson(QJsonDocument::Compact))}});
}

}  // namespace

// The session is stored before any page is pushed, so the articles page starts out signed in. The
// plain page underneath gives pop() something to return to. This does not wait for the articles,
// so callers still have to spin until they arrive.
ListArticlesPage* ArticlesTest::openArticles() {
    app.storeSession(app.signIn(QStringLiteral("09120000031")));
    app.navigator().push(new Page);
    app.navigator().push(new ListArticlesPage);
    return app.waitForTop<ListArticlesPage>();
}

void ArticlesTest::listShowsTheServiceOrderWithPictures() {
    ListArticlesPage* page = openArticles();
    // The null check comes first, so the lambda never runs on a page that failed to open.
    QVERIFY(page && spinUntil([&] { return settled(page); }));
    QCOMPARE(shownTitles(page), kServiceOrder);
    QCOMPARE(currentToast(), nullptr);
    // The card's title gets the window's width less what stands beside it.
    QVERIFY(spinUntil([&] { return item(page, 0)->title()->width() > 0; }));
    QVERIFY(item(page, 0)->title()->width() <=
            app.window().width() - ArticleItemWidget::kBesideTitle);
    // The picture is waited for separately, since it may arrive after the titles.
    QVERIFY(spinUntil([&] { return item(page, 0)->picture()->hasPicture(); }));
    // Right to left: the picture stands at the right of its title.
    ArticleItemWidget* first = item(page, 0);
    // Both positions are mapped to the card, because the two widgets need not share a direct
    // parent.
    QVERIFY(first->picture()->mapTo(first, QPoint()).x() >
            first->title()->mapTo(first, QPoint()).x());
    app.screenshot(QStringLiteral("articles_list"));
}

void ArticlesTest::offlineShowsWarningAndEmptyListThenRefreshRetries() {
    // With a count of 1 only the first load fails; the refresh further down reaches the service
    // and gets the real list.
    QVERIFY(app.service().injectFault({{"path", kBooks}, {"drop", true}, {"count", 1}}));
    ListArticlesPage* page = openArticles();
    QVERIFY(page && spinUntil([&] { return settled(page); }));
    QVERIFY(spinUntil([] { return currentToast() != nullptr; }));
    QCOMPARE(currentToast()->background(), QColor::fromRgba(ToastWidget::kWarning));
    QVERIFY(!currentToast()->text().isEmpty());
    QVERIFY(shownTitles(page).isEmpty());
    app.screenshot(QStringLiteral("articles_offline"));

    page->pullToRefresh()->trigger();
    QVERIFY(spinUntil([&] { return shownTitles(page) == kServiceOrder; }));
    QVERIFY(!page->pullToRefresh()->isRefreshing());
}

void ArticlesTest::failedRefreshKeepsTheListShown() {
    ListArticlesPage* page = openArticles();
    QVERIFY(page && spinUntil([&] { return shownTitles(page) == kServiceOrder; }));
    // Injected only after the first load has succeeded, so the refresh is the request that fails.
    QVERIFY(app.service().injectFault({{"path", kBooks}, {"status", 500}, {"count", 1}}));
    page->pullToRefresh()->trigger();
    // The notice is awaited first because the page is already settled before the refresh. Checking
    // settled() alone could pass on the old state, before the failed answer had come.
    QVERIFY(spinUntil([] { return currentToast() != nullptr; }));
    QVERIFY(spinUntil([&] { return settled(page); }));
    QCOMPARE(shownTitles(page), kServiceOrder);
    QVERIFY(!page->pullToRefresh()->isRefreshing());
}

void ArticlesTest::sortAppliesToTheSearchResultOnly() {
    ListArticlesPage* page = openArticles();
    QVERIFY(page && spinUntil([&] { return shownTitles(page) == kServiceOrder; }));
    // Three of the five titles hold "پ".
    const QString query = QStringLiteral("پ");
    QStringList matching;
    for (const QString& title : kServiceOrder) {
        if (title.contains(query)) {
            matching << title;
        }
    }
    // At least two matches are needed for an order to be visible at all, and fewer than all five
    // for the filter to be visible.
    QVERIFY(matching.size() >= 2 && matching.size() < kServiceOrder.size());
    page->appBar()->field()->setText(query);
    // Compared without waiting: the filter takes effect while the text is being set.
    QCOMPARE(shownTitles(page), matching);

    for (const bool ascending : {false, true}) {
        sortBy(page, ascending ? AppBarSearch::kAscending : AppBarSearch::kDescending);
        QVERIFY(!page->isShowingList());  // the loading view while the sort shows
        QVERIFY(spinUntil([&] { return settled(page); }, 3000));
        QStringList expected = matching;
        // The expected order comes from the same comparison class that sorting uses. This checks
        // that the order is applied to the right titles and in the right direction, not the
        // alphabet rules themselves.
        std::sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            return SortUtils(ascending).compareKeys(a, b) < 0;
        });
        QCOMPARE(shownTitles(page), expected);
    }

    // The full list was not sorted: clearing the search gives the service's order.
    page->appBar()->field()->clear();
    QCOMPARE(shownTitles(page), kServiceOrder);
}

void ArticlesTest::reloadKeepsTheSearchTyped() {
    ListArticlesPage* page = openArticles();
    QVERIFY(page && spinUntil([&] { return shownTitles(page) == kServiceOrder; }));
    page->appBar()->field()->setText(QStringLiteral("دیابت"));
    QCOMPARE(shownTitles(page), QStringList{kServiceOrder[2]});
    // The reload brings back all five articles, so the filter has to be applied again to the new
    // list; otherwise five titles would stand under a field that still shows a search.
    page->pullToRefresh()->trigger();
    QVERIFY(spinUntil([&] { return !page->pullToRefresh()->isRefreshing(); }));
    QVERIFY(spinUntil([&] { return settled(page); }));
    // What the field shows and what the list shows agree after the reload.
    QCOMPARE(page->appBar()->field()->text(), QStringLiteral("دیابت"));
    QCOMPARE(shownTitles(page), QStringList{kServiceOrder[2]});
}

void ArticlesTest::downloadLinkOpensOnlyWebAddresses_data() {
    // Held as a JSON value rather than a string, so that a row can also carry null.
    QTest::addColumn<QJsonValue>("file");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("refused");
    QTest::newRow("https") << QJsonValue(QStringLiteral("https://example.org/a.pdf"))
                           << QStringLiteral("https://example.org/a.pdf") << false;
    QTest::newRow("http, spaces around") << QJsonValue(QStringLiteral(" http://example.org/b.pdf "))
                                         << QStringLiteral("http://example.org/b.pdf") << false;
    QTest::newRow("local file") << QJsonValue(QStringLiteral("file:///etc/passwd")) << QString()
                                << true;
    QTest::newRow("script") << QJsonValue(QStringLiteral("javascript:alert(1)")) << QString()
                            << true;
    QTest::newRow("no scheme") << QJsonValue(QStringLiteral("example.org/c.pdf")) << QString()
                               << true;
    // No file is not a refusal: nothing is opened, but no warning appears either, unlike the rows
    // above.
    QTest::newRow("no file") << QJsonValue(QJsonValue::Null) << QString() << false;
}

void ArticlesTest::downloadLinkOpensOnlyWebAddresses() {
    QFETCH(QJsonValue, file);
    QFETCH(QString, opened);
    QFETCH(bool, refused);
    QVERIFY(answerBooksWith(
        app,
        QJsonArray{QJsonObject{{"id", 1}, {"title", QStringLiteral("مقاله")}, {"file", file}}}));
    ListArticlesPage* page = openArticles();
    QVERIFY(page && spinUntil([&] { return settled(page) && item(page, 0); }));
    tap(item(page, 0)->downloadButton());

    // The launcher used here records addresses instead of opening them. An empty expected address
    // means that nothing may have been recorded.
    const QList<QUrl>& launched = app.urlLauncher().opened;
    QCOMPARE(launched.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty()) {
        QCOMPARE(launched.first(), QUrl(opened));
    }
    QCOMPARE(currentToast() != nullptr, refused);
    if (refused) {
        QCOMPARE(currentToast()->text(), ListArticlesCubit::kLinkRefused);
        QCOMPARE(currentToast()->background(), QColor::fromRgba(ToastWidget::kWarning));
    }
    // The list stays as it was.
    QCOMPARE(shownTitles(page), QStringList{QStringLiteral("مقاله")});
}

void ArticlesTest::noBrowserOffersToCopyTheAddress() {
    // Makes the launcher behave as if no browser existed. The address itself is a permitted one,
    // so the dialog is about the browser and not about a refused link.
    app.urlLauncher().noBrowser = true;
    const QString address = QStringLiteral("https://example.org/a.pdf");
    QVERIFY(answerBooksWith(
        app,
        QJsonArray{QJsonObject{{"id", 1}, {"title", QStringLiteral("مقاله")}, {"file", address}}}));
    ListArticlesPage* page = openArticles();
    QVERIFY(page && spinUntil([&] { return settled(page) && item(page, 0); }));
    // Emptied first, so that the empty clipboard after cancelling proves nothing was copied and is
    // not affected by text left from earlier.
    QGuiApplication::clipboard()->clear();

    // "لغو": nothing copied, the list stays.
    tap(item(page, 0)->downloadButton());
    AlertDialogSimple* question = AlertDialogSimple::showing(&app.window());
    QVERIFY(question);
    QCOMPARE(question->title(), ListArticlesCubit::kNoBrowser);
    app.screenshot(QStringLiteral("articles_no_browser"));
    QVERIFY(pressDialogButton(&app.window(), QStringLiteral("لغو")));
    QVERIFY(!AlertDialogSimple::showing(&app.window()));
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());

    // "تایید": the address on the clipboard, and a notice that says so.
    tap(item(page, 0)->downloadButton());
    QVERIFY(pressDialogButton(&app.window(), QStringLiteral("تایید")));
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    QVERIFY(currentToast());
    QCOMPARE(currentToast()->text(), ListArticlesCubit::kAddressCopied);
    QCOMPARE(shownTitles(page), QStringList{QStringLiteral("مقاله")});
}

void ArticlesTest::longTitleIsScaledDownOnOneLine() {
    // The phrase has 9 characters, so 23 copies make 207, cut to exactly 200.
    const QString longTitle = QString(QStringLiteral("فشار خون ")).repeated(23).left(200);
    QCOMPARE(longTitle.size(), 200);
    QVERIFY(answerBooksWith(
        app, QJsonArray{QJsonObject{{"id", 1}, {"title", longTitle}},
                        QJsonObject{{"id", 2}, {"title", QStringLiteral("کوتاه")}}}));
    ListArticlesPage* page = openArticles();
    QVERIFY(page && spinUntil([&] { return settled(page) && item(page, 1); }));
    FitWidthLabel* title = item(page, 0)->title();
    QVERIFY(spinUntil([&] { return title->width() > 0; }));
    QCOMPARE(title->text(), longTitle);
    QVERIFY(title->width() <= app.window().width() - ArticleItemWidget::kBesideTitle);
    // The text is more than twice as wide as its label, so shrinking is unavoidable.
    QVERIFY(title->scale() < 0.5);
    // Scaled to the label's width: neither cut nor wrapped onto a second line.
    QVERIFY(qAbs(title->naturalWidth() * title->scale() - title->width()) < 1.0);
    // The short title serves as the measure of one line: equal heights mean the long one did not
    // wrap. The short one also keeps a scale of 1, so text that fits is not enlarged.
    QCOMPARE(title->height(), item(page, 1)->title()->height());
    QCOMPARE(item(page, 1)->title()->scale(), 1.0);
    app.screenshot(QStringLiteral("articles_long_title"));
}

void ArticlesTest::closingWhileLoadingIsSafe() {
    // The delay keeps the request open while the page is closed. The wait of 600 ms below outlasts
    // these 400 ms, so the late answer falls within this test.
    QVERIFY(app.service().injectFault({{"path", kBooks}, {"delay_ms", 400}, {"count", 1}}));
    QPointer<ListArticlesPage> page = openArticles();
    QVERIFY(page);
    app.navigator().pop();
    // The page is deleted through the event loop, so it is awaited here; the guarded pointer turns
    // null when that happens.
    QVERIFY(spinUntil([&] { return page.isNull(); }));
    QTest::qWait(600);  // the answer arrives after the page has gone
    // Only the plain page pushed by openArticles() is left, so the late answer neither removed it
    // nor opened another.
    QCOMPARE(app.navigator().depth(), 1);
}
