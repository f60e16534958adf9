// What the drawer's entries do: the drawer says which was chosen, the menu
// opens the screen (or ends the session).
#include <QLoggingCategory>

#include "core/coro.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/about_us_page/about_us_page.h"
#include "page/config_page/config_page.h"
#include "page/inbox_list_page/inbox_list_cubit.h"
#include "page/inbox_list_page/inbox_list_page.h"
#include "page/list_articles_page/list_articles_page.h"
#include "page/list_suggestions_page/list_suggestions_page.h"
#include "page/marked_words_page/marked_words_page.h"
#include "page/menu_page/menu_page.h"
#include "page/splash_screen_page/splash_screen.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "widget/toasts/toasts.h"

Q_LOGGING_CATEGORY(lcMenuDrawer, "kolora.drawer")

void MenuPage::showUnreadCount() {
    // Passes on the count that the inbox cubit's state holds at this moment; nothing is requested
    // here.
    drawer_->setUnreadCount(inbox_.state().unReadCount);
}

// Turns the drawer's choice into a navigation step. The navigator is fetched before the switch, so
// without one no entry has an effect, sign-out and download included. The pages are made without a
// parent and handed straight to the navigator. The switch has no default, which lets a compiler
// warn when an entry is added to the enum and not handled here.
void MenuPage::onDrawerEntry(DrawerWidget::Entry which) {
    Navigator* nav = Navigator::instance();
    if (!nav) {
        return;
    }
    using Entry = DrawerWidget::Entry;
    switch (which) {
        case Entry::download:
            // A coroutine, launched because this handler is an ordinary function and cannot await
            // it.
            launch(this, openDownloadPage());  // the drawer stays open behind it
            return;
        case Entry::signOut:
            signOut();
            return;
        case Entry::inbox:
            nav->push(new InboxListPage);
            return;
        case Entry::profile:
            // The splash passes true for the same form when a name is missing from the session;
            // here it is opened from a running session.
            nav->push(new UpdateProfilePage(false));
            return;
        case Entry::recentWords:
            nav->push(new MarkedWordsPage(MarkedWordsPage::Kind::recent));
            return;
        case Entry::markedWords:
            nav->push(new MarkedWordsPage(MarkedWordsPage::Kind::marked));
            return;
        case Entry::sendChanges:
            nav->push(new ListSuggestionsPage);
            return;
        case Entry::articles:
            nav->push(new ListArticlesPage);
            return;
        case Entry::aboutUs:
            nav->push(new AboutUsPage);
            return;
        case Entry::settings:
            nav->push(new ConfigPage);
            return;
        case Entry::share:
            return;  // the drawer offers the choice itself
    }
}

// Empties the session in memory, then the user store, then starts over at the splash. The new
// splash runs its whole start again and, finding no stored user, leads to the login page.
void MenuPage::signOut() {
    session_.updateUser(std::nullopt);
    try {
        users_.clear();
    } catch (const StoreError& e) {
        // A store that fails does not stop the sign-out: the failure is logged and shown, and the
        // step to the splash below still follows.
        qCWarning(lcMenuDrawer) << "could not clear the stored user:" << e.message();
        showToastWarning(this, UserMessage::forStoreError(e));
    }
    // Only the session goes: downloaded words, comments, suggestions not yet
    // sent, tips and the font size stay.
    if (Navigator* nav = Navigator::instance()) {
        nav->pushReplacement(new SplashScreen);
    }
}
