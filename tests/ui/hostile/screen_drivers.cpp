/*
 * Describes the service calls of the screens as ScreenDriver values: strings that name the
 * request, and small functions that open the screen, make the call and read its state. A caller
 * gets a driver by name, opens the screen, and passes the widget it got back to the state
 * functions. Opening goes through the navigator and waits for the fade, so a null widget means the
 * screen is not on top. Many state functions cast the widget and use it at once, so they need a
 * live page of the driver's own type. The inbox drivers also read state outside the page: the
 * located cubit, or the message opened last.
 */
#include "screen_drivers.h"

#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "api_service/inbox_message_repository.h"
#include "core/service_locator.h"
#include "page/about_us_page/about_us_cubit.h"
#include "page/about_us_page/about_us_page.h"
#include "page/categories/categories_cubit.h"
#include "page/categories/categories_page.h"
#include "page/categories/category_download_item.h"
#include "page/common/comments_panel.h"
#include "page/common/digits_field.h"
#include "page/common/update_profile_text_field.h"
#include "page/common/word_detail_body.h"
#include "page/dictionary_detail_page/dictionary_detail_cubit.h"
#include "page/dictionary_detail_page/dictionary_detail_page.h"
#include "page/edit_dictionary_page/comment_input_row.h"
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/inbox_list_page/inbox_list_cubit.h"
#include "page/inbox_list_page/inbox_list_page.h"
#include "page/inbox_message_page/inbox_message_page.h"
#include "page/list_articles_page/list_articles_cubit.h"
#include "page/list_articles_page/list_articles_page.h"
#include "page/list_suggestions_page/list_suggestions_cubit.h"
#include "page/list_suggestions_page/list_suggestions_page.h"
#include "page/login/ui/login_page.h"
#include "page/menu_page/menu_page.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "support/service_answers.h"
#include "support/ui_actions.h"
#include "utils/r.h"
#include "widget/buttons/custom_button.h"
#include "widget/list_item/suggestion_item_widget.h"
#include "widget/pull_to_refresh.h"

namespace {

const QString kUnderReview = QStringLiteral("وضعیت: در دست بررسی");

// Sends a real mouse press and release to the middle of the widget, so the click takes the same
// event path as a user's.
void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Waits until `page` shows on top with its fade ended, or until another page
// took its place (a refused token replaces every page); answers it or null.
template <class T>
T* settledTop(T* page) {
    // The page can be deleted while the event loop spins; the QPointer then turns null instead of
    // dangling.
    QPointer<T> pushed(page);
    const auto settled = [&pushed] {
        QWidget* top = Navigator::instance()->top();
        // The top page need not be the pushed one: if another took over, the wait lasts until that
        // page's fade has ended too. A deleted page ends the wait at once.
        return !pushed || (top && top->graphicsEffect() == nullptr);
    };
    spinUntil(settled);
    // The outcome of the wait is not looked at here. What counts is which page is on top now, so a
    // page whose fade outlasted the wait is still returned.
    return pushed && Navigator::instance()->top() == pushed ? pushed.data() : nullptr;
}

template <class T>
QWidget* pushed(T* page) {
    Navigator::instance()->push(page);
    return settledTop(page);
}

// Swaps the top page for a new one, so repeated retries do not pile up screens on the plain page
// below.
template <class T>
QWidget* replacedBy(T* page) {
    Navigator::instance()->pushReplacement(page);
    return settledTop(page);
}

// Gives null for a null widget or one of another type. Callers that use the result without a check
// must pass the screen their own driver opened.
template <class T>
T* as(QWidget* page) {
    return qobject_cast<T*>(page);
}

// How most screens open, are opened again, or load again.
template <class T>
QWidget* opened(const LocalData&) {
    return pushed(new T);
}

// Ignores the old screen, which the new one replaces. The caller must go on with the returned
// widget, not with the one it passed in.
template <class T>
QWidget* reopened(QWidget*, const LocalData&) {
    return replacedBy(new T);
}

// Starts the refresh directly, without a drag gesture. The page stays the same, so the widget
// passed in is returned.
template <class T>
QWidget* pulled(QWidget* screen, const LocalData&) {
    as<T>(screen)->pullToRefresh()->trigger();
    return screen;
}

// ---- sign-in ---------------------------------------------------------------

QWidget* askForCode(QWidget* screen, const LocalData&) {
    // The rules box and the number are filled in before the tap, so the form is complete when the
    // button is pressed.
    auto* page = as<LoginPage>(screen);
    page->rulesCheckBox()->setChecked(true);
    page->numberField()->setText(QStringLiteral("09145550001"));
    tap(page->sendButton());
    return page;
}

ScreenDriver signInCode() {
    ScreenDriver d{QStringLiteral("sign-in code"), QStringLiteral("/api/auth/sendVerifyCode/"),
                   QStringLiteral("POST")};
    d.open = opened<LoginPage>;
    d.call = askForCode;
    d.showsLoading = [](QWidget* p) { return as<LoginPage>(p)->isLoading(); };
    d.settled = [](QWidget* p) { return !as<LoginPage>(p)->isLoading(); };
    // A dialog over the login page is taken as the sign that the code was sent.
    d.answered = [](QWidget* p, const LocalData&) {
        return as<LoginPage>(p)->topDialog() != nullptr;
    };
    return d;
}

// ---- profile -----------------------------------------------------------------

ScreenDriver profileSave() {
    ScreenDriver d{QStringLiteral("profile save"), QStringLiteral("/api/user/info"),
                   QStringLiteral("PATCH")};
    d.open = [](const LocalData&) { return pushed(new UpdateProfilePage(false)); };
    // Fills both names first, so the save carries them, and returns the same screen although a
    // successful save will close it.
    d.call = [](QWidget* screen, const LocalData&) {
        auto* page = as<UpdateProfilePage>(screen);
        page->firstNameField()->setText(QStringLiteral("نرگس"));
        page->lastNameField()->setText(QStringLiteral("کاظمی"));
        tap(page->saveButton());
        return screen;
    };
    d.showsLoading = [](QWidget* p) { return as<UpdateProfilePage>(p)->isLoading(); };
    // Null is accepted here because a successful save closes the page, and a closed page has no
    // call left to wait for. The loading check above has no such case and needs a live page.
    d.settled = [](QWidget* p) { return !p || !as<UpdateProfilePage>(p)->isLoading(); };
    // A saved profile closes the page.
    d.answered = [](QWidget* p, const LocalData&) {
        return !p || Navigator::instance()->top() != p;
    };
    return d;
}

// ---- content download ----------------------------------------------------------

ScreenDriver downloadList() {
    ScreenDriver d{QStringLiteral("download list"), QStringLiteral("/api/categories"),
                   QStringLiteral("GET")};
    d.callsOnOpen = true;
    d.open = opened<CategoriesPage>;
    // Leaving and opening the screen again is the way to retry.
    d.call = reopened<CategoriesPage>;
    d.showsLoading = [](QWidget* p) { return as<CategoriesPage>(p)->showsLoading(); };
    d.settled = [](QWidget* p) {
        return as<CategoriesPage>(p)->cubit()->state().status != CategoriesStatus::loading;
    };
    // Asks for three things, since the state can hold the categories before the screen shows them:
    // a filled list, no loading sign, and rows on the page.
    d.answered = [](QWidget* p, const LocalData&) {
        auto* page = as<CategoriesPage>(p);
        return !page->cubit()->state().categories->empty() && !page->showsLoading() &&
               !page->rows().empty();
    };
    return d;
}

// Position of the physiology category in the cubit's list, or -1 while it is not there. The same
// number picks the row to tap and forms the row's object name, so it is looked up anew on each
// use.
int physiologyRow(CategoriesPage* page) {
    const auto& list = *page->cubit()->state().categories;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].title == QStringLiteral("فیزیولوژی")) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Finds the row through its object name: index 2 looks for "CategoryDownloadItem 2". With no such
// row the answer is an empty string.
QString physiologyLabel(CategoriesPage* page) {
    const QString name = QStringLiteral("CategoryDownloadItem %1").arg(physiologyRow(page));
    for (CategoryDownloadItem* row : page->rows()) {
        if (row->objectName() == name) {
            return row->button()->text();
        }
    }
    return QString();
}

ScreenDriver categoryDownload() {
    ScreenDriver d{QStringLiteral("category download"), QStringLiteral("/api/categories/*"),
                   QStringLiteral("GET")};
    d.open = [](const LocalData&) -> QWidget* {
        auto* page = as<CategoriesPage>(pushed(new CategoriesPage));
        // Waits for the category to be listed, because the call below taps it by index and -1 is
        // no row. Null covers both a page that lost its place and a row that did not come.
        if (!page || !spinUntil([page] { return physiologyRow(page) >= 0; })) {
            return nullptr;
        }
        return page;
    };
    d.call = [](QWidget* screen, const LocalData&) {
        auto* page = as<CategoriesPage>(screen);
        page->onRowTapped(physiologyRow(page));
        return screen;
    };
    // A running download shows in the cubit refusing to let the page be left, not in its status,
    // which covers the loading of the list.
    d.showsLoading = [](QWidget* p) { return !as<CategoriesPage>(p)->cubit()->canPop(); };
    // Both must hold: the list is not loading, and the page may be left again, which means no
    // download is running.
    d.settled = [](QWidget* p) {
        auto* page = as<CategoriesPage>(p);
        return page->cubit()->state().status != CategoriesStatus::loading &&
               page->cubit()->canPop();
    };
    // The row's own button text tells success, so this checks what the user sees and not just the
    // cubit.
    d.answered = [](QWidget* p, const LocalData&) {
        return physiologyLabel(as<CategoriesPage>(p)) == R::strings().ui.downloaded;
    };
    return d;
}

// ---- word detail and comments -------------------------------------------------

ScreenDriver wordComments() {
    ScreenDriver d{QStringLiteral("word comments"), QStringLiteral("/api/dictionaries/*"),
                   QStringLiteral("GET")};
    d.callsOnOpen = true;
    d.fallsBackSilently = true;
    d.open = [](const LocalData& data) {
        return pushed(new DictionaryDetailPage(data.serviceWord));
    };
    // Opens a new page for the same word, since the comments are requested as the page opens.
    d.call = [](QWidget*, const LocalData& data) {
        return replacedBy(new DictionaryDetailPage(data.serviceWord));
    };
    d.showsLoading = [](QWidget* p) {
        return as<DictionaryDetailPage>(p)->body()->panel()->mode() == CommentsPanel::Mode::loading;
    };
    // Reached even when no comments came, so a fallback without any counts as settled. The
    // answered check below also wants rows in the panel, which tells a real answer from an empty
    // one.
    d.settled = [](QWidget* p) {
        return as<DictionaryDetailPage>(p)->cubit()->state().status ==
               DictionaryDetailStatus::comments_loaded;
    };
    d.answered = [](QWidget* p, const LocalData&) {
        auto* page = as<DictionaryDetailPage>(p);
        return page->cubit()->state().status == DictionaryDetailStatus::comments_loaded &&
               !page->body()->panel()->rows().isEmpty();
    };
    return d;
}

// Shared by three steps of commentSend: the wait on opening, the settled check and the first half
// of the answered check.
bool commentsSettled(QWidget* p) {
    return as<EditDictionaryPage>(p)->cubit()->state().status ==
           EditDictionaryStatus::comments_loaded;
}

const QString kCommentText = QStringLiteral("کامنتی در روز بد سرور");

// Uses the same path as wordComments, and the method sets them apart: POST is the send, GET the
// loading of comments. A fault armed for the send therefore does not hit the load that comes
// first.
ScreenDriver commentSend() {
    ScreenDriver d{QStringLiteral("comment send"), QStringLiteral("/api/dictionaries/*"),
                   QStringLiteral("POST")};
    d.open = [](const LocalData& data) {
        QWidget* page = pushed(new EditDictionaryPage(data.serviceWord));
        if (page) {
            // Lets the opening load finish, so that a loading state seen after the call belongs to
            // the send. The page is returned even if the wait runs out.
            spinUntil([page] { return commentsSettled(page); });
        }
        return page;
    };
    d.call = [](QWidget* screen, const LocalData&) {
        auto* page = as<EditDictionaryPage>(screen);
        page->commentRow()->field()->setPlainText(kCommentText);
        page->commentRow()->sendButton()->click();
        return screen;
    };
    d.showsLoading = [](QWidget* p) {
        return as<EditDictionaryPage>(p)->body()->panel()->mode() == CommentsPanel::Mode::loading;
    };
    d.settled = commentsSettled;
    d.answered = [](QWidget* p, const LocalData&) {
        // The list is searched after loading has ended, and the text must match the one typed in
        // exactly.
        if (!commentsSettled(p)) {
            return false;
        }
        for (const Comment& comment : as<EditDictionaryPage>(p)->cubit()->state().comments) {
            if (comment.comment == kCommentText) {
                return true;
            }
        }
        return false;
    };
    return d;
}

// ---- suggestions ---------------------------------------------------------------

SuggestionItemWidget* cardOf(QWidget* p, const QString& name) {
    // Callers look the card up each time instead of keeping the pointer, so a list rebuilt between
    // two checks cannot leave them holding an old card. Null means no card has that name.
    for (SuggestionItemWidget* item : as<ListSuggestionsPage>(p)->items()) {
        if (item->nameText() == name) {
            return item;
        }
    }
    return nullptr;
}

bool listLoaded(QWidget* p) {
    return as<ListSuggestionsPage>(p)->cubit().state().status == ListSuggestionsStatus::loaded;
}

ScreenDriver suggestionList() {
    ScreenDriver d{QStringLiteral("suggestion list"),
                   QStringLiteral("/api/dictionaries/suggestions/paginated"),
                   QStringLiteral("GET")};
    d.callsOnOpen = true;
    d.open = opened<ListSuggestionsPage>;
    d.call = pulled<ListSuggestionsPage>;
    d.showsLoading = [](QWidget* p) {
        return as<ListSuggestionsPage>(p)->cubit().state().status == ListSuggestionsStatus::loading;
    };
    d.settled = listLoaded;
    // Looks for the suggestion that seed() recorded on this device, so the list must show the
    // user's own kept word and not merely finish loading.
    d.answered = [](QWidget* p, const LocalData&) {
        return listLoaded(p) && cardOf(p, kKeptWordName) != nullptr;
    };
    return d;
}

ScreenDriver suggestionSend() {
    ScreenDriver d{QStringLiteral("suggestion send"),
                   QStringLiteral("/api/dictionaries/suggestions/send"), QStringLiteral("POST")};
    d.open = [](const LocalData&) {
        QWidget* page = pushed(new ListSuggestionsPage);
        if (page) {
            // The card must exist before the call, since the tap goes to a button on it.
            spinUntil([&] { return listLoaded(page) && cardOf(page, kKeptWordName); });
        }
        return page;
    };
    d.call = [](QWidget* screen, const LocalData&) {
        if (SuggestionItemWidget* card = cardOf(screen, kKeptWordName)) {
            // A card may have no send button; then nothing is tapped and no request goes out, yet
            // the screen is still returned.
            if (card->sendButton()) {
                tap(card->sendButton());
            }
        }
        return screen;
    };
    d.showsLoading = [](QWidget* p) {
        SuggestionItemWidget* card = cardOf(p, kKeptWordName);
        return card && card->busyMark();
    };
    // A missing card is neither loading nor settled, so a wait on this goes on until the card is
    // there and its busy mark is gone.
    d.settled = [](QWidget* p) {
        SuggestionItemWidget* card = cardOf(p, kKeptWordName);
        return card && !card->busyMark();
    };
    // Success shows in the card's status line, which must read exactly as the "under review" text
    // above.
    d.answered = [](QWidget* p, const LocalData&) {
        SuggestionItemWidget* card = cardOf(p, kKeptWordName);
        return card && card->statusLine()->text() == kUnderReview;
    };
    return d;
}

// ---- inbox ---------------------------------------------------------------------

bool inboxLoaded(QWidget*) {
    // Reads the cubit from the service locator, so the widget is not used; the parameter is there
    // to fit the settled function's type.
    return sl<InboxListCubit>().state().status == InboxListStatus::loaded;
}

ScreenDriver inboxList() {
    ScreenDriver d{QStringLiteral("inbox list"), QStringLiteral("/api/inbox"),
                   QStringLiteral("GET")};
    d.callsOnOpen = true;
    d.open = opened<InboxListPage>;
    d.call = pulled<InboxListPage>;
    d.showsLoading = [](QWidget*) {
        return sl<InboxListCubit>().state().status == InboxListStatus::loading;
    };
    d.settled = inboxLoaded;
    // The messages can be in the state while the pull indicator still turns, so the end of the
    // refresh is awaited as well.
    d.answered = [](QWidget* p, const LocalData&) {
        return inboxLoaded(p) && !sl<InboxListCubit>().state().messages.isEmpty() &&
               !as<InboxListPage>(p)->pullToRefresh()->isRefreshing();
    };
    return d;
}

// A new message for everyone, as the service lists it to the signed-in user.
std::optional<InboxMessage> newUnreadMessage(UiHarness& app) {
    // The counter gives each message its own title, ending in 1, then 2 and so on, so the search
    // below finds the one just sent and not one from an earlier case.
    static int sent = 0;
    const QString title = QStringLiteral("پیام آزمایشی %1").arg(++sent);
    // Has to come before the list is requested, or the new message would not be in it.
    app.service().dev("POST", QStringLiteral("/dev/inbox"),
                      QJsonObject{{"title", title}, {"message", QStringLiteral("متن پیام")}});
    for (const InboxMessage& message : answerOf(sl<InboxMessageRepository>().getInboxMessages())
                                           .value_or(QList<InboxMessage>())) {
        // An id is required because openedMessageIsRead() finds the message again by it. If
        // nothing matches, or the list request fails, the result is empty and the screen is not
        // opened.
        if (message.title == title && message.isRead == false && message.id) {
            return message;
        }
    }
    return std::nullopt;
}

// The message the screen opened with, kept for the checks.
std::optional<InboxMessage> openedMessage;

// Asks the service for the list again on each call instead of trusting the page, as the read mark
// shows only there. No opened message, a failed request or a missing id all count as not read.
bool openedMessageIsRead() {
    if (!openedMessage) {
        return false;
    }
    for (const InboxMessage& message : answerOf(sl<InboxMessageRepository>().getInboxMessages())
                                           .value_or(QList<InboxMessage>())) {
        if (message.id == openedMessage->id) {
            return message.isRead == true;
        }
    }
    return false;
}

ScreenDriver inboxMessage() {
    ScreenDriver d{QStringLiteral("inbox message"), QStringLiteral("/api/inbox/*"),
                   QStringLiteral("POST")};
    d.callsOnOpen = true;
    d.open = [](const LocalData& data) -> QWidget* {
        // A fresh unread message for each opening, so that a read mark found later comes from this
        // case.
        openedMessage = newUnreadMessage(*data.app);
        return openedMessage ? pushed(new InboxMessagePage(*openedMessage)) : nullptr;
    };
    // Opens the same message again, because opening is what sends the read mark, and the answered
    // check goes on looking for that message's id.
    d.call = [](QWidget*, const LocalData&) -> QWidget* {
        return openedMessage ? replacedBy(new InboxMessagePage(*openedMessage)) : nullptr;
    };
    // The page shows the message at once; the read mark goes in the background.
    d.showsLoading = [](QWidget* p) { return p != nullptr; };
    // Nothing on the page tells when the background call ends, so this is constantly true. To know
    // that the mark arrived, wait for answered.
    d.settled = [](QWidget*) { return true; };
    d.answered = [](QWidget*, const LocalData&) { return openedMessageIsRead(); };
    return d;
}

// ---- articles, about us, menu ------------------------------------------------------

ScreenDriver articles() {
    ScreenDriver d{QStringLiteral("articles"), QStringLiteral("/api/books"), QStringLiteral("GET")};
    d.callsOnOpen = true;
    d.open = opened<ListArticlesPage>;
    d.call = pulled<ListArticlesPage>;
    d.showsLoading = [](QWidget* p) { return !as<ListArticlesPage>(p)->isShowingList(); };
    // The list widget, the cubit's status and the pull indicator are separate signs, and a refresh
    // is over once all three agree.
    d.settled = [](QWidget* p) {
        auto* page = as<ListArticlesPage>(p);
        return page->isShowingList() &&
               page->cubit().state().status != ListArticlesStatus::loading &&
               !page->pullToRefresh()->isRefreshing();
    };
    // Unlike settled, this needs at least one article, so an empty list after a failure does not
    // pass as an answer.
    d.answered = [](QWidget* p, const LocalData&) {
        auto* page = as<ListArticlesPage>(p);
        return page->isShowingList() && !page->cubit().state().articles.isEmpty() &&
               !page->pullToRefresh()->isRefreshing();
    };
    return d;
}

ScreenDriver aboutUs() {
    ScreenDriver d{QStringLiteral("about us"), QStringLiteral("/api/settings"),
                   QStringLiteral("GET")};
    d.callsOnOpen = true;
    // With the service out of reach, the page shows local text and no message, so a test must not
    // wait for one.
    d.fallsBackSilently = true;
    d.open = opened<AboutUsPage>;
    d.call = reopened<AboutUsPage>;
    d.showsLoading = [](QWidget* p) { return as<AboutUsPage>(p)->isLoading(); };
    d.settled = [](QWidget* p) {
        return as<AboutUsPage>(p)->cubit().state().status != AboutUsStatus::loading;
    };
    // Needs text in the label besides the end of loading, so a blank page does not count as
    // answered.
    d.answered = [](QWidget* p, const LocalData&) {
        auto* page = as<AboutUsPage>(p);
        return !page->isLoading() && !page->text()->text().isEmpty();
    };
    return d;
}

ScreenDriver menu() {
    ScreenDriver d{QStringLiteral("menu"), QStringLiteral("/api/inbox/unread/count"),
                   QStringLiteral("GET")};
    d.callsOnOpen = true;
    d.open = opened<MenuPage>;
    d.call = reopened<MenuPage>;
    // The menu shows no loading sign for the unread count, so being open stands for loading, and
    // settled below is constantly true.
    d.showsLoading = [](QWidget* p) { return p != nullptr; };
    d.settled = [](QWidget*) { return true; };
    // Holds once the count is above zero, so the signed-in user needs an unread message at the
    // service. This driver does not create one.
    d.answered = [](QWidget*, const LocalData&) {
        return sl<InboxListCubit>().state().unReadCount > 0;
    };
    return d;
}

}  // namespace

// Works on its own copy of the effects, so the caller's object stays as it was. The driver's path
// and method replace any given ones, while a given count is kept: effects with a count of 3 keep
// 3, and those without get 1.
QJsonObject ScreenDriver::fault(QJsonObject effects) const {
    effects.insert(QStringLiteral("path"), path);
    effects.insert(QStringLiteral("method"), method);
    if (!effects.contains(QStringLiteral("count"))) {
        effects.insert(QStringLiteral("count"), 1);
    }
    return effects;
}

// The drivers are built once, on the first call, and live until the program ends, so the returned
// reference can be kept. The name inside each driver is its key, so two drivers must not share
// one.
const ScreenDriver& screen(const QString& name) {
    static const QMap<QString, ScreenDriver> all = [] {
        QMap<QString, ScreenDriver> map;
        for (ScreenDriver d : {signInCode(), profileSave(), downloadList(), categoryDownload(),
                               wordComments(), commentSend(), suggestionList(), suggestionSend(),
                               inboxList(), inboxMessage(), articles(), aboutUs(), menu()}) {
            map.insert(d.name, d);
        }
        return map;
    }();
    // An unknown name gets this empty driver. Its path is empty and its functions are unset, and
    // calling one throws std::bad_function_call, so names must match the keys exactly.
    static const ScreenDriver none;
    auto it = all.find(name);
    return it == all.end() ? none : *it;
}
