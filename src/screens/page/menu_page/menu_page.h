#pragma once

#include <QCoroTask>

#include "shell/page.h"
#include "widget/drawer/drawer_widget.h"

class AppBarMenuPage;
class BannerCard;
class CategoryTiles;
class CustomButton;
class InboxListCubit;
class LoggedInUserCubit;
class MenuCubit;
class QScrollArea;
class QStackedLayout;
class TipsUtils;
class UserDatabase;

// The home screen: a banner, then one tile per stored top-level category, or
// the button that leads to the download screen while none is stored. The
// title bar leads to word search and to the drawer.
class MenuPage : public Page {
    Q_OBJECT
  public:
    // When the page's opening begins: the unread count's request and the wait before the
    // tour. A page made ahead of its showing (while the splash screen waits) begins it when
    // it is first shown; the stored categories are read at once either way.
    enum class Opening { now, whenShown };

    explicit MenuPage(QWidget* parent = nullptr);
    explicit MenuPage(Opening opening, QWidget* parent = nullptr);

    MenuCubit& cubit() const { return *cubit_; }
    AppBarMenuPage* appBar() const { return appBar_; }
    CustomButton* downloadButton() const { return downloadButton_; }
    CategoryTiles* tiles() const { return tiles_; }
    DrawerWidget* drawer() const { return drawer_; }
    BannerCard* banner() const { return banner_; }

    void onBackRequested() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuild();
    void listen();
    void beginOpening();
    void startTourIfUnseen();
    QCoro::Task<void> openDownloadPage();
    // menu_page_drawer.cpp: what the drawer's entries do.
    void showUnreadCount();
    void onDrawerEntry(DrawerWidget::Entry which);
    void signOut();

    MenuCubit* cubit_;
    AppBarMenuPage* appBar_;
    BannerCard* banner_;
    CustomButton* downloadButton_;
    QScrollArea* tileArea_;
    CategoryTiles* tiles_;
    QStackedLayout* body_;
    DrawerWidget* drawer_;
    InboxListCubit& inbox_;
    TipsUtils& tips_;
    LoggedInUserCubit& session_;
    UserDatabase& users_;
    bool opened_ = false;
};
