/*
 * Tests the look-up popup, the clipping of copied text and the look-up part of the settings page.
 * The popup cases go through one helper that stores six words in two categories, hands them to the
 * popup and returns it for checks on its labels, buttons and signals. Recent and marked words are
 * read back from the same databases the popup was given. The settings cases open the page through
 * the navigator, save, and then read the stored configuration. The popup is shared by the look-ups
 * of a case and dropped in cleanup().
 */
#include "lookup_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include "core/service_locator.h"
#include "database/app_config_database.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/word_mark_database.h"
#include "page/config_page/config_page.h"
#include "page/config_page/lookup_settings.h"
#include "page/lookup_popup/lookup_popup.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "shell/theme.h"
#include "support/ui_actions.h"
#include "words/downloaded_words.h"

namespace {

// The id is set by hand so that a test can tell which entry a signal carried.
Dictionary word(const Category& category, const QString& name, const QString& description,
                qint64 id) {
    Dictionary w;
    w.id = id;
    w.name = name;
    w.description = description;
    w.category = category;
    return w;
}

// Ids run from 1 to 6 across both categories, so an id alone names one word. The words are
// replaced rather than appended, because a case that looks up twice comes through here twice.
void storeWords() {
    CategoryDatabase categories;
    Category heart;
    heart.id = 501;
    heart.title = QStringLiteral("قلب");
    Category liver;
    liver.id = 502;
    liver.title = QStringLiteral("کبد");
    categories.add(heart);
    categories.add(liver);
    QList<Dictionary> heartWords = {
        word(heart, QStringLiteral("آنژین"), QStringLiteral("درد قفسه سینه"), 1),
        word(heart, QStringLiteral("آنژین صدری"), QStringLiteral("گونه‌ای آنژین"), 2),
        word(heart, QStringLiteral("آریتمی"), QStringLiteral("نظم نداشتن ضربان"), 3),
    };
    QList<Dictionary> liverWords = {
        word(liver, QStringLiteral("سیروز"), QStringLiteral("زخم شدن بافت کبد"), 4),
        word(liver, QStringLiteral("هپاتیت"), QStringLiteral("التهاب کبد"), 5),
        word(liver, QStringLiteral("یرقان"), QStringLiteral("زردی پوست"), 6),
    };
    DictionaryDatabase(heart).replaceAll(heartWords);
    DictionaryDatabase(liver).replaceAll(liverWords);
}

// Made by the first look-up of a case and used again by later ones, so a second look-up has to
// clear what the first one showed.
LookupPopup* popup = nullptr;

}  // namespace

// Deletes the popup while the case is still open, as it works on the databases it was given. The
// pointer is reset so that the next case builds its own popup and cleanup() can run for cases that
// never made one, where deleting null does nothing.
void LookupTest::cleanup() {
    delete popup;
    popup = nullptr;
    app.endCase();
}

// Stores the words before LookupWords is made, so that they are there to be read. The returned
// popup stays owned by this file: callers must not delete it or keep it past the case.
LookupPopup* LookupTest::lookUp(const QString& copied) {
    storeWords();
    if (!popup) {
        popup = new LookupPopup(sl<RecentWordsDatabase>(), sl<MarkedWordsDatabase>());
    }
    LookupWords words(sl<CategoryDatabase>());
    popup->lookUp(words.current(), copied, QPoint(300, 300));
    return popup;
}

void LookupTest::answers_data() {
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("othersTitle");
    // The name itself comes first even where the alphabet puts a longer name holding it
    // beside it, written with other letters (Arabic yeh and kaf) and marks.
    QTest::newRow("exact name first")
        << QStringLiteral("آنژین") << QStringLiteral("آنژین")
        << QStringList{QStringLiteral("آنژین صدری")} << LookupPopup::kOthersTitle;
    // The spaces in front and the line break behind are dropped, and the Arabic yeh typed here
    // matches the Persian one in the stored name. It counts as a match by name, so the title is
    // not the one for similar words.
    QTest::newRow("Arabic letters and spaces")
        << QStringLiteral("  هپاتيت\n") << QStringLiteral("هپاتیت") << QStringList{}
        << LookupPopup::kOthersTitle;
    // The copied text is the second word of "آنژین صدری" and stands in no other name, so the list
    // of others stays empty.
    QTest::newRow("part of a name") << QStringLiteral("صدری") << QStringLiteral("آنژین صدری")
                                    << QStringList{} << LookupPopup::kOthersTitle;
    // One letter off: no name holds it, the close names answer.
    QTest::newRow("misspelt") << QStringLiteral("سیروذ") << QStringLiteral("سیروز") << QStringList{}
                              << LookupPopup::kSimilarTitle;
}

void LookupTest::answers() {
    QFETCH(QString, copied);
    QFETCH(QString, entry);
    QFETCH(QStringList, others);
    QFETCH(QString, othersTitle);
    LookupPopup* shown = lookUp(copied);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->nameLabel()->text(), entry);
    QVERIFY(!shown->descriptionLabel()->text().isEmpty());
    QVERIFY(!shown->nothingLabel()->isVisible());
    QStringList listed;
    for (int i = 0; i < shown->othersList()->count(); ++i) {
        listed << shown->othersList()->item(i)->text();
    }
    // Compares the order as well as the names, since both lists are compared item by item.
    QCOMPARE(listed, others);
    QCOMPARE(shown->othersTitle()->text(), othersTitle);
    QCOMPARE(shown->layoutDirection(), Qt::RightToLeft);
    // Without focus the popup leaves the keyboard with the program the user copied from, and the
    // next flag keeps it above that program's window.
    QVERIFY(shown->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // What was shown is the newest of the recent words.
    const QList<WordMark> recent = sl<RecentWordsDatabase>().newestFirst();
    QVERIFY(!recent.isEmpty());
    QCOMPARE(recent.first().name, entry);
    // Pictures are saved only when the variable names a folder. The row's tag goes into the file
    // name with underscores for spaces: "part of a name" becomes lookup_part_of_a_name.png.
    const QString dir = qEnvironmentVariable("KOLORA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        shown->grab().save(
            QStringLiteral("%1/lookup_%2.png").arg(dir, QTest::currentDataTag()).replace(' ', '_'));
    }
}

void LookupTest::nothingFoundOffersTheWordSearch() {
    LookupPopup* shown = lookUp(QStringLiteral("پنومونی"));
    QCOMPARE(shown->lookup().found, WordLookup::Found::nothing);
    QVERIFY(shown->nothingLabel()->isVisible());
    QCOMPARE(shown->nothingLabel()->text(), LookupPopup::kNothingFound);
    QVERIFY(shown->searchButton()->isVisible());
    QSignalSpy search(shown, &LookupPopup::searchRequested);
    shown->searchButton()->click();
    QCOMPARE(search.count(), 1);
    // The signal carries the copied text, so the word search can start from it.
    QCOMPARE(search.first().first().toString(), QStringLiteral("پنومونی"));
    QVERIFY(!shown->isVisible());
    // A look-up that finds nothing must leave no trace among the recent words. This check has to
    // come before any look-up that succeeds in the same case.
    QVERIFY(sl<RecentWordsDatabase>().newestFirst().isEmpty());

    // Nothing copied at all: no search to offer.
    shown = lookUp(QStringLiteral(" \n\t"));
    // Text made of white space alone is told apart from a word that was not found: it has its own
    // message, and the search button shown a moment ago on this same popup has to go.
    QCOMPARE(shown->nothingLabel()->text(), LookupPopup::kNothingCopied);
    QVERIFY(!shown->searchButton()->isVisible());
    if (const QString dir = qEnvironmentVariable("KOLORA_SCREENSHOT_DIR"); !dir.isEmpty()) {
        shown->grab().save(dir + QStringLiteral("/lookup_nothing.png"));
    }
}

void LookupTest::choosingAnotherMatchShowsIt() {
    LookupPopup* shown = lookUp(QStringLiteral("آنژین"));
    QSignalSpy open(shown, &LookupPopup::openWordRequested);
    // Row 0 is "آنژین صدری", the one other name holding the copied word. Return on it makes it the
    // shown entry, which changes the labels, the newest recent word and what the open button
    // sends.
    shown->othersList()->setCurrentRow(0);
    QTest::keyClick(shown->othersList(), Qt::Key_Return);
    QCOMPARE(shown->nameLabel()->text(), QStringLiteral("آنژین صدری"));
    QCOMPARE(shown->categoryLabel()->text(), QStringLiteral("قلب"));
    QCOMPARE(sl<RecentWordsDatabase>().newestFirst().first().name, QStringLiteral("آنژین صدری"));
    shown->openButton()->click();
    QCOMPARE(open.count(), 1);
    // Id 2 is the word chosen from the list; id 1 would mean that the button still opened the
    // first answer.
    QCOMPARE(open.first().first().value<Dictionary>().id, std::optional<qint64>(2));
    QVERIFY(!shown->isVisible());
}

void LookupTest::escapeClosesAndTheStarMarks() {
    LookupPopup* shown = lookUp(QStringLiteral("یرقان"));
    QCOMPARE(shown->starButton()->accessibleName(), LookupPopup::kMark);
    // Ctrl+D marks the word and the click on the star takes the mark off again, so both ways in
    // act on the same state. The accessible name follows, telling what the next press would do.
    QTest::keyClick(shown, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(sl<MarkedWordsDatabase>().contains(*shown->shownWord()));
    QCOMPARE(shown->starButton()->accessibleName(), LookupPopup::kUnmark);
    shown->starButton()->click();
    QVERIFY(!sl<MarkedWordsDatabase>().contains(*shown->shownWord()));
    // Attached just before the key press, so the count of 1 belongs to Escape alone.
    QSignalSpy hidden(shown, &LookupPopup::hidden);
    QTest::keyClick(shown, Qt::Key_Escape);
    QVERIFY(!shown->isVisible());
    QCOMPARE(hidden.count(), 1);
}

// The window is white like most pages it shows over: its edge is what tells the two apart.
void LookupTest::windowHasAnEdgeOverAWhitePage() {
    LookupPopup* shown = lookUp(QStringLiteral("آنژین"));
    const QImage image = shown->grab().toImage();
    // Taken in the leftmost column, halfway down to stay away from the corners. The other sample
    // is four pixels below the top, far enough in to miss the edge there.
    const QColor edge = image.pixelColor(0, image.height() / 2);
    const QColor inside = image.pixelColor(image.width() / 2, 4);
    QCOMPARE(inside, QColor(Qt::white));
    QCOMPARE(edge, QColor::fromRgba(Theme::kPrimaryDark));
}

void LookupTest::copyPutsTheWholeWordOnTheClipboard() {
    LookupPopup* shown = lookUp(QStringLiteral("سیروز"));
    QApplication::clipboard()->clear();
    // Ctrl+C in the list of other matches copies the entry too, not the row.
    QTest::keyClick(shown->othersList(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("سیروز — زخم شدن بافت کبد"));
    // Emptied again so that the button's check cannot pass on the text left by the key press.
    QApplication::clipboard()->clear();
    shown->copyButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("سیروز — زخم شدن بافت کبد"));
}

void LookupTest::textIsClippedToItsFirstLine_data() {
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("clipped");
    // The first two lines are empty once trimmed, so the third is taken, without its outer spaces.
    // The space between its two words stays and the last line is dropped.
    QTest::newRow("blank lines first")
        << QStringLiteral("\n  \n  سیروز کبدی \nبقیه") << QStringLiteral("سیروز کبدی");
    // A hundred letters are cut to the limit, so the row tests something only while kLongestText
    // is below 100.
    QTest::newRow("long") << QString(100, u'ب') << QString(WordLookup::kLongestText, u'ب');
    // A cut that would split a pair of surrogates keeps the pair out.
    QTest::newRow("surrogate at the cut")
        << QString(WordLookup::kLongestText - 1, u'a') + QStringLiteral("\U0001F600")
        << QString(WordLookup::kLongestText - 1, u'a');
    // Nothing is left after trimming. A null and an empty string compare equal here, so either
    // result passes.
    QTest::newRow("nothing") << QStringLiteral(" \r\n ") << QString();
}

void LookupTest::textIsClippedToItsFirstLine() {
    QFETCH(QString, copied);
    QFETCH(QString, clipped);
    QCOMPARE(WordLookup::clip(copied), clipped);
}

namespace {

// Puts a plain page underneath, so that the settings page has something to give way to when it
// closes. The look-up settings may appear later than the page itself, hence the second wait.
// Returns null if either wait runs out, which callers must check before using the page.
ConfigPage* openConfig(UiHarness& app) {
    app.navigator().push(new Page);
    app.navigator().push(new ConfigPage);
    ConfigPage* page = app.waitForTop<ConfigPage>();
    if (page && !spinUntil([&] { return page->lookupSettings() != nullptr; })) {
        return nullptr;
    }
    return page;
}

}  // namespace

void LookupTest::invalidShortcutIsRefused() {
    struct Case {
        const char* tag;
        QKeySequence keys;
    };
    // K alone and Shift+K are ordinary typing, the third is a sequence of two presses, and the
    // last has modifiers but a key that cannot be named.
    const Case cases[] = {
        {"no modifier", QKeySequence(Qt::Key_K)},
        {"shift only", QKeySequence(Qt::SHIFT | Qt::Key_K)},
        {"two chords", QKeySequence(Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_L)},
        {"a key without a name", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Launch0)},
    };
    // Every shortcut gets a new settings page, so a message left by the one before cannot make the
    // check pass. The tag in the checks tells which shortcut failed, as these are not data rows.
    for (const Case& c : cases) {
        ConfigPage* page = openConfig(app);
        QVERIFY(page);
        LookupSettings* settings = page->lookupSettings();
        settings->watchEdit()->setKeySequence(c.keys);
        page->onSave();
        QVERIFY2(settings->messageFor(GlobalShortcuts::Slot::watch)->isVisible(), c.tag);
        QCOMPARE(settings->messageFor(GlobalShortcuts::Slot::watch)->text(),
                 ConfigCubit::kShortcutInvalid);
        QCOMPARE(app.navigator().top(), page);  // the page stays open to change it
        // The field stays unset after every round, which shows that the refused keys were not
        // stored.
        QVERIFY2(!sl<AppConfigDatabase>().getAppConfig().watchShortcut, c.tag);
        app.navigator().pop();
    }
}

void LookupTest::shortcutsAndTrayChoiceAreStored() {
    ConfigPage* page = openConfig(app);
    QVERIFY(page);
    LookupSettings* settings = page->lookupSettings();
    // With nothing saved yet, the field shows the default shortcut, so the value read back later
    // must come from the save.
    QCOMPARE(settings->lookupEdit()->keySequence(),
             QKeySequence(AppConfig::kDefaultLookupShortcut));
    // Under the offscreen platform on Linux no program has global keys (Windows gives them
    // whatever draws the windows), and there is no tray: each missing one says so.
    if (GlobalShortcuts::isAvailable()) {
        QVERIFY(!settings->shortcutsNote());
    } else {
        QVERIFY(settings->shortcutsNote());
        QCOMPARE(settings->shortcutsNote()->text(), ConfigCubit::kShortcutsUnavailable);
    }
    // The tray note is expected in both branches above, because it does not depend on whether
    // global keys are available.
    QVERIFY(settings->trayNote());
    QVERIFY(!settings->keepInTrayBox()->isEnabled());
    app.screenshot(QStringLiteral("config_lookup"));
    settings->lookupEdit()->setKeySequence(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
    // Clearing the field is a choice of its own: it is stored as an empty shortcut, unlike a field
    // never set.
    settings->watchEdit()->clear();
    page->onSave();
    // A save that is accepted closes the page, so its leaving the top is the sign that the
    // configuration can be read back.
    QVERIFY(spinUntil([&] { return app.navigator().top() != page; }));
    const AppConfig stored = sl<AppConfigDatabase>().getAppConfig();
    QCOMPARE(stored.lookupKeys(), QStringLiteral("Ctrl+Shift+F2"));
    QCOMPARE(stored.watchKeys(), QString());  // none, not the default
    // Saving the page writes the other settings too, and one that was not touched must keep its
    // default.
    QCOMPARE(stored.fontSize, AppConfig::kDefaultFontSize);
}
