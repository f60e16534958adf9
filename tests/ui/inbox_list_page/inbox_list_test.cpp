/*
 * Acts on the inbox as a user would, by taps, page pushes and a pull to refresh, then reads the
 * result in three places: the InboxListCubit from the service locator, the widgets on screen and
 * the requests the test service logged. Each test opens the menu first and shows the inbox on top
 * of it. A fault has to be armed before the request it is meant to hit, so its place among the
 * steps matters. QTRY checks wait for what arrives with an answer, while plain QCOMPARE checks
 * demand that the state already holds.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <cmath>

#include "app/main_window.h"
#include "core/service_locator.h"
#include "page/inbox_list_page/inbox_list_cubit.h"
#include "page/inbox_list_page/inbox_list_page.h"
#include "page/inbox_message_page/inbox_message_page.h"
#include "page/menu_page/menu_page.h"
#include "shell/navigator.h"
#include "support/menu_support.h"
#include "support/ui_actions.h"
#include "support/ui_harness.h"
#include "widget/custom_container.h"
#include "widget/drawer/drawer_entry.h"
#include "widget/drawer/drawer_widget.h"
#include "widget/list_item/inbox_list_item_widget.h"
#include "widget/network_image_view.h"
#include "widget/pull_to_refresh.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

namespace {

// Sends a real press and release to the middle of the widget, so its own mouse handling runs. The
// widget must not be null, as its rectangle is read here.
void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace

// The inbox over the menu: its cards, reading a message (the unread number
// in the menu's drawer with it), a failed reload and closing mid-request.
class InboxListTest : public QObject {
    Q_OBJECT
    UiHarness app;

  private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so no test meets a service
    // that did not start.
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    void cleanup() { app.endCase(); }

    void inboxCardsSpanTheListWithThePictureHalfAbove() {
        openMenu(app);
        app.navigator().push(new InboxListPage);
        auto* page = app.waitForTop<InboxListPage>();
        QVERIFY(page);
        // The cards come with the loaded messages, later than the page itself, so the first one is
        // waited for before anything is measured.
        QTRY_VERIFY(page->findChild<InboxListItemWidget*>(QStringLiteral("InboxListItemWidget 0")));
        auto* scroll = page->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Everything is measured in the page's coordinates. The viewport, the cards and the
        // pictures have different parents, and their own positions could not be compared directly.
        const QRect list(scroll->viewport()->mapTo(page, QPoint(0, 0)), scroll->viewport()->size());
        // Only the thin scroll bar beside it: the list is the window's width.
        QVERIFY(list.width() >= page->window()->width() - 8);
        const int windowWidth = page->window()->width();
        for (auto* item : page->findChildren<InboxListItemWidget*>()) {
            // The painted card is only a part of its container widget, given in that widget's
            // coordinates, so it is shifted by where the container stands in the page.
            const QRectF card =
                item->card()->card().translated(item->card()->mapTo(page, QPoint()));
            QCOMPARE(card.left(), qreal(list.left()));
            QCOMPARE(card.width(), qreal(list.width()));
            QCOMPARE(card.height(), qreal(InboxListItemWidget::kCardHeight));
            const QRect picture(item->picture()->mapTo(page, QPoint()), item->picture()->size());
            // The width is cut to a whole pixel, not rounded: a window 411 wide gives 246.6 and so
            // a picture of 246.
            QCOMPARE(picture.size(), QSize(static_cast<int>(0.6 * windowWidth),
                                           InboxListItemWidget::kPictureHeight));
            // One pixel of slack, because QRect::center() works in whole pixels: a picture from 80
            // to 319 has its centre at 199, while a card 400 wide has it at 200.
            QVERIFY(std::abs(picture.center().x() - card.center().x()) <= 1);
            // The card's top edge runs through the middle of the picture. A picture at 10 with a
            // height of 80 needs a card that starts at 50.
            QCOMPARE(qreal(picture.top() + picture.height() / 2), card.top());
        }
        app.screenshot(QStringLiteral("inbox-cards"));
    }

    void tappingUnreadMessageLowersCountOnce() {
        MenuPage* menu = openMenu(app);
        // Needs at least one unread message, or there would be nothing to lower. The number is
        // taken before the inbox opens, as the base for both later checks.
        QTRY_VERIFY(sl<InboxListCubit>().state().unReadCount > 0);
        const int before = sl<InboxListCubit>().state().unReadCount;
        DrawerWidget* drawer = openDrawer(menu);
        tap(drawer->entry(DrawerWidget::Entry::inbox));
        auto* inboxPage = app.waitForTop<InboxListPage>();
        QVERIFY(inboxPage);
        QTRY_VERIFY(!sl<InboxListCubit>().state().messages.isEmpty());
        app.screenshot(QStringLiteral("inbox"));

        // The first unread message with an id.
        const auto& messages = sl<InboxListCubit>().state().messages;
        int index = -1;
        for (int i = 0; i < messages.size(); ++i) {
            // isRead is optional, and an empty optional does not equal false, so a message whose
            // read state is unknown is passed over.
            if (messages[i].isRead == false) {
                index = i;
                break;
            }
        }
        QVERIFY(index >= 0);
        // Copied out now, since the tap below changes the cubit's state and the expected request
        // path is built from this id afterwards.
        const qint64 id = *messages[index].id;
        // Finds the card by name at each call, so the second tap does not depend on the first
        // tap's widget still being there.
        auto cardAt = [&](int i) {
            return inboxPage->findChild<InboxListItemWidget*>(
                QStringLiteral("InboxListItemWidget %1").arg(i));
        };
        QVERIFY(cardAt(index));
        tap(cardAt(index));
        // Not waited for: the count must have dropped by the time the tap returns, without waiting
        // for the service to answer.
        QCOMPARE(sl<InboxListCubit>().state().unReadCount, before - 1);
        QVERIFY(app.waitForTop<InboxMessagePage>());
        QTRY_COMPARE(app.service().lastRequest().value("path").toString(),
                     QStringLiteral("/api/inbox/%1/read").arg(id));
        app.screenshot(QStringLiteral("inbox-message"));
        // The drawer, under the inbox, already shows the lower number.
        QCOMPARE(drawer->entry(DrawerWidget::Entry::inbox)->badge()->text(),
                 before - 1 > 0 ? QString::number(before - 1) : QString());

        app.navigator().pop();
        QVERIFY(app.waitForTop<InboxListPage>());
        // The message must be marked read in the list before the second tap, otherwise that tap
        // would be one more first reading.
        QTRY_COMPARE(sl<InboxListCubit>().state().messages[index].isRead,
                     std::optional<bool>(true));
        // Empties the service's request log, so that the read call of the first tap cannot be
        // mistaken for one made by the second.
        app.service().dev("DELETE", QStringLiteral("/dev/requests"));
        tap(cardAt(index));
        QVERIFY(app.waitForTop<InboxMessagePage>());
        QCOMPARE(sl<InboxListCubit>().state().unReadCount, before - 1);
        // A request that must not happen cannot be waited for, so a stray one gets 200 ms to reach
        // the log before the log is read.
        QTest::qWait(200);
        const QJsonObject calls =
            app.service().dev("GET", QStringLiteral("/dev/requests")).object();
        QVERIFY2(!QJsonDocument(calls).toJson().contains("/read"),
                 QJsonDocument(calls).toJson().constData());
    }

    void failedInboxLoadWarnsAndKeepsList() {
        openMenu(app);
        app.navigator().push(new InboxListPage);
        auto* page = app.waitForTop<InboxListPage>();
        QTRY_VERIFY(!sl<InboxListCubit>().state().messages.isEmpty());
        // Counted before the fault is armed, from a list that loaded well. This is what must
        // remain after the failure.
        const int shown = sl<InboxListCubit>().state().messages.size();
        // With a count of 1 the fault is spent on a single request. Armed after the first load, it
        // hits the reload below.
        QVERIFY(app.service().injectFault({{"path", "/api/inbox"}, {"status", 500}, {"count", 1}}));
        page->pullToRefresh()->trigger();
        QTRY_VERIFY(currentToast() != nullptr);
        QCOMPARE(currentToast()->background(), QColor::fromRgba(ToastWidget::kWarning));
        // After a failed reload the cubit is back at loaded, with the old messages. The toast
        // alone tells of the failure.
        QCOMPARE(sl<InboxListCubit>().state().status, InboxListStatus::loaded);
        QCOMPARE(sl<InboxListCubit>().state().messages.size(), shown);
        // Cards are numbered from 0, so with three messages the last is "InboxListItemWidget 2".
        // Finding it shows that the widgets were kept too, not just the cubit's list.
        QTRY_VERIFY(page->findChild<InboxListItemWidget*>(
            QStringLiteral("InboxListItemWidget %1").arg(shown - 1)));
    }

    void closingInboxMidRequestIsSafe() {
        openMenu(app);
        // Holds the answer back for 600 ms, so the page can be opened and popped while its request
        // is still under way.
        QVERIFY(
            app.service().injectFault({{"path", "/api/inbox"}, {"delay_ms", 600}, {"count", 1}}));
        app.navigator().push(new InboxListPage);
        QVERIFY(app.waitForTop<InboxListPage>());
        app.navigator().pop();
        QTRY_VERIFY(app.waitForTop<MenuPage>());
        // The cubit comes from the service locator and not from the page, so its state can still
        // be read once the page is gone. The limit leaves ample room beyond the 600 ms delay.
        QTRY_COMPARE_WITH_TIMEOUT(sl<InboxListCubit>().state().status, InboxListStatus::loaded,
                                  3000);
    }
};

QTEST_MAIN(InboxListTest)
#include "inbox_list_test.moc"
