/*
 * Shared helpers that bring the app to a named screen and drive it with keys, mouse and wheel as a
 * user would. A test registers its harness once, begins a signed-in case, then calls openScreen(),
 * which stores the data the screen needs, opens it and, where content arrives later, waits for it.
 * The harness pointer and the phone number counter are the state kept between calls. The rest
 * walks the focus with Tab, records where each stop lies, and tells whether a control has a name
 * and a visible focus mark.
 */
#include "input_support.h"

#include <qcoro/qcorotask.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <optional>

#include "api_service/category_repository.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "database/word_mark_database.h"
#include "page/about_us_page/about_us_page.h"
#include "page/add_dictionary_page/add_dictionary_page.h"
#include "page/categories/categories_page.h"
#include "page/common/digits_field.h"
#include "page/common/words_list_body.h"
#include "page/config_page/config_page.h"
#include "page/dictionary_detail_page/dictionary_detail_page.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/inbox_list_page/inbox_list_page.h"
#include "page/inbox_message_page/inbox_message_page.h"
#include "page/list_articles_page/list_articles_cubit.h"
#include "page/list_articles_page/list_articles_page.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/list_suggestions_page/list_suggestions_cubit.h"
#include "page/list_suggestions_page/list_suggestions_page.h"
#include "page/login/ui/login_page.h"
#include "page/login/ui/sms_verify_dialog.h"
#include "page/marked_words_page/marked_words_page.h"
#include "page/menu_page/menu_page.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "page/sub_categories_page/sub_categories_page.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/ui_actions.h"
#include "widget/buttons/custom_button.h"
#include "widget/category_view/category_tiles.h"
#include "widget/drawer/drawer_widget.h"
#include "widget/list_item/inbox_list_item_widget.h"

namespace {

// Not owned: the harness given to setHarness() must outlive every helper call.
UiHarness* current = nullptr;
// Counts up for the whole run, so each signed-in case gets a number of its own.
int phoneNumber = 0;

// Turns an asynchronous request into a plain call by running the event loop until the answer is
// in. A failed request and a wait that ran out both come back as an empty optional.
template <class T>
std::optional<T> answerOf(QCoro::Task<ApiResult<T>> task) {
    // Shared with the callback, which may still run after the wait gave up and this function
    // returned; references to locals would dangle then.
    auto answer = std::make_shared<std::optional<T>>();
    auto done = std::make_shared<bool>(false);
    QCoro::connect(std::move(task), &harness().window(),
                   [answer, done](const ApiResult<T>& result) {
                       if (result.isSuccess()) {
                           *answer = result.data();
                       }
                       *done = true;
                   });
    spinUntil([done] { return *done; });
    return *answer;
}

}  // namespace

// Dereferences the pointer unchecked, so setHarness() has to come first.
UiHarness& harness() {
    return *current;
}

void setHarness(UiHarness& app) {
    current = &app;
}

void beginSignedInCase(bool toursSeen) {
    UiHarness::CaseOptions options;
    options.toursSeen = toursSeen;
    harness().beginCase(options);
    // Pads the counter to seven digits: the first case signs in as 09150000001, the second as
    // 09150000002.
    harness().storeSession(
        harness().signIn(QStringLiteral("0915%1").arg(++phoneNumber, 7, 10, QChar('0'))));
    // A plain page at the bottom, so that the screen under test has something to go back to.
    harness().navigator().push(new Page);
}

// Stores a category without children together with its words, each described by its own name plus
// a fixed word. Returns the record as the database gave it back, which callers need for reading
// the words again.
Category storeWords(qint64 id, const QString& title, const QStringList& names) {
    Category category;
    category.id = id;
    category.title = title;
    category.hasChild = false;
    // The stored record replaces the local one before the words are built, since both the words
    // and their database are tied to it.
    category = sl<CategoryDatabase>().add(category);
    QList<Dictionary> words;
    for (const QString& name : names) {
        Dictionary word;
        word.name = name;
        word.description = name + QStringLiteral(" توضیح");
        word.category = SharedRecord<Category>(category);
        words.append(word);
    }
    DictionaryDatabase(category).addAll(words);
    return category;
}

// Takes the first word with exactly this name; without a match the answer is a default-made
// Dictionary, not an error.
Dictionary storedWord(const Category& category, const QString& name) {
    for (const Dictionary& word : DictionaryDatabase(category).getAll()) {
        if (word.name == name) {
            return word;
        }
    }
    return {};
}

// Makes a word the user added, which takes two records: the word in its category and the addition
// among the suggestions.
void keepAddition(const Category& category, const QString& name) {
    Dictionary word;
    word.name = name;
    word.description = QStringLiteral("شرح ") + name;
    word.category = SharedRecord<Category>(category);
    // The suggestion is recorded from the stored copy, not from the local `word`, so the word has
    // to be added first.
    const Dictionary stored = DictionaryDatabase(category).add(word);
    sl<DictionarySuggestionDatabase>().recordAdd(stored, category);
}

// Blocks until the service has answered. An empty list can also mean that the request failed or
// took too long.
QList<Category> serviceCategories() {
    return answerOf(sl<CategoryRepository>().getCategories()).value_or(QList<Category>());
}

// Sends the events straight to the widget, wherever the real pointer is. The widget must still
// exist after the press, because the release goes to it too.
void clickMouseBack(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    // The first button is the one that caused the event, the second the set held down after it:
    // the back button on the press, none on the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::BackButton, Qt::BackButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::BackButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Keys go to the focused widget as real typing would, or to the main window when nothing has the
// focus.
void pressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &harness().window(), static_cast<Qt::Key>(key), modifiers);
}

void pressAltLeft() {
    pressKey(Qt::Key_Left, Qt::AltModifier);
}

// An angle of 120 is one notch of a common wheel, and positive means away from the user. Events
// are processed after each notch, so the next one meets the view already updated.
void turnWheelUp(QWidget* widget, int notches) {
    const QPointF at = QRectF(widget->rect()).center();
    for (int i = 0; i < notches; ++i) {
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        QCoreApplication::processEvents();
    }
}

// Presses Tab from wherever the focus is now and records each control it reaches, so callers set
// the starting point. With four controls, the fifth Tab lands on the first one again and the walk
// ends with four stops.
QList<Stop> tabWalk() {
    QList<Stop> stops;
    // The limit ends the walk if the focus never comes round.
    for (int i = 0; i < 200; ++i) {
        pressKey(Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        const bool again = std::any_of(stops.begin(), stops.end(),
                                       [now](const Stop& s) { return s.control == now; });
        if (!now || again) {
            break;
        }
        Stop stop{now, QRect(now->mapTo(now->window(), QPoint(0, 0)), now->size()), {}, nullptr};
        // Adds the scroll offset back: a control seen at y 40 in a list scrolled by 300 lies at
        // 340 in the content. Two stops in one list can then be compared even if the list scrolled
        // between them.
        stop.inContent = stop.place;
        // Starts at the parent, so a list that is itself the stop does not count as lying in a
        // list.
        for (QWidget* w = now->parentWidget(); w; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                stop.inContent.translate(0, area->verticalScrollBar()->value());
                // Keeps the innermost scroll area, the first one met on the way up, while the
                // offsets of all enclosing ones are added.
                stop.list = stop.list ? stop.list : area;
            }
        }
        stops.append(stop);
    }
    return stops;
}

// Compares pictures of the control with and without the focus; any differing pixel counts as a
// mark. The control is left without the focus.
bool showsFocusMark(QWidget* control) {
    QWidget* window = control->window();
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Where it is once it has the focus (a list may have scrolled to it).
    const QRect around = QRect(control->mapTo(window, QPoint(0, 0)), control->size())
                             .adjusted(-6, -6, 6, 6)
                             .intersected(window->rect());
    // The area reaches 6 pixels beyond the control, so a ring drawn around it counts too, and both
    // pictures use the same area so that only the focus differs.
    const QImage focused = window->grab(around).toImage();
    control->clearFocus();
    QCoreApplication::processEvents();
    const QImage away = window->grab(around).toImage();
    return focused != away;
}

// The accessible name wins over a button's own text. Other widgets without one give an empty
// string, which the focus walk reports as a missing name.
QString nameOf(QWidget* control) {
    if (!control->accessibleName().isEmpty()) {
        return control->accessibleName();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    return QString();
}

namespace {

// Waits until `ready` holds for the page; answers the page or null.
template <class T>
QWidget* when(T* page, const std::function<bool(T*)>& ready) {
    // A null page is passed on without waiting, so the result of open() can go straight in.
    return page && spinUntil([&] { return ready(page); }) ? page : nullptr;
}

// The kidney category, stored the first time it is asked for.
Category kidney() {
    // Looks it up by title first, so several screens opened in one case share one category and its
    // words are not stored twice.
    for (const Category& category : sl<CategoryDatabase>().getAll()) {
        if (category.title == kKidney) {
            return category;
        }
    }
    return storeWords(7, kKidney, kKidneyWords);
}

// Opens the screens that need stored words, so the kidney category is fetched or made before the
// name is looked at, even for a name that matches nothing and gives null.
QWidget* openWordScreen(const QString& name) {
    const Category category = kidney();
    const auto listed = [](WordListPageBase* p) { return p->body()->isShowingList(); };
    if (name == QStringLiteral("word list")) {
        return when<WordListPageBase>(open(new ListDictionariesPage(category)), listed);
    }
    if (name == QStringLiteral("word search")) {
        return when<WordListPageBase>(open(new SearchDictionariesPage), listed);
    }
    // The second kidney word serves the detail, edit, recent and marked screens.
    const Dictionary word = storedWord(category, kKidneyWords[1]);
    if (name == QStringLiteral("word detail")) {
        return open(new DictionaryDetailPage(word));
    }
    if (name == QStringLiteral("add word")) {
        return open(new AddDictionaryPage(category));
    }
    if (name == QStringLiteral("edit word")) {
        return open(new EditDictionaryPage(word));
    }
    if (name == QStringLiteral("recent words") || name == QStringLiteral("marked words")) {
        const bool recent = name == QStringLiteral("recent words");
        // The word is recorded before the page is made, so the list has a row to show when it
        // opens.
        if (recent) {
            sl<RecentWordsDatabase>().recordOpened(word);
        } else {
            sl<MarkedWordsDatabase>().toggle(word);
        }
        return when<WordListPageBase>(
            open(new MarkedWordsPage(recent ? MarkedWordsPage::Kind::recent
                                            : MarkedWordsPage::Kind::marked)),
            listed);
    }
    if (name == QStringLiteral("suggestion list")) {
        keepAddition(category, QStringLiteral("واژه تازه"));
        return when<ListSuggestionsPage>(open(new ListSuggestionsPage), [](ListSuggestionsPage* p) {
            // Loaded alone is not enough: the one addition kept above must also have its item.
            return p->cubit().state().status == ListSuggestionsStatus::loaded &&
                   p->items().size() == 1;
        });
    }
    return nullptr;
}

}  // namespace

// Returns the page and the widget that holds its controls. They are the same except for the code
// dialog and the drawer, which lie over their page. Callers check for null, which stands for an
// unknown name or a screen that did not get ready.
Screen openScreen(const QString& name) {
    if (name == QStringLiteral("sign-in") || name == QStringLiteral("sign-in code")) {
        auto* page = open(new LoginPage);
        if (!page || name == QStringLiteral("sign-in")) {
            return {page, page};
        }
        // The rules box is ticked and a number entered before sending, as a user would do to get
        // to the code dialog.
        page->rulesCheckBox()->setChecked(true);
        page->numberField()->setText(QStringLiteral("09151110004"));
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);
        spinUntil([page] { return page->topDialog() != nullptr; });
        return {page, page->topDialog()};
    }
    if (name == QStringLiteral("profile")) {
        QWidget* page = open(new UpdateProfilePage(false));
        return {page, page};
    }
    if (name == QStringLiteral("menu") || name == QStringLiteral("drawer")) {
        auto* page = open(new MenuPage);
        if (!page || name == QStringLiteral("menu")) {
            return {page, page};
        }
        page->drawer()->open();
        // Waits until the panel's left edge is no longer outside, so positions read afterwards are
        // not those of a panel still sliding in.
        spinUntil([page] { return page->drawer()->panel()->x() >= 0; }, 2000);
        return {page, page->drawer()};
    }
    if (name == QStringLiteral("download")) {
        QWidget* page = when<CategoriesPage>(open(new CategoriesPage), [](CategoriesPage* p) {
            return !p->showsLoading() && !p->rows().empty();
        });
        return {page, page};
    }
    if (name == QStringLiteral("sub-categories")) {
        Category anatomy;
        // Runs to the end even after the match, since every category has to be stored, the
        // children of this one among them.
        for (const Category& category : serviceCategories()) {
            sl<CategoryDatabase>().add(category);
            if (category.title == QStringLiteral("آناتومی")) {
                anatomy = category;
            }
        }
        QWidget* page = when<SubCategoriesPage>(
            open(new SubCategoriesPage(anatomy)),
            [](SubCategoriesPage* p) { return !p->tiles()->tiles().empty(); });
        return {page, page};
    }
    if (name == QStringLiteral("inbox")) {
        QWidget* page = when<InboxListPage>(open(new InboxListPage), [](InboxListPage* p) {
            // Waits for exactly three messages, so a list only partly filled is not taken for
            // ready.
            return p->findChildren<InboxListItemWidget*>().size() == 3;
        });
        return {page, page};
    }
    if (name == QStringLiteral("inbox message")) {
        InboxMessage message;
        message.id = 1;
        message.title = QStringLiteral("خوش آمدید");
        message.message = QStringLiteral("متن پیام");
        QWidget* page = open(new InboxMessagePage(message));
        return {page, page};
    }
    if (name == QStringLiteral("articles")) {
        QWidget* page = when<ListArticlesPage>(open(new ListArticlesPage), [](ListArticlesPage* p) {
            // The cubit must hold all five articles and the page must show them; either alone
            // could come first.
            return p->isShowingList() && p->cubit().state().articles.size() == 5;
        });
        return {page, page};
    }
    if (name == QStringLiteral("font size")) {
        QWidget* page = when<ConfigPage>(
            open(new ConfigPage), [](ConfigPage* p) { return p->fontSizeField() != nullptr; });
        return {page, page};
    }
    if (name == QStringLiteral("about us") || name == QStringLiteral("about us failed")) {
        if (name == QStringLiteral("about us failed")) {
            // Set before the page is made, so that its request meets the fault. With a count of 1
            // only one request fails.
            harness().service().injectFault(
                {{"path", QStringLiteral("/api/settings")}, {"status", 503}, {"count", 1}});
        }
        QWidget* page = when<AboutUsPage>(open(new AboutUsPage), [](AboutUsPage* p) {
            // Either outcome ends the wait, the text or the failure, so both names share this
            // code.
            return !p->isLoading() && (p->showsFailure() || !p->text()->text().isEmpty());
        });
        return {page, page};
    }
    QWidget* page = openWordScreen(name);
    return {page, page};
}
