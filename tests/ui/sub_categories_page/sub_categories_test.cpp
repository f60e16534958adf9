/*
 * Checks that the sub-category screen lists children from the local store, in the store's order,
 * and that its tiles lead to a further level or to a word list. The navigation tests read the
 * service's categories through the download page, put chosen ones into CategoryDatabase and then
 * follow the page changes in the harness's navigator. The tile test builds a CategoryView directly
 * from a Category made by hand.
 */
#include "sub_categories_test.h"

#include <QTest>

#include "core/service_locator.h"
#include "database/category_database.h"
#include "page/categories/categories_page.h"
#include "page/category_routes.h"
#include "page/list_dictionaries_page/list_dictionaries_cubit.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/sub_categories_page/sub_categories_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/download_support.h"
#include "widget/category_view/banner_card.h"
#include "widget/category_view/category_tiles.h"
#include "widget/category_view/category_view.h"
#include "widget/network_image_view.h"

namespace {

// These titles are the lookup keys into serviceCategories, so they must equal what the service
// sends, zero-width non-joiners included.
const QString kAnatomy = QStringLiteral("آناتومی");
const QString kMusculoskeletal = QStringLiteral("دستگاه اسکلتی‌عضلانی");
const QString kNervous = QStringLiteral("دستگاه عصبی");
const QString kBones = QStringLiteral("استخوان‌ها");
const QString kPhysiology = QStringLiteral("فیزیولوژی");

// The service's categories by title (read through the download page).
QMap<QString, Category> serviceCategories() {
    QMap<QString, Category> byTitle;
    // If the page does not open, the map stays empty and the caller finds its titles missing.
    CategoriesPage* page = openDownloadPage();
    if (page) {
        for (const Category& c : listedCategories(page)) {
            // Categories without a title share the empty key, where the last one wins.
            byTitle.insert(c.title.value_or(QString()), c);
        }
    }
    // Leaves one plain page as the root, so the depths checked later count from 1.
    downloadHarness().navigator().pushAndRemoveAll(new Page);
    downloadHarness().waitForTop<Page>();
    return byTitle;
}

QStringList tileTitles(SubCategoriesPage* page) {
    QStringList titles;
    for (CategoryView* tile : page->tiles()->tiles()) {
        titles << tile->titleText();
    }
    return titles;
}

void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace

void SubCategoriesTest::init() {
    beginSignedInCase();
}

void SubCategoriesTest::cleanup() {
    endDownloadCase();
}

void SubCategoriesTest::childrenInStoreOrderLevelByLevel() {
    UiHarness& app = downloadHarness();
    const auto service = serviceCategories();
    QVERIFY(service.contains(kAnatomy) && service.contains(kBones));
    // Stored in another order than the service lists them.
    auto& store = sl<CategoryDatabase>();
    // kNervous goes in before kMusculoskeletal, which fixes the order expected on the first
    // screen. kPhysiology is stored as well and must not appear under kAnatomy.
    for (const QString& title : {kAnatomy, kNervous, kMusculoskeletal, kBones, kPhysiology}) {
        store.add(service.value(title));
    }

    openCategory(store.getParents().first());
    auto* first = app.waitForTop<SubCategoriesPage>();
    QVERIFY(first);
    QCOMPARE(first->category().title, kAnatomy);
    QCOMPARE(tileTitles(first), (QStringList{kNervous, kMusculoskeletal}));
    app.screenshot(QStringLiteral("sub_categories"));

    // A child with children opens a further level; a leaf opens its word list.
    tap(first->tiles()->tiles()[1]);
    auto* second = app.waitForTop<SubCategoriesPage>();
    // Both levels are of the same class, so comparing the pointers is what shows that a new page
    // opened.
    QVERIFY(second && second != first);
    QCOMPARE(tileTitles(second), QStringList{kBones});
    tap(second->tiles()->tiles()[0]);
    // Depth 4 is the plain root, the two sub-category screens and the word list.
    QVERIFY(spinUntil([&] { return app.navigator().depth() == 4; }));
    QVERIFY(app.waitForTop<Page>() && !qobject_cast<SubCategoriesPage*>(app.navigator().top()));
    auto* words = qobject_cast<ListDictionariesPage*>(app.navigator().top());
    QVERIFY(words);
    QCOMPARE(words->cubit().category().title.value_or(QString()), kBones);

    // Tapping the same tile again opens its screen again; back goes level by level.
    app.navigator().pop();
    // The same page object comes back; it is not built anew.
    QCOMPARE(app.waitForTop<SubCategoriesPage>(), second);
    tap(second->tiles()->tiles()[0]);
    QVERIFY(spinUntil([&] { return app.navigator().depth() == 4; }));
    app.navigator().pop();
    QCOMPARE(app.waitForTop<SubCategoriesPage>(), second);
    app.navigator().maybePop();
    QCOMPARE(app.waitForTop<SubCategoriesPage>(), first);
}

void SubCategoriesTest::childrenComeFromStoreNotService() {
    UiHarness& app = downloadHarness();
    const auto service = serviceCategories();
    // Only the parent is stored. The service has children for it, so an empty tile list shows that
    // they were not taken from there.
    sl<CategoryDatabase>().add(service.value(kAnatomy));
    app.navigator().push(new SubCategoriesPage(service.value(kAnatomy)));
    auto* page = app.waitForTop<SubCategoriesPage>();
    QVERIFY(page);
    QVERIFY(page->tiles()->tiles().empty());
    QVERIFY(page->banner()->isVisible());
    QCOMPARE(page->banner()->size(), QSize(425, 240));  // 85 % of 500, 30 % of 800
}

void SubCategoriesTest::tileShowsWhatTheCategoryHas_data() {
    // An invalid QVariant marks a field that is left unset, which an empty string could not tell
    // apart from an empty value.
    QTest::addColumn<QVariant>("title");
    QTest::addColumn<QVariant>("photo");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<bool>("hasPicture");
    QTest::newRow("title and photo")
        << QVariant(kBones) << QVariant("/media/x.png") << kBones << true;
    QTest::newRow("no photo") << QVariant(kBones) << QVariant() << kBones << false;
    QTest::newRow("no title") << QVariant() << QVariant("/media/x.png") << QString() << true;
}

void SubCategoriesTest::tileShowsWhatTheCategoryHas() {
    QFETCH(QVariant, title);
    QFETCH(QVariant, photo);
    QFETCH(QString, shownTitle);
    QFETCH(bool, hasPicture);
    Category category;
    category.id = 5;
    if (title.isValid()) {
        category.title = title.toString();
    }
    if (photo.isValid()) {
        category.photo = photo.toString();
    }
    CategoryView tile(category);
    QCOMPARE(tile.titleText(), shownTitle);
    QCOMPARE(tile.picture() != nullptr, hasPicture);
    // w = window width / 2 − 50.
    QCOMPARE(CategoryView::tileWidth(500), 200);
    QCOMPARE(CategoryView::tileWidth(550), 225);
}
