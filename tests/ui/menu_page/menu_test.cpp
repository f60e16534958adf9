/*
 * Exercises the menu screen and its drawer in the app's window: tiles, download button, focus,
 * sharing, sign-out, unread number, start-up report and guided tour. Stores and settings are
 * filled before the menu opens, or while another screen covers it, in which case the menu has to
 * pick the change up on return. Clicks and keys are synthetic, and outcomes are read from widgets,
 * the navigator, the stores or grabbed pixels. One harness serves the whole class: its service
 * starts once, while init and cleanup frame each test with beginCase and endCase. What comes after
 * an animation or a turn of the event loop is polled with the QTRY macros or given a short wait.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <functional>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "app/main_window.h"
#include "app/startup_report.h"
#include "core/app_settings.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/categories/categories_page.h"
#include "page/inbox_list_page/inbox_list_cubit.h"
#include "page/inbox_list_page/inbox_list_page.h"
#include "page/inbox_message_page/inbox_message_page.h"
#include "page/menu_page/menu_cubit.h"
#include "page/menu_page/menu_page.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "page/splash_screen_page/splash_screen.h"
#include "page/sub_categories_page/sub_categories_page.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "support/menu_support.h"
#include "support/ui_actions.h"
#include "support/ui_harness.h"
#include "utils/tips_utils.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/custom_button.h"
#include "widget/category_view/banner_card.h"
#include "widget/category_view/category_tiles.h"
#include "widget/category_view/category_view.h"
#include "widget/custom_container.h"
#include "widget/drawer/drawer_entry.h"
#include "widget/drawer/drawer_widget.h"
#include "widget/drawer/share_choice_bar.h"
#include "widget/list_item/inbox_list_item_widget.h"
#include "widget/network_image_view.h"
#include "widget/pull_to_refresh.h"
#include "widget/text_fields/search_field.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {

// `hasChild` has three states: true, false and nullopt for a category whose answer left it out.
// Without a parent the category is a top-level one. Fields not named here keep their defaults.
Category category(qint64 id, const QString& title, std::optional<bool> hasChild,
                  std::shared_ptr<const Category> parent = nullptr) {
    Category c;
    c.id = id;
    c.title = title;
    c.hasChild = hasChild;
    c.parent = std::move(parent);
    return c;
}

// The click is delivered to the widget itself, whatever may lie over it. Where covering matters, a
// test has to ask childAt() or click the window instead.
void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace

// The members below run as separate tests on the one harness, so a test must not count on what an
// earlier one stored. A slot ending in _data feeds the rows of the test it is named after.
class MenuTest : public QObject {
    Q_OBJECT
    UiHarness app;

  private Q_SLOTS:
    // When this fails, Qt Test runs none of the test functions, so they need not check the service
    // again.
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    // Runs after a failed test too, so a case is closed whichever check ended it.
    void cleanup() { app.endCase(); }

    // Measuring start-up: the first frame of the window (whichever widget paints first),
    // then the menu's first paint, each said once.
    void startupReportNamesTheFirstFrameAndTheMenuOnce() {
#if defined(Q_OS_UNIX)
        // The report is written to the error stream, so descriptor 2 itself is turned to this file
        // for a while; that catches output whichever library wrote it.
        QTemporaryFile log;
        QVERIFY(log.open());
        // Text buffered earlier must go to the real stream, not into the log.
        std::fflush(stderr);
        // Keeps the real error stream under a second descriptor, from which it is put back below.
        const int savedError = ::dup(2);
        QVERIFY(::dup2(log.handle(), 2) >= 0);
        // Set around install() alone, so nothing run later finds the variable in the environment.
        qputenv("KOLORA_STARTUP_REPORT", "1");
        QElapsedTimer sinceMain;
        sinceMain.start();
        StartupReport::install(*qApp, sinceMain);
        qunsetenv("KOLORA_STARTUP_REPORT");
        // repaint() paints at once, before the menu exists, which fixes the order of the two lines
        // expected below.
        app.window().repaint();
        QTest::qWait(50);
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        QTest::qWait(600);  // the fade in, and the reports a turn after their paints
        // A second paint of the menu, which must not add a second line: the count below stays at
        // 1.
        menu->repaint();
        QTest::qWait(50);
        // Whatever is still buffered has to reach the log before descriptor 2 is given back.
        std::fflush(stderr);
        ::dup2(savedError, 2);
        ::close(savedError);
        // The duplicated descriptor shares its position with the file, which now stands after the
        // written text; reading has to begin at the start.
        log.seek(0);
        const QString said = QString::fromUtf8(log.readAll());
        QCOMPARE(said.count(QStringLiteral("kolora: first window painted after ")), 1);
        QCOMPARE(said.count(QStringLiteral("kolora: menu painted after ")), 1);
        QVERIFY2(
            said.indexOf(QStringLiteral("first window")) < said.indexOf(QStringLiteral("menu")),
            qPrintable(said));
#else
        QSKIP("stderr is caught through POSIX descriptors");
#endif
    }

    void emptyStoreShowsBannerAndDownloadButton() {
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        QVERIFY(menu->banner()->isVisible());
        // The expected size is worked out from the window as it is, so the check holds for other
        // window sizes too.
        QCOMPARE(menu->banner()->size(), BannerCard::sizeFor(menu->window()->size()));
        QVERIFY(menu->downloadButton()->isVisible());
        QCOMPARE(menu->downloadButton()->size(), QSize(160, 40));
        QVERIFY(!menu->tiles()->isVisible());
        app.screenshot(QStringLiteral("menu-empty"));
    }

    void storedCategoriesShowAsTilesAndOpenByHasChild() {
        CategoryDatabase& store = sl<CategoryDatabase>();
        const Category parent = category(1, QStringLiteral("آناتومی"), true);
        store.add(parent);
        store.add(category(2, QStringLiteral("داروشناسی"), std::nullopt));
        // The one with a parent: of three stored categories two become tiles.
        store.add(category(3, QStringLiteral("استخوان‌ها"), false,
                           std::make_shared<const Category>(parent)));
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        QVERIFY(!menu->downloadButton()->isVisible());
        QTRY_VERIFY(menu->tiles()->isVisible());
        // Only the top-level categories, in store order.
        QCOMPARE(menu->tiles()->tiles().size(), size_t(2));
        QCOMPARE(menu->tiles()->tiles()[0]->category().id, 1);
        app.screenshot(QStringLiteral("menu-tiles"));

        // An absent has_child opens the word list, not the sub-categories.
        tap(menu->tiles()->tiles()[1]);
        // Read straight after the tap without waiting: the cubit has to decide within the click.
        // The new screen is polled for, as it may come later.
        QCOMPARE(menu->cubit().state().status, MenuStatus::navigate_to_list_words_page);
        QTRY_COMPARE(app.navigator().depth(), 2);
        QVERIFY(!qobject_cast<SubCategoriesPage*>(app.navigator().top()));
        app.navigator().pop();
        QTRY_COMPARE(app.navigator().depth(), 1);

        // This tile's has_child is true, so the other branch is taken.
        tap(menu->tiles()->tiles()[0]);
        QCOMPARE(menu->cubit().state().status, MenuStatus::navigate_to_sub_category_page);
        QVERIFY(app.waitForTop<SubCategoriesPage>());
        app.navigator().pop();
        QTRY_COMPARE(app.navigator().depth(), 1);
        // The same tile again opens the screen again.
        tap(menu->tiles()->tiles()[0]);
        QVERIFY(app.waitForTop<SubCategoriesPage>());
    }

    void tileStripTakesThreeQuartersOverThePicture() {
        Category pictured = category(1, QStringLiteral("آناتومی"), false);
        // ".." is resolved against the service's base address: a base path of /api/ would give
        // /media/categories/1.png.
        pictured.photo =
            app.service().baseUrl().resolved(QUrl("../media/categories/1.png")).toString();
        sl<CategoryDatabase>().add(pictured);
        sl<CategoryDatabase>().add(category(2, QStringLiteral("داروشناسی"), false));
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        QTRY_VERIFY(menu->tiles()->isVisible());
        QCOMPARE(menu->tiles()->tiles().size(), size_t(2));
        for (CategoryView* tile : menu->tiles()->tiles()) {
            // Two tiles share a row, with 50 taken off each half: a window 400 wide gives tiles of
            // 150.
            QCOMPARE(tile->width(), menu->window()->width() / 2 - 50);
            const QRectF strip = tile->stripRect();
            QCOMPARE(strip.width(), 0.75 * tile->width());
            // The strip lies at the tile's right end: on a tile 160 wide it runs from 40 to 160.
            // QRectF::right() is x plus width, so it equals the width itself, where QRect's would
            // be one less.
            QCOMPARE(strip.right(), qreal(tile->width()));
            QCOMPARE(strip.height(), qreal(CategoryView::kBoxHeight));
        }
        // The picture overlaps the strip's left end; the strip goes on over it.
        CategoryView* tile = menu->tiles()->tiles()[0];
        NetworkImageView* picture = tile->picture();
        QVERIFY(picture);
        const QRectF overlap = tile->stripRect() & QRectF(picture->geometry());
        QVERIFY(!overlap.isEmpty());
        // The veil is in the picture's own coordinates, so the overlap is moved back by the
        // picture's position: with the picture at x 10, an overlap from 40 begins at 30. The veil
        // is cut to the picture first, as it may reach beyond it.
        QCOMPARE(picture->veil() & QRectF(picture->rect()),
                 overlap.translated(-QPointF(picture->pos())));
        // Without a photo address a tile has no picture widget at all.
        QVERIFY(!menu->tiles()->tiles()[1]->picture());
        // The image comes from the service and arrives after the tile; the screenshot waits for
        // it.
        QTRY_VERIFY(picture->hasPicture());
        app.screenshot(QStringLiteral("menu-tiles-picture"));
    }

    void downloadScreenReturnReadsCategoriesAgain() {
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        tap(menu->downloadButton());
        QVERIFY(app.waitForTop<CategoriesPage>());
        // Stored behind the menu's back while the other screen covers it. The tile can then appear
        // only if the store is read again on return.
        sl<CategoryDatabase>().add(category(7, QStringLiteral("قلب"), false));
        app.navigator().pop();
        QTRY_VERIFY(menu->tiles()->isVisible());
        QCOMPARE(menu->tiles()->tiles().size(), size_t(1));
        QVERIFY(app.waitForTop<MenuPage>());

        // From the drawer too, which stays open under the download screen.
        DrawerWidget* drawer = openDrawer(menu);
        tap(drawer->entry(DrawerWidget::Entry::download));
        QVERIFY(app.waitForTop<CategoriesPage>());
        QVERIFY(drawer->isOpen());
        sl<CategoryDatabase>().add(category(8, QStringLiteral("کلیه"), false));
        app.navigator().pop();
        // A second category was added, so a count of 2 shows that this return led to a fresh
        // reading as well.
        QTRY_COMPARE(menu->tiles()->tiles().size(), size_t(2));
    }

    // The menu's body switches between the download button and the tiles while
    // the drawer stays open under the download screen: the drawer stays on top
    // and keeps the clicks, both ways.
    void drawerStaysAboveTheBodyItOpenedOver() {
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        DrawerWidget* drawer = openDrawer(menu);
        // childAt() gives the innermost visible child at a point, so the answer is the entry or
        // something within it. A tile raised over the drawer would be returned instead, and the
        // check would fail.
        const auto drawerHolds = [&](DrawerWidget::Entry which) {
            QWidget* row = drawer->entry(which);
            QWidget* hit = menu->childAt(row->mapTo(menu, row->rect().center()));
            return hit == row || row->isAncestorOf(hit);
        };
        // Makes the change while the download screen covers the menu and its open drawer, then
        // returns. False means that one of the two screens did not come to the top.
        const auto throughDownloadScreen = [&](const std::function<void()>& change) {
            tap(drawer->entry(DrawerWidget::Entry::download));
            if (!app.waitForTop<CategoriesPage>()) {
                return false;
            }
            change();
            app.navigator().pop();
            return app.waitForTop<MenuPage>() != nullptr;
        };

        QVERIFY(throughDownloadScreen([] {
            for (qint64 id = 1; id <= 12; ++id) {
                sl<CategoryDatabase>().add(category(id, QStringLiteral("قلب"), false));
            }
        }));
        QTRY_VERIFY(menu->tiles()->isVisible());
        QVERIFY(drawer->isOpen());
        // Checks the drawer's whole length, since a body widget could cover some entries and leave
        // others free. The index is printed to tell which one failed.
        for (int i = 0; i < DrawerWidget::kEntryCount; ++i) {
            QVERIFY2(drawerHolds(static_cast<DrawerWidget::Entry>(i)),
                     qPrintable(QString::number(i)));
        }
        // A click where the entry is, as the window routes it.
        QWidget* articles = drawer->entry(DrawerWidget::Entry::articles);
        // Sent to the native window, so Qt looks for the receiver as it does for a real click.
        // tap() would reach the entry even under another widget.
        QTest::mouseClick(menu->window()->windowHandle(), Qt::LeftButton, {},
                          articles->mapTo(menu->window(), articles->rect().center()));
        QTRY_COMPARE(QString::fromLatin1(app.navigator().top()->metaObject()->className()),
                     QStringLiteral("ListArticlesPage"));
        app.navigator().pop();
        QVERIFY(app.waitForTop<MenuPage>());

        // The other way: every category deleted under the open drawer.
        drawer = openDrawer(menu);
        // An emptied store makes the body change back from tiles to the button, again under the
        // open drawer.
        QVERIFY(throughDownloadScreen([] { sl<CategoryDatabase>().clear(); }));
        QTRY_VERIFY(menu->downloadButton()->isVisible());
        QVERIFY(drawer->isOpen());
        for (int i = 0; i < DrawerWidget::kEntryCount; ++i) {
            QVERIFY2(drawerHolds(static_cast<DrawerWidget::Entry>(i)),
                     qPrintable(QString::number(i)));
        }
        // The button in the middle lies under the panel, which takes its click.
        const QPoint button =
            menu->downloadButton()->mapTo(menu, menu->downloadButton()->rect().center());
        QWidget* hit = menu->childAt(button);
        // Any part of the drawer may take this click; what counts is that the button does not.
        QVERIFY(hit == drawer || drawer->isAncestorOf(hit));
        QCOMPARE(app.navigator().depth(), 1);
    }

    void drawerListsEntriesInOrder() {
        MenuPage* menu = openMenu(app);
        DrawerWidget* drawer = openDrawer(menu);
        // The index serves both this list and the Entry enum, so a new or moved entry has to be
        // placed alike in both.
        const QStringList expected = {QStringLiteral("پروفایل"),
                                      QStringLiteral("صندوق پیام"),
                                      QStringLiteral("دانلود مطالب"),
                                      QStringLiteral("کلمات اخیر"),
                                      QStringLiteral("نشان‌شده‌ها"),
                                      QStringLiteral("ارسال تغییرات"),
                                      QStringLiteral("مقاله های علمی"),
                                      QStringLiteral("درباره ما"),
                                      QStringLiteral("تنظیمات"),
                                      QStringLiteral("اشتراک گذاری با دوستان"),
                                      QStringLiteral("خروج از حساب کاربری")};
        // Below zero, so that a first row at y 0 passes the comparison.
        int previousY = -1;
        for (int i = 0; i < DrawerWidget::kEntryCount; ++i) {
            DrawerEntry* row = drawer->entry(static_cast<DrawerWidget::Entry>(i));
            QCOMPARE(row->label(), expected[i]);
            QVERIFY(row->y() > previousY);
            previousY = row->y();
        }
        // The panel comes in from the left edge of the right-to-left window.
        QCOMPARE(drawer->panel()->x(), 0);
        app.screenshot(QStringLiteral("drawer"));
        // Escape closes the drawer and leaves the menu.
        QTest::keyClick(drawer, Qt::Key_Escape);
        QTRY_VERIFY(!drawer->isOpen());
        QCOMPARE(app.navigator().top(), menu);
    }

    // The drawer from the keyboard: Down and Up go along the entries, round at the ends, and
    // closing it with Escape puts the keyboard back on the button that opened it, whether that
    // button was pressed with the keyboard or clicked.
    void drawerKeysStayInsideAndReturnToTheMenuButton() {
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        QToolButton* button = menu->appBar()->drawerButton();
        DrawerWidget* drawer = menu->drawer();
        // Turned into QWidget* because QCOMPARE wants both sides of one type and focusWidget()
        // returns that.
        const auto entry = [drawer](DrawerWidget::Entry which) {
            return static_cast<QWidget*>(drawer->entry(which));
        };
        // The second round runs on the same page after the first has closed the drawer, and
        // differs only in how the button is pressed.
        for (const bool byKeyboard : {true, false}) {
            if (byKeyboard) {
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, Qt::Key_Space);
            } else {
                tap(button);
            }
            QTRY_VERIFY(drawer->isOpen());
            QTest::qWait(300);  // the slide
            // Sends the key to whichever widget has the focus and returns the one that has it
            // afterwards, so the steps below form one walk and their order matters.
            const auto press = [](Qt::Key key) {
                QTest::keyClick(QApplication::focusWidget(), key);
                return QApplication::focusWidget();
            };
            // The first Down after opening lands on the first entry, not on the second.
            QCOMPARE(press(Qt::Key_Down), entry(DrawerWidget::Entry::profile));
            QCOMPARE(press(Qt::Key_Down), entry(DrawerWidget::Entry::inbox));
            QCOMPARE(press(Qt::Key_Up), entry(DrawerWidget::Entry::profile));
            // Up from the first entry goes round to the last, and the Down after it comes back.
            QCOMPARE(press(Qt::Key_Up), entry(DrawerWidget::Entry::signOut));
            QCOMPARE(press(Qt::Key_Down), entry(DrawerWidget::Entry::profile));
            press(Qt::Key_Escape);
            QTRY_VERIFY(!drawer->isOpen());
            QVERIFY2(button->hasFocus(), byKeyboard ? "keyboard" : "mouse");
            QCOMPARE(app.navigator().top(), menu);
        }
    }

    // The focus ring on a tile stands out from the light ground around the tiles (at least
    // 3:1), the tile's own colours unchanged.
    void focusedTileShowsAClearRing() {
        // Compares the window's pixels before and after the tile gets the focus, at one point on
        // the ring and one inside the box.
        sl<CategoryDatabase>().add(category(1, QStringLiteral("آناتومی"), false));
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        QTRY_VERIFY(menu->tiles()->isVisible());
        CategoryView* tile = menu->tiles()->tiles()[0];
        QWidget& window = app.window();
        // Just above the gradient box, where the ring crosses the light ground.
        const QPoint spot = tile->mapTo(&window, QPoint(tile->width() / 2, 2));
        // An eighth of the width from the left lies clear of the strip, which begins at a quarter:
        // on a tile 160 wide that is 20 against 40.
        const QPoint inBox = tile->mapTo(&window, QPoint(tile->width() / 8, tile->height() / 2));
        // Has to be taken before the tile is focused, as it supplies the ground the ring is
        // measured against.
        const QImage before = window.grab().toImage();
        tile->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        const QImage after = window.grab().toImage();
        app.screenshot(QStringLiteral("menu-tile-focus"));
        // In device pixels, whatever the scale.
        const qreal ratio = after.devicePixelRatio();
        // Points are scaled to the image's pixels: at a ratio of 1.5 the point (101, 2) is read at
        // (152, 3).
        const auto pixel = [ratio](const QImage& image, QPoint at) {
            return image.pixelColor(QPointF(at * ratio).toPoint());
        };
        // Relative luminance as WCAG defines it, from 0 for black to 1 for white: the sRGB
        // channels are made linear first, then weighted.
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) {
                v /= 255.0;
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) +
                   0.0722 * channel(c.blue());
        };
        const double ground = luminance(pixel(before, spot));
        const double ring = luminance(pixel(after, spot));
        // The lighter value goes on top, so the ratio does not depend on which of the two is the
        // ring. White on black gives 1.05 / 0.05 = 21; on a white ground, 3:1 needs a ring of
        // luminance 0.30 or less.
        const double contrast = (std::max(ground, ring) + 0.05) / (std::min(ground, ring) + 0.05);
        QVERIFY2(contrast >= 3.0,
                 qPrintable(QStringLiteral("%1 on %2: %3")
                                .arg(pixel(after, spot).name(), pixel(before, spot).name())
                                .arg(contrast)));
        // Compared exactly: the focus may not tint the box itself.
        QCOMPARE(pixel(after, inBox), pixel(before, inBox));
    }

    // Word search opened with the mouse: the typing cursor is in its field at once.
    void searchButtonPutsTheCursorInTheSearchField() {
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        tap(menu->appBar()->searchButton());
        auto* search = app.waitForTop<SearchDictionariesPage>();
        QVERIFY(search);
        QVERIFY(search->appBar()->field()->hasFocus());
        // Typed into whatever has the focus, not into the field by name, so the text arrives there
        // only if the cursor really is in it.
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        QCOMPARE(search->appBar()->field()->text(), QStringLiteral("abc"));
    }

    // Beside the panel the page shows through, shaded by black at a tenth.
    void drawerShadesThePageBesideItsPanel() {
        MenuPage* menu = openMenu(app);
        QWidget& window = app.window();
        // Taken before the drawer opens: these are the unshaded colours.
        const QImage before = window.grab().toImage();
        DrawerWidget* drawer = openDrawer(menu);
        // The panel has to be at rest, because the point measured below is derived from its right
        // edge.
        QTRY_COMPARE(drawer->panel()->x(), 0);
        const QImage after = window.grab().toImage();
        // Halfway between the panel's right edge and the drawer's: with the edge at 299 and a
        // drawer 400 wide, x is 349.
        const int x = (drawer->panel()->geometry().right() + drawer->width()) / 2;
        // Black of alpha 0x1A, which is 26 of 255, leaves about 0.898 of a colour: 200 becomes
        // about 180.
        constexpr double kept = 1.0 - 0x1A / 255.0;
        for (const int y : {drawer->height() / 4, drawer->height() / 2, drawer->height() * 3 / 4}) {
            // The grabs hold device pixels (more than one per point when scaled).
            const QPoint spot = drawer->mapTo(&window, QPoint(x, y)) * after.devicePixelRatio();
            const QColor was = before.pixelColor(spot);
            const QColor now = after.pixelColor(spot);
            const QString seen = QStringLiteral("at (%1, %2): %3 became %4")
                                     .arg(spot.x())
                                     .arg(spot.y())
                                     .arg(was.name(), now.name());
            QVERIFY2(was.lightness() > 60, qPrintable(seen));  // light enough to show a shade
            // A difference of 2 per channel is let through for rounding when the colours are
            // blended.
            QVERIFY2(std::abs(now.red() - was.red() * kept) <= 2 &&
                         std::abs(now.green() - was.green() * kept) <= 2 &&
                         std::abs(now.blue() - was.blue() * kept) <= 2,
                     qPrintable(seen));
        }
    }

    // Entries that open a screen over the menu, closing the drawer.
    void entryOpensItsScreen_data() {
        // The screens are given as class names, so their headers are not needed here; a renamed
        // class has to be renamed in these rows too.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("screen");
        QTest::newRow("profile") << int(DrawerWidget::Entry::profile) << "UpdateProfilePage";
        QTest::newRow("send changes")
            << int(DrawerWidget::Entry::sendChanges) << "ListSuggestionsPage";
        QTest::newRow("articles") << int(DrawerWidget::Entry::articles) << "ListArticlesPage";
        QTest::newRow("about us") << int(DrawerWidget::Entry::aboutUs) << "AboutUsPage";
        QTest::newRow("settings") << int(DrawerWidget::Entry::settings) << "ConfigPage";
    }
    void entryOpensItsScreen() {
        QFETCH(int, entry);
        QFETCH(QString, screen);
        MenuPage* menu = openMenu(app);
        DrawerWidget* drawer = openDrawer(menu);
        tap(drawer->entry(static_cast<DrawerWidget::Entry>(entry)));
        QTRY_COMPARE(QString::fromLatin1(app.navigator().top()->metaObject()->className()), screen);
        QTRY_VERIFY(!drawer->isOpen());
        // The menu and one screen: the tap must not have opened it twice.
        QCOMPARE(app.navigator().depth(), 2);
    }

    void unreadNumberShowsOnlyAboveZero_data() {
        // The rows hold the body of the service's answer as it is sent. An absent count has to
        // look like zero: an empty, hidden badge.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "{\"count\": 0}"
                              << "";
        QTest::newRow("absent") << "{}"
                                << "";
        QTest::newRow("twelve") << "{\"count\": 12}"
                                << "12";
    }
    void unreadNumberShowsOnlyAboveZero() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        app.storeSession(app.signIn(QStringLiteral("09120000002")));
        // Set up before the menu is pushed, because the page asks for the number on its own once
        // it is open.
        QVERIFY(app.service().injectFault(
            {{"path", "/api/inbox/unread/count"}, {"body", answer}, {"count", 1}}));
        app.navigator().push(new MenuPage);
        auto* menu = app.waitForTop<MenuPage>();
        QVERIFY(menu);
        QTRY_COMPARE(app.service().lastRequest().value("path").toString(),
                     QStringLiteral("/api/inbox/unread/count"));
        // The request having been made does not mean that its answer was handled. Two of the rows
        // expect no badge, which gives nothing to poll for, so a fixed wait stands here.
        QTest::qWait(100);
        DrawerEntry* inbox = openDrawer(menu)->entry(DrawerWidget::Entry::inbox);
        // Visibility and text are checked apart, since a hidden badge could still hold an old
        // number.
        QCOMPARE(inbox->badge()->isVisible(), !shown.isEmpty());
        QCOMPARE(inbox->badge()->text(), shown);
        if (!shown.isEmpty()) {
            app.screenshot(QStringLiteral("drawer-unread"));
        }
    }

    void windowsShareTextIsExact() {
        AppSettings settings = AppSettings::current();
        settings.windowsInstallerUrl = QStringLiteral("https://example.org/kolora-setup.exe");
        settings.androidStoreUrl = QStringLiteral("https://example.org/kolora.apk");
        // Put in place before the menu opens, so the share entry finds these addresses.
        AppSettings::setCurrent(settings);
        MenuPage* menu = openMenu(app);
        tap(openDrawer(menu)->entry(DrawerWidget::Entry::share));
        auto* bar = menu->findChild<ShareChoiceBar*>();
        QVERIFY(bar);
        // The choice belongs to the menu and not to the drawer, which closes while the bar stays.
        QTRY_VERIFY(!menu->drawer()->isOpen());
        QCOMPARE(bar->geometry().bottom(), menu->rect().bottom());
        app.screenshot(QStringLiteral("share-choice"));
        tap(bar->windowsButton());
        // The whole list is compared, so sharing twice would fail as well as a wrong text. The
        // address follows the label after " : " and a line break.
        QCOMPARE(app.shareSheet().shared,
                 QStringList{QStringLiteral("لینک دانلود نسخه ویندوز کلورا : \n"
                                            "https://example.org/kolora-setup.exe")});
        QTRY_VERIFY(!menu->findChild<ShareChoiceBar*>());
    }

    void shareTextLeavesOutAnEmptyAddress_data() {
        // Rows cover an empty address, one of spaces alone and one with spaces around it. The
        // first two leave the label without its colon and line break; in the third the spaces are
        // cut off.
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shared");
        QTest::newRow("windows, no address")
            << true << QString() << QStringLiteral("لینک دانلود نسخه ویندوز کلورا");
        QTest::newRow("android, blank address")
            << false << QStringLiteral("  ") << QStringLiteral("لینک دانلود نسخه اندروید کلورا");
        QTest::newRow("android, address with spaces around")
            << false << QStringLiteral(" https://example.org/kolora.apk ")
            << QStringLiteral("لینک دانلود نسخه اندروید کلورا : \nhttps://example.org/kolora.apk");
    }

    void shareTextLeavesOutAnEmptyAddress() {
        QFETCH(bool, windows);
        QFETCH(QString, address);
        QFETCH(QString, shared);
        const AppSettings before = AppSettings::current();
        AppSettings settings = before;
        // The platform not under test gets an address of its own, so a text built from the wrong
        // setting would show it.
        settings.windowsInstallerUrl = windows ? address : QStringLiteral("https://example.org/w");
        settings.androidStoreUrl = windows ? QStringLiteral("https://example.org/a") : address;
        AppSettings::setCurrent(settings);
        MenuPage* menu = openMenu(app);
        tap(openDrawer(menu)->entry(DrawerWidget::Entry::share));
        auto* bar = menu->findChild<ShareChoiceBar*>();
        QVERIFY(bar);
        tap(windows ? bar->windowsButton() : bar->androidButton());
        // Put back before the comparison, because QCOMPARE leaves the function when it fails.
        AppSettings::setCurrent(before);
        QCOMPARE(app.shareSheet().shared, QStringList{shared});
    }

    void signOutClearsOnlyTheSession() {
        const Category stored = category(5, QStringLiteral("داروشناسی"), false);
        // A category and a word are stored first, so there is something that signing out could
        // wrongly delete.
        sl<CategoryDatabase>().add(stored);
        Dictionary word;
        word.id = 50;
        word.name = QStringLiteral("آسپرین");
        word.category = std::make_shared<const Category>(stored);
        DictionaryDatabase(stored).add(word);
        MenuPage* menu = openMenu(app);
        tap(openDrawer(menu)->entry(DrawerWidget::Entry::signOut));
        // Read directly after the tap: the session ends at once, without a question. The splash
        // screen may follow later and is polled for.
        QVERIFY(!sl<LoggedInUserCubit>().state().user.has_value());
        QVERIFY(sl<UserDatabase>().isEmpty());
        // Looked for at the bottom of the navigator, not on top: the menu itself has to be gone,
        // leaving nothing to go back to.
        QTRY_VERIFY(qobject_cast<SplashScreen*>(app.navigator().pageAt(0)));
        QCOMPARE(sl<CategoryDatabase>().getParents().size(), 1);
        QCOMPARE(DictionaryDatabase(stored).getAll().size(), 1);
    }

    void menuTourCoversNoneOfItsControls_data() {
        QTest::addColumn<bool>("withCategories");
        QTest::newRow("empty store: download button, then search") << false;
        QTest::newRow("categories stored: search only") << true;
    }

    void menuTourCoversNoneOfItsControls() {
        QFETCH(bool, withCategories);
        UiHarness::CaseOptions options;
        // init() has already begun a case with the default options; beginning it again with tours
        // unseen lets the tour start.
        options.toursSeen = false;
        app.beginCase(options);
        if (withCategories) {
            sl<CategoryDatabase>().add(category(1, QStringLiteral("آناتومی"), false));
        }
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        // The tour starts some time after the page opens, so up to three seconds are allowed for
        // its overlay.
        QTRY_VERIFY_WITH_TIMEOUT(VideoTargetGuide::instance().overlay() != nullptr, 3000);
        int steps = 0;
        // The callback runs at the steps of the walk; its counter numbers the screenshots and is
        // checked against the expected length below.
        const QStringList problems =
            walkTourForCoverings(VideoTargetGuide::instance().overlay(), [&](const TourOverlay&) {
                app.screenshot(QStringLiteral("menu-tour-%1-%2").arg(withCategories).arg(steps));
                ++steps;
            });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // A stored category removes the download button and with it one step: 1 instead of 2.
        QCOMPARE(steps, withCategories ? 1 : 2);
        QTRY_VERIFY(sl<TipsUtils>().isWatchedMenuPageTip());
    }

    void menuTourSkipsMissingDownloadButtonAndMarksTipSeen() {
        UiHarness::CaseOptions options;
        options.toursSeen = false;
        app.beginCase(options);
        // One category is enough to take the download button off the menu.
        sl<CategoryDatabase>().add(category(1, QStringLiteral("آناتومی"), false));
        MenuPage* menu = openMenu(app);
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(VideoTargetGuide::instance().overlay() != nullptr, 3000);
        TourOverlay* overlay = VideoTargetGuide::instance().overlay();
        app.screenshot(QStringLiteral("menu-tour"));
        // Breaking the tour off counts as having seen it, just as walking to its end does.
        overlay->skip();
        QTRY_VERIFY(sl<TipsUtils>().isWatchedMenuPageTip());
    }
};

// Supplies main() with a QApplication, as the tests use widgets. The moc include after it is
// needed because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(MenuTest)
#include "menu_test.moc"
