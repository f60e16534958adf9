/*
 * Tests the add-word screen from its text fields down to the stored word and the suggestion kept
 * with it. init and cleanup put each test, and each data row, in a signed-in case of its own. A
 * test picks a category, downloads its words where duplicates or counts matter, opens the screen
 * with openAdd, fills it with type and leaves through the add button or by going back. The Opened
 * it got tells whether the screen closed and with what result; toasts tell why it did not.
 */
#include "add_word_test.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "database/dictionary_database.h"
#include "model/suggestion_labels.h"
#include "page/add_dictionary_page/add_dictionary_page.h"
#include "page/common/word_fields.h"
#include "shell/navigator.h"
#include "support/word_edit_support.h"
#include "widget/buttons/custom_button.h"
#include "widget/category_view/titled_app_bar.h"
#include "widget/dialogs/alert_dialog_simple.h"

namespace {

const QString kDuplicateNotice = QStringLiteral("این عنوان قبلا ذخیره شده");
const QString kEmptyNotice = QStringLiteral("عنوان و یادداشت خالی است");

// `page` may be used only while the screen is open; `opened` shares its result with the callback
// and can still be read after the close.
struct AddScreen {
    AddDictionaryPage* page = nullptr;
    Opened opened;
};

// `page` is null when the screen did not come on top in time, so each test checks it first.
AddScreen openAdd(const Category& category) {
    AddScreen screen;
    screen.opened = openForResult(new AddDictionaryPage(category));
    screen.page = wordHarness().waitForTop<AddDictionaryPage>();
    return screen;
}

// Sets both texts as they are, blanks included; trimming is left to the screen.
void type(AddDictionaryPage* page, const QString& name, const QString& description) {
    page->fields()->setTexts(name, description);
}

void tapAdd(AddDictionaryPage* page) {
    QTest::mouseClick(page->addButton(), Qt::LeftButton, {}, page->addButton()->rect().center());
}

}  // namespace

void AddWordTest::init() {
    beginSignedInCase();
}

void AddWordTest::cleanup() {
    endWordCase();
}

// Both texts carry blanks and line breaks at their ends; the stored word and the suggestion must
// hold them trimmed.
void AddWordTest::addsTrimmedWordWithAddSuggestion() {
    const Category category = storedCategory(kCardiology);
    const QList<Dictionary> before = downloadWords(category);
    AddScreen screen = openAdd(category);
    QVERIFY(screen.page);
    QCOMPARE(screen.page->findChild<TitledAppBar*>()->title(), QStringLiteral("اضافه کردن کلمه"));
    type(screen.page, QStringLiteral("  واژه تازه \n"), QStringLiteral("\n توضیح تازه  "));
    wordHarness().screenshot(QStringLiteral("add_word"));
    tapAdd(screen.page);

    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    // Two stars: one for the shared pointer, one for the optional in it.
    QCOMPARE(**screen.opened.result, QVariant(AddDictionaryPage::kAdded));
    QCOMPARE(toastText(), QStringLiteral("اضافه شد"));
    const std::optional<Dictionary> stored = storedWord(category, QStringLiteral("واژه تازه"));
    QVERIFY(stored);
    QCOMPARE(stored->description, QStringLiteral("توضیح تازه"));
    // The new word has no service id, only its local number.
    QVERIFY(!stored->id);
    // Local numbers run from 1 within the category: after 12 downloaded words the new one gets 13.
    QCOMPARE(stored->databaseId, qint64(before.size() + 1));
    QCOMPARE(stored->category->id, category.id);

    const auto suggestions = keptSuggestions();
    QCOMPARE(suggestions.size(), 1);
    const DictionarySuggestion& s = suggestions.first();
    QVERIFY(s.hasAction(SuggestionActionKey::add));
    QVERIFY(s.hasStatus(SuggestionStatusKey::wait));
    QCOMPARE(s.name, QStringLiteral("واژه تازه"));
    QCOMPARE(s.description, QStringLiteral("توضیح تازه"));
    // The suggestion refers to the word by its local number, as there is no service id to name it
    // by.
    QCOMPARE(s.dictionaryDatabaseId, stored->databaseId);
    QCOMPARE(s.category->id, category.id);
    QVERIFY(!s.dictionaryId);
}

// The rows circle two rules: a trimmed name may occur once per category, and at least one of the
// two fields must hold more than white space.
void AddWordTest::refusesOrAccepts_data() {
    QTest::addColumn<QString>("categoryTitle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("notice");  // empty: accepted
    // «فشار خون بالا» is a word of cardiology.
    QTest::newRow("same name") << kCardiology << kHypertension << "x" << kDuplicateNotice;
    QTest::newRow("same name after trimming")
        << kCardiology << QStringLiteral("  فشار خون بالا ") << "x" << kDuplicateNotice;
    // The taken name is reported even though the description is empty.
    QTest::newRow("same name, no description")
        << kCardiology << kHypertension << "" << kDuplicateNotice;
    QTest::newRow("Arabic yeh differs")
        << kCardiology << QStringLiteral("فشار خون بالاي") << "x" << QString();
    // The name is taken in cardiology only, so adding it to another category is accepted.
    QTest::newRow("same name in another category")
        << kInfectious << kHypertension << "x" << QString();
    QTest::newRow("both empty") << kCardiology << ""
                                << "" << kEmptyNotice;
    QTest::newRow("only white space") << kCardiology << " \n "
                                      << "\t" << kEmptyNotice;
    // A missing name alone is no reason to refuse, and neither is a missing description in the
    // next row.
    QTest::newRow("only a description") << kCardiology << ""
                                        << "فقط توضیح" << QString();
    QTest::newRow("only a name") << kCardiology << "فقط نام"
                                 << "" << QString();
}

void AddWordTest::refusesOrAccepts() {
    QFETCH(QString, categoryTitle);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, notice);
    // Cardiology's words are stored for every row, so that the row with another category has a
    // name that is really taken elsewhere.
    downloadWords(storedCategory(kCardiology));
    const Category category = storedCategory(categoryTitle);
    // Counted after the download and before the screen opens, so an accepted word makes it exactly
    // one more.
    const int storedBefore = static_cast<int>(storedWords(category).size());

    AddScreen screen = openAdd(category);
    QVERIFY(screen.page);
    type(screen.page, name, description);
    tapAdd(screen.page);
    if (notice.isEmpty()) {
        QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
        QCOMPARE(storedWords(category).size(), storedBefore + 1);
        QCOMPARE(keptSuggestions().size(), 1);
        return;
    }
    // A refusal closes nothing that could be waited for; the pause gives a wrongly accepted word
    // time to show.
    QTest::qWait(100);
    QCOMPARE(toastText(), notice);
    QVERIFY(toastIsWarning());
    QVERIFY(!screen.opened.closed());
    // Compared with the untrimmed input: a refusal must not tidy what was typed either.
    QCOMPARE(screen.page->fields()->name(), name);  // the text stays
    QCOMPARE(storedWords(category).size(), storedBefore);
    QVERIFY(keptSuggestions().isEmpty());
}

// Going back closes the screen when either field is blank and asks whether to save when both are
// filled. A taken name comes before both rules and keeps the screen open with the notice.
void AddWordTest::backRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("outcome");  // "closed", "question" or a notice
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("both empty") << ""
                                << ""
                                << "closed" << false;
    QTest::newRow("only a name") << "نام"
                                 << ""
                                 << "closed" << true;
    // A name of one blank counts as no name, so there is nothing to ask about.
    QTest::newRow("only a description") << " "
                                        << "توضیح"
                                        << "closed" << false;
    QTest::newRow("both filled") << "نام"
                                 << "توضیح"
                                 << "question" << false;
    QTest::newRow("both filled, Escape") << "نام"
                                         << "توضیح"
                                         << "question" << true;
    // With a free name and no description the screen would close; here the taken name holds it
    // back.
    QTest::newRow("existing name") << kHypertension << "" << kDuplicateNotice << false;
}

void AddWordTest::backRules() {
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, outcome);
    QFETCH(bool, byEscape);
    const Category category = storedCategory(kCardiology);
    // The download's size serves as the stored count, which relies on the store holding no other
    // words of this category.
    const int storedBefore = static_cast<int>(downloadWords(category).size());
    AddScreen screen = openAdd(category);
    QVERIFY(screen.page);
    type(screen.page, name, description);
    if (byEscape) {
        screen.page->fields()->nameField()->setFocus();
        // The key goes to the focused name field, so Escape has to work as back from inside the
        // text field.
        QTest::keyClick(screen.page->fields()->nameField(), Qt::Key_Escape);
    } else {
        screen.page->findChild<TitledAppBar*>()->backButton()->click();
    }
    if (outcome == "closed") {
        QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
        // Closed without a result: the optional is filled, but the QVariant in it is invalid.
        QVERIFY(!screen.opened.result->value().isValid());
    } else if (outcome == "question") {
        QVERIFY(showingDialog());
        QCOMPARE(showingDialog()->title(), QStringLiteral("آیا ذخیره شود؟"));
        // One button each for the three answers that saveQuestionAnswers presses.
        QCOMPARE(showingDialog()->buttons().size(), 3);
        QVERIFY(!screen.opened.closed());
    } else {
        QTest::qWait(100);
        QCOMPARE(toastText(), outcome);
        QVERIFY(!screen.opened.closed() && !showingDialog());
    }
    // Going back writes no word by itself, whatever the outcome.
    QCOMPARE(storedWords(category).size(), storedBefore);
}

// Goes back three times with both fields filled; only the last answer, the confirming one, saves
// the word and closes the screen.
void AddWordTest::saveQuestionAnswers() {
    const Category category = storedCategory(kCardiology);
    AddScreen screen = openAdd(category);
    QVERIFY(screen.page);
    type(screen.page, QStringLiteral("نام"), QStringLiteral("توضیح"));

    // "خیر" and "لغو" close the question and keep the screen and its text;
    // each back asks again.
    for (const QString& answer : {QStringLiteral("خیر"), QStringLiteral("لغو")}) {
        // Goes back through the navigator itself, without the app bar's button or a key.
        wordHarness().navigator().maybePop();
        QVERIFY(showingDialog());
        QVERIFY(pressDialogButton(answer));
        QVERIFY(!showingDialog());
        // Gives the screen time to close, so that the next check would notice if the answer had
        // closed it.
        QTest::qWait(50);
        QVERIFY(!screen.opened.closed());
        QCOMPARE(screen.page->fields()->description(), QStringLiteral("توضیح"));
    }
    wordHarness().navigator().maybePop();
    QVERIFY(pressDialogButton(QStringLiteral("تایید")));
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    // Confirming has the same effect as the add button: the same result, the stored word and one
    // suggestion.
    QCOMPARE(**screen.opened.result, QVariant(AddDictionaryPage::kAdded));
    QVERIFY(!showingDialog());
    QVERIFY(storedWord(category, QStringLiteral("نام")));
    QCOMPARE(keptSuggestions().size(), 1);
}

// With a nameless word in the store, a plain comparison of names would find every empty name
// taken; the three screens below check that this does not happen.
void AddWordTest::anEmptyNameIsNeverATakenTitle() {
    const Category category = storedCategory(kCardiology);
    downloadWords(category);
    // A word with only a description, stored with an empty name.
    Dictionary described;
    described.category = category;
    described.name = QString();
    described.description = QStringLiteral("فقط توضیح");
    // Written straight to the store, past the screen, so no suggestion is kept for it.
    DictionaryDatabase(category).add(described);
    const int storedBefore = static_cast<int>(storedWords(category).size());

    // Both fields empty are refused as empty, not as a duplicate.
    AddScreen screen = openAdd(category);
    QVERIFY(screen.page);
    type(screen.page, QStringLiteral(" "), QString());
    tapAdd(screen.page);
    QTest::qWait(100);
    QCOMPARE(toastText(), kEmptyNotice);

    // Back with no name leaves the screen, with or without a description.
    screen.page->findChild<TitledAppBar*>()->backButton()->click();
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    // The new screen comes with a new Opened, so closed() starts from false again.
    screen = openAdd(category);
    QVERIFY(screen.page);
    type(screen.page, QString(), QStringLiteral("توضیح دیگر"));
    screen.page->findChild<TitledAppBar*>()->backButton()->click();
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QVERIFY(!screen.opened.result->value().isValid());

    // A second word with only a description is added.
    screen = openAdd(category);
    QVERIFY(screen.page);
    type(screen.page, QStringLiteral("  "), QStringLiteral("توضیح دوم"));
    tapAdd(screen.page);
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QCOMPARE(**screen.opened.result, QVariant(AddDictionaryPage::kAdded));
    // The nameless word is already in storedBefore, and neither way back saved anything, so only
    // the last screen adds one.
    QCOMPARE(storedWords(category).size(), storedBefore + 1);
    QCOMPARE(keptSuggestions().size(), 1);
}

// Return in the name field moves on to the description and leaves the name as typed, without a
// line break.
void AddWordTest::enterInNameMovesToDescription() {
    AddScreen screen = openAdd(storedCategory(kCardiology));
    QVERIFY(screen.page);
    QLineEdit* name = screen.page->fields()->nameField();
    name->setFocus();
    name->setText(QStringLiteral("نام"));
    QTest::keyClick(name, Qt::Key_Return);
    // hasFocus holds only while the window is active.
    QVERIFY(screen.page->fields()->descriptionField()->hasFocus());
    QCOMPARE(screen.page->fields()->name(), QStringLiteral("نام"));
}
