#include "edit_word_test.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "core/service_locator.h"
#include "model/suggestion_labels.h"
#include "page/add_dictionary_page/add_dictionary_page.h"
#include "page/common/comments_panel.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/dictionary_detail_page/dictionary_detail_page.h"
#include "page/edit_dictionary_page/comment_input_row.h"
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/edit_dictionary_page/edit_dictionary_result.h"
#include "page/edit_dictionary_page/edit_top_bar.h"
#include "shell/navigator.h"
#include "support/word_edit_support.h"
#include "utils/tips_utils.h"
#include "widget/buttons/custom_button.h"
#include "widget/custom_container.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/list_item/comment_item_widget.h"
#include "widget/toasts/toasts.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"
#include "widget/word_copy.h"

namespace {

const QString kConfirm = QStringLiteral("تایید");

struct EditScreen {
    EditDictionaryPage* page = nullptr;
    Opened opened;

    WordFields* fields() const { return page->body()->fields(); }
    EditDictionaryCubit* cubit() const { return page->cubit(); }
    void tapPencil() const { page->topBar()->editSaveButton()->click(); }
    void tapTrash() const { page->topBar()->trashButton()->click(); }
    bool commentsLoaded() const {
        return cubit()->state().status == EditDictionaryStatus::comments_loaded;
    }
    // The word it closed with, and whether that was "edited" / "removed".
    std::optional<EditDictionaryResult> result() const {
        if (!opened.closed() || !opened.result->value().canConvert<EditDictionaryResult>()) {
            return std::nullopt;
        }
        return opened.result->value().value<EditDictionaryResult>();
    }
};

EditScreen openEdit(const Dictionary& word, bool waitForComments = true) {
    EditScreen screen;
    screen.opened = openForResult(new EditDictionaryPage(word));
    screen.page = wordHarness().waitForTop<EditDictionaryPage>();
    if (screen.page && word.id && waitForComments) {
        spinUntil([&] { return screen.commentsLoaded(); });
    }
    return screen;
}

// Opens the word, enters edit mode, types the texts and saves; answers the
// word the screen closed with.
std::optional<EditDictionaryResult> editAndSave(const Dictionary& word, const QString& name,
                                                const QString& description) {
    EditScreen screen = openEdit(word, false);
    if (!screen.page) {
        return std::nullopt;
    }
    screen.tapPencil();
    screen.fields()->setTexts(name, description);
    screen.tapPencil();
    spinUntil([&] { return screen.opened.closed(); });
    return screen.result();
}

bool deleteWord(const Dictionary& word) {
    EditScreen screen = openEdit(word, false);
    if (!screen.page) {
        return false;
    }
    screen.tapTrash();
    if (!showingDialog() ||
        showingDialog()->title() != QStringLiteral("آیا از پاک کردن مطمئن هستید؟")) {
        return false;
    }
    pressDialogButton(kConfirm);
    spinUntil([&] { return screen.opened.closed(); });
    return screen.result() && screen.result()->kind == EditDictionaryResult::Kind::removed;
}

Category cardiologyWithWords() {
    const Category category = storedCategory(kCardiology);
    downloadWords(category);
    return category;
}

Dictionary addLocalWord(const Category& category, const QString& name, const QString& text) {
    Opened opened = openForResult(new AddDictionaryPage(category));
    auto* page = wordHarness().waitForTop<AddDictionaryPage>();
    if (!page) {
        return {};
    }
    page->fields()->setTexts(name, text);
    QTest::mouseClick(page->addButton(), Qt::LeftButton, {}, page->addButton()->rect().center());
    spinUntil([&] { return opened.closed(); });
    backToBase();
    return storedWord(category, name).value_or(Dictionary());
}

CommentItemWidget* rowBy(EditScreen& screen, bool own) {
    for (CommentItemWidget* row : screen.page->body()->panel()->rows()) {
        if (CommentItemWidget::isMyComment(row->comment()) == own) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace

void EditWordTest::init() {
    beginSignedInCase();
}

void EditWordTest::cleanup() {
    endWordCase();
}

void EditWordTest::opensReadOnlyThenSavesEdit() {
    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);
    EditScreen screen = openEdit(word);
    QVERIFY(screen.page);
    QVERIFY(screen.fields()->nameField()->isReadOnly());
    QCOMPARE(screen.fields()->description(), *word.description);
    wordHarness().screenshot(QStringLiteral("edit_word_read_only"));

    screen.tapPencil();
    QVERIFY(screen.cubit()->state().editMood);
    QVERIFY(!screen.fields()->nameField()->isReadOnly());
    QVERIFY(!screen.fields()->descriptionField()->isReadOnly());
    screen.fields()->setTexts(QStringLiteral(" فشار خون بالا "), QStringLiteral(" متن تازه \n"));
    wordHarness().screenshot(QStringLiteral("edit_word_edit_mode"));
    screen.tapPencil();

    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QVERIFY(screen.result());
    const EditDictionaryResult result = *screen.result();
    QCOMPARE(result.kind, EditDictionaryResult::Kind::edited);
    const Dictionary& edited = result.word;
    QCOMPARE(edited.id, word.id);
    QCOMPARE(edited.databaseId, word.databaseId);
    QCOMPARE(edited.name, kHypertension);
    QCOMPARE(edited.description, QStringLiteral("متن تازه"));
    QCOMPARE(toastText(), QStringLiteral("ویرایش شد"));
    QCOMPARE(storedWord(category, kHypertension)->description, QStringLiteral("متن تازه"));

    const auto suggestions = keptSuggestions();
    QCOMPARE(suggestions.size(), 1);
    QVERIFY(suggestions[0].hasAction(SuggestionActionKey::edit));
    QCOMPARE(suggestions[0].dictionaryId, word.id);
    QCOMPARE(suggestions[0].description, QStringLiteral("متن تازه"));
    QCOMPARE(suggestions[0].originalName, word.name);
    QCOMPARE(suggestions[0].originalDescription, word.description);
}

void EditWordTest::fieldCardsKeepTheirDistancesAndSizes() {
    // Measured on the white cards, the shadows round them aside.
    auto cardOf = [](QWidget* field, QWidget* page) {
        auto* box = qobject_cast<CustomContainer*>(field->parentWidget());
        return box ? box->card().translated(box->mapTo(page, QPoint(0, 0))) : QRectF();
    };
    const Category category = cardiologyWithWords();
    EditScreen screen = openEdit(*storedWord(category, kHypertension));
    QVERIFY(screen.page);
    QWidget* page = screen.page;
    const QRectF name = cardOf(screen.fields()->nameField(), page);
    const QRectF description = cardOf(screen.fields()->descriptionField(), page);
    QVERIFY(!name.isEmpty() && !description.isEmpty());
    const qreal barBottom = screen.page->topBar()->geometry().bottom() + 1;
    QCOMPARE(name.top() - barBottom, 25.0);
    for (const QRectF& card : {name, description}) {
        QCOMPARE(card.left(), 16.0);
        QCOMPARE(page->width() - card.right(), 16.0);
    }
    QCOMPARE(description.height(), 250.0);
    wordHarness().screenshot(QStringLiteral("edit_word_fields"));
    backToBase();

    // The add screen's description box is as tall.
    openForResult(new AddDictionaryPage(category));
    auto* add = wordHarness().waitForTop<AddDictionaryPage>();
    QVERIFY(add);
    QCOMPARE(cardOf(add->fields()->descriptionField(), add).height(), 250.0);
}

void EditWordTest::unchangedSaveClosesEditedAndRecordsEdit() {
    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);
    const auto result = editAndSave(word, *word.name, *word.description);
    QVERIFY(result);
    QCOMPARE(result->kind, EditDictionaryResult::Kind::edited);
    QCOMPARE(result->word.description, word.description);
    const auto suggestions = keptSuggestions();
    QCOMPARE(suggestions.size(), 1);
    QVERIFY(suggestions[0].hasAction(SuggestionActionKey::edit));
}

void EditWordTest::localWordAddedThenEditedTwiceKeepsOneAdd() {
    const Category category = cardiologyWithWords();
    Dictionary word = addLocalWord(category, QStringLiteral("واژه من"), QStringLiteral("یک"));
    QVERIFY(word.databaseId && !word.id);
    for (const QString& text : {QStringLiteral("دو"), QStringLiteral("سه")}) {
        const auto result = editAndSave(word, QStringLiteral("واژه من"), text);
        QVERIFY(result && result->kind == EditDictionaryResult::Kind::edited);
        QVERIFY(backToBase());
        word = result->word;
    }
    const auto suggestions = keptSuggestions();
    QCOMPARE(suggestions.size(), 1);
    QVERIFY(suggestions[0].hasAction(SuggestionActionKey::add));
    QCOMPARE(suggestions[0].description, QStringLiteral("سه"));
    QCOMPARE(suggestions[0].dictionaryDatabaseId, word.databaseId);
    QCOMPARE(storedWord(category, QStringLiteral("واژه من"))->description, QStringLiteral("سه"));
}

void EditWordTest::localWordDeletedLeavesNoSuggestion() {
    const Category category = cardiologyWithWords();
    const Dictionary word = addLocalWord(category, QStringLiteral("واژه من"), QStringLiteral("یک"));
    QCOMPARE(keptSuggestions().size(), 1);
    QVERIFY(deleteWord(word));
    QCOMPARE(toastText(), QStringLiteral("حذف شد"));
    QVERIFY(keptSuggestions().isEmpty());
    QVERIFY(!storedWord(category, QStringLiteral("واژه من")));
    QVERIFY(!showingDialog());
}

void EditWordTest::serviceWordEditedTwiceThenDeletedKeepsOneDelete() {
    const Category category = cardiologyWithWords();
    Dictionary word = *storedWord(category, kHypertension);
    const Dictionary service = word;
    for (const QString& text : {QStringLiteral("دو"), QStringLiteral("سه")}) {
        const auto result = editAndSave(word, QStringLiteral("نام دیگر"), text);
        QVERIFY(result);
        QVERIFY(backToBase());
        word = result->word;
    }
    QCOMPARE(keptSuggestions().size(), 1);
    QVERIFY(deleteWord(word));
    const auto suggestions = keptSuggestions();
    QCOMPARE(suggestions.size(), 1);
    QVERIFY(suggestions[0].hasAction(SuggestionActionKey::delete_));
    QCOMPARE(suggestions[0].dictionaryId, service.id);
    QCOMPARE(suggestions[0].name, service.name);
    QCOMPARE(suggestions[0].description, service.description);
    QVERIFY(!storedWord(category, QStringLiteral("نام دیگر")));
}

void EditWordTest::bothFieldsEmptiedAsksToRemove() {
    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);
    EditScreen screen = openEdit(word, false);
    QVERIFY(screen.page);
    screen.tapPencil();
    screen.fields()->setTexts(QStringLiteral("  "), QString());
    screen.tapPencil();
    // Not saved: the notice shows and the removal question opens.
    QVERIFY(showingDialog());
    QCOMPARE(showingDialog()->title(), QStringLiteral("آیا از پاک کردن مطمئن هستید؟"));
    QCOMPARE(toastText(), QStringLiteral("عنوان و یادداشت خالی است"));
    QCOMPARE(storedWord(category, kHypertension)->description, word.description);
    QVERIFY(pressDialogButton(QStringLiteral("خیر")));
    QTest::qWait(50);
    QVERIFY(!screen.opened.closed());
    QVERIFY(keptSuggestions().isEmpty());

    // Back in edit mode with both fields empty asks the same.
    screen.tapPencil();
    screen.fields()->setTexts(QString(), QString());
    screen.page->onBackRequested();
    QVERIFY(showingDialog());
    QVERIFY(pressDialogButton(kConfirm));
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QCOMPARE(screen.result()->kind, EditDictionaryResult::Kind::removed);
    QVERIFY(!storedWord(category, kHypertension));
}

void EditWordTest::backRules() {
    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);

    // Read-only: Escape leaves at once, without a result.
    EditScreen screen = openEdit(word, false);
    QVERIFY(screen.page);
    screen.fields()->descriptionField()->setFocus();
    QTest::keyClick(screen.fields()->descriptionField(), Qt::Key_Escape);
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QVERIFY(!screen.opened.result->value().isValid());
    QVERIFY(backToBase());

    // Edit mode without a change: closes, no result, nothing recorded.
    screen = openEdit(word, false);
    screen.tapPencil();
    screen.fields()->setTexts(*word.name + QStringLiteral("  "), *word.description);
    QTest::keyClick(screen.fields()->nameField(), Qt::Key_Escape);
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QVERIFY(!screen.opened.result->value().isValid());
    QVERIFY(keptSuggestions().isEmpty());
    QVERIFY(backToBase());

    // With a change: the save question; "خیر" keeps edit mode and the text.
    screen = openEdit(word, false);
    screen.tapPencil();
    screen.fields()->setTexts(*word.name, QStringLiteral("متن دیگر"));
    screen.page->onBackRequested();
    QVERIFY(showingDialog());
    QCOMPARE(showingDialog()->title(), QStringLiteral("آیا ذخیره شود؟"));
    QVERIFY(pressDialogButton(QStringLiteral("خیر")));
    QTest::qWait(50);
    QVERIFY(!screen.opened.closed());
    QVERIFY(screen.cubit()->state().editMood);
    QCOMPARE(screen.fields()->description(), QStringLiteral("متن دیگر"));
    // Asked again; "تایید" saves and closes with the edited word.
    screen.page->onBackRequested();
    QVERIFY(pressDialogButton(kConfirm));
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QCOMPARE(screen.result()->kind, EditDictionaryResult::Kind::edited);
    QCOMPARE(screen.result()->word.description, QStringLiteral("متن دیگر"));
    QVERIFY(!showingDialog());
    QCOMPARE(storedWord(category, kHypertension)->description, QStringLiteral("متن دیگر"));
}

void EditWordTest::closingTheWindowAsksAboutUnsavedText() {
    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);
    MainWindow& window = wordHarness().window();

    // A name typed in the add screen: the save question; "لغو" keeps the window and the text.
    Opened added = openForResult(new AddDictionaryPage(category));
    auto* add = wordHarness().waitForTop<AddDictionaryPage>();
    QVERIFY(add);
    add->fields()->setTexts(QStringLiteral("واژهٔ تازه"), QString());
    window.close();
    QVERIFY(showingDialog());
    QCOMPARE(showingDialog()->title(), QStringLiteral("آیا ذخیره شود؟"));
    QVERIFY(pressDialogButton(QStringLiteral("لغو")));
    QVERIFY(window.isVisible());
    QCOMPARE(add->fields()->name(), QStringLiteral("واژهٔ تازه"));
    wordHarness().navigator().pop();
    QVERIFY(backToBase());

    EditScreen screen = openEdit(word, false);
    QVERIFY(screen.page);
    screen.tapPencil();
    screen.fields()->setTexts(*word.name, QStringLiteral("متنی که هنوز ذخیره نشده"));
    // "خیر" and "لغو" keep the window, the page and the text.
    for (const QString& keep : {QStringLiteral("خیر"), QStringLiteral("لغو")}) {
        window.close();
        QVERIFY(showingDialog());
        QCOMPARE(showingDialog()->title(), QStringLiteral("آیا ذخیره شود؟"));
        QVERIFY(pressDialogButton(keep));
        QTest::qWait(50);
        QVERIFY2(window.isVisible(), qPrintable(keep));
        QVERIFY(!screen.opened.closed());
        QCOMPARE(screen.fields()->description(), QStringLiteral("متنی که هنوز ذخیره نشده"));
    }
    // "تایید" saves, then the window closes.
    window.close();
    QVERIFY(pressDialogButton(kConfirm));
    QVERIFY(spinUntil([&] { return !window.isVisible(); }));
    QCOMPARE(storedWord(category, kHypertension)->description,
             QStringLiteral("متنی که هنوز ذخیره نشده"));
}

void EditWordTest::topBarArrowAsksAsEscapeDoes() {
    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);

    // Read-only: the arrow leaves at once, without a question or a result.
    EditScreen screen = openEdit(word, false);
    QVERIFY(screen.page);
    QTest::mouseClick(screen.page->topBar()->backButton(), Qt::LeftButton);
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QVERIFY(!screen.opened.result->value().isValid());
    QVERIFY(!showingDialog());
    QVERIFY(backToBase());

    // Typed text in edit mode: the save question, and nothing is lost.
    screen = openEdit(word, false);
    screen.tapPencil();
    screen.fields()->setTexts(*word.name, QStringLiteral("متن دیگر"));
    for (const QString& keep : {QStringLiteral("خیر"), QStringLiteral("لغو")}) {
        QTest::mouseClick(screen.page->topBar()->backButton(), Qt::LeftButton);
        QVERIFY2(showingDialog(), qPrintable(keep));
        QCOMPARE(showingDialog()->title(), QStringLiteral("آیا ذخیره شود؟"));
        QVERIFY(pressDialogButton(keep));
        QTest::qWait(50);
        QVERIFY2(!screen.opened.closed(), qPrintable(keep));
        QVERIFY(screen.cubit()->state().editMood);
        QCOMPARE(screen.fields()->description(), QStringLiteral("متن دیگر"));
    }
    // "تایید" saves and closes with the edited word.
    QTest::mouseClick(screen.page->topBar()->backButton(), Qt::LeftButton);
    QVERIFY(pressDialogButton(kConfirm));
    QVERIFY(spinUntil([&] { return screen.opened.closed(); }));
    QCOMPARE(screen.result()->kind, EditDictionaryResult::Kind::edited);
    QCOMPARE(storedWord(category, kHypertension)->description, QStringLiteral("متن دیگر"));
}

void EditWordTest::shareText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("shared");
    QTest::newRow("trimmed") << " نام \n"
                             << "\n توضیح "
                             << "نام : \nتوضیح";
    QTest::newRow("no description") << "نام"
                                    << "  "
                                    << "نام : \n";
    QTest::newRow("inner lines kept") << "نام"
                                      << "یک\nدو"
                                      << "نام : \nیک\nدو";
}

void EditWordTest::shareText() {
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, shared);
    const Category category = cardiologyWithWords();
    EditScreen screen = openEdit(*storedWord(category, kHypertension), false);
    QVERIFY(screen.page);
    // The field texts are shared, saved or not.
    screen.tapPencil();
    screen.fields()->setTexts(name, description);
    screen.page->topBar()->shareButton()->click();
    QCOMPARE(wordHarness().shareSheet().shared, QStringList{shared});
}

// Ctrl+C anywhere on the word copies "name — description"; a field with a selection copies
// the selection; the context menus offer "کپی" first.
void EditWordTest::copyPutsTheWordOnTheClipboard() {
    QCOMPARE(wordCopyText(QStringLiteral(" نام "), QStringLiteral(" توضیح\n")),
             QStringLiteral("نام — توضیح"));
    QCOMPARE(wordCopyText(QStringLiteral("نام"), QStringLiteral("  ")), QStringLiteral("نام"));

    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);
    const QString whole = *word.name + QStringLiteral(" — ") + *word.description;
    EditScreen screen = openEdit(word, false);
    QVERIFY(screen.page);
    QClipboard* clipboard = QGuiApplication::clipboard();

    for (QWidget* target : {static_cast<QWidget*>(screen.fields()->nameField()),
                            static_cast<QWidget*>(screen.fields()->descriptionField()),
                            static_cast<QWidget*>(screen.page->body())}) {
        clipboard->setText(QStringLiteral("-"));
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), whole);
        QVERIFY(currentToast());
    }
    wordHarness().screenshot(QStringLiteral("word_copied"));
    // A selection in a field is the field's own to copy.
    screen.fields()->nameField()->setFocus(Qt::OtherFocusReason);
    screen.fields()->nameField()->setSelection(0, 3);
    QTest::keyClick(screen.fields()->nameField(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), word.name->left(3));

    // The menus of the fields and of the body: "کپی" first, copying the text shown (also while
    // it is being edited).
    screen.tapPencil();
    screen.fields()->setTexts(QStringLiteral("تازه"), QString());
    for (QWidget* target : {static_cast<QWidget*>(screen.fields()->nameField()),
                            static_cast<QWidget*>(screen.page->body())}) {
        clipboard->setText(QStringLiteral("-"));
        Q_EMIT target->customContextMenuRequested(QPoint(5, 5));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("کپی"));
        menu->actions().first()->trigger();
        menu->close();
        QCOMPARE(clipboard->text(), QStringLiteral("تازه"));
    }
}

void EditWordTest::ownCommentDeletesOthersReport() {
    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);
    QVERIFY(postComment(word, QStringLiteral("کامنت خودم")));
    EditScreen screen = openEdit(word);
    QVERIFY(screen.page && screen.commentsLoaded());
    const auto shown = screen.page->body()->panel()->rows().size();
    CommentItemWidget* own = rowBy(screen, true);
    CommentItemWidget* other = rowBy(screen, false);
    QVERIFY(own && other);
    QVERIFY(own->deleteButton() && !own->reportButton());
    QVERIFY(other->reportButton() && !other->deleteButton());

    // Reporting: the first time succeeds, the second was done before.
    other->reportButton()->click();
    QCOMPARE(showingDialog()->title(),
             QStringLiteral("آیا از گزارش تخلف این کامنت اطمینان دارید؟"));
    QCOMPARE(showingDialog()->buttons().size(), 2);
    QVERIFY(pressDialogButton(QStringLiteral("لغو")));
    QVERIFY(!showingDialog());
    for (const QString& expected : {QStringLiteral("این کامنت شما با موفقیت گزارش شد"),
                                    QStringLiteral("این کامنت را شما قبلا گزارش کرده اید")}) {
        rowBy(screen, false)->reportButton()->click();
        QVERIFY(pressDialogButton(kConfirm));
        QVERIFY(spinUntil([&] { return toastText() == expected; }));
    }

    // Deleting the own comment: the question, then a reload without it.
    rowBy(screen, true)->deleteButton()->click();
    QCOMPARE(showingDialog()->title(), QStringLiteral("آیا از حذف کامنت خود اطمینان دارید؟"));
    QVERIFY(pressDialogButton(kConfirm));
    QVERIFY(spinUntil([&] {
        return screen.commentsLoaded() && screen.page->body()->panel()->rows().size() == shown - 1;
    }));
    QCOMPARE(toastText(), QStringLiteral("کامنت شما با موفقیت حذف شد"));
    QVERIFY(!screen.opened.closed());
}

void EditWordTest::sendsTrimmedCommentAndReloads() {
    const Category category = cardiologyWithWords();
    EditScreen screen = openEdit(*storedWord(category, kHypertension));
    QVERIFY(screen.page && screen.commentsLoaded());
    CommentInputRow* row = screen.page->commentRow();
    const auto shown = screen.page->body()->panel()->rows().size();

    // Blank text sends nothing.
    wordHarness().service().dev("DELETE", QStringLiteral("/dev/requests"));
    row->field()->setPlainText(QStringLiteral("  \n "));
    row->sendButton()->click();
    QTest::qWait(100);
    QCOMPARE(requestsTo(QStringLiteral("comment")), 0);

    row->field()->setFocus();
    row->field()->setPlainText(QStringLiteral("\n  کامنت تازه  \n"));
    row->sendButton()->click();
    // The text stays until the service took it; then the field is empty and let go.
    QCOMPARE(row->text(), QStringLiteral("\n  کامنت تازه  \n"));
    QVERIFY(spinUntil([&] {
        return screen.commentsLoaded() && screen.page->body()->panel()->rows().size() == shown + 1;
    }));
    QVERIFY(row->text().isEmpty());
    QVERIFY(!row->field()->hasFocus());
    bool found = false;
    for (CommentItemWidget* item : screen.page->body()->panel()->rows()) {
        found = found || (item->comment().comment == QStringLiteral("کامنت تازه") &&
                          CommentItemWidget::isMyComment(item->comment()) && item->deleteButton());
    }
    QVERIFY(found);
    wordHarness().screenshot(QStringLiteral("edit_word_comments"));
}

void EditWordTest::commentFailuresKeepTheList() {
    const Category category = cardiologyWithWords();
    EditScreen screen = openEdit(*storedWord(category, kHypertension));
    QVERIFY(screen.page && screen.commentsLoaded());
    const Comment others = rowBy(screen, false)->comment();
    const auto shown = screen.page->body()->panel()->rows().size();

    // Someone else's comment cannot be deleted (the service refuses).
    (void)screen.cubit()->deleteComment(others);
    QVERIFY(spinUntil([&] { return screen.commentsLoaded(); }));
    QVERIFY(toastIsWarning());
    QCOMPARE(screen.page->body()->panel()->rows().size(), shown);

    // A send the service refuses (over 1000 characters) shows its message and keeps the text.
    CommentInputRow* row = screen.page->commentRow();
    const QString tooLong(1001, QChar(0x0628));
    row->field()->setPlainText(tooLong);
    row->sendButton()->click();
    QVERIFY(spinUntil([&] { return screen.commentsLoaded(); }));
    QVERIFY(toastIsWarning());
    QCOMPARE(screen.page->body()->panel()->rows().size(), shown);
    QCOMPARE(row->text(), tooLong);

    // Offline: the text waits in the field to be sent again, and then goes.
    const QString path =
        QStringLiteral("/api/dictionaries/%1/comment").arg(*screen.cubit()->state().dictionary.id);
    QVERIFY(wordHarness().service().injectFault(
        QJsonObject{{"path", path}, {"method", "POST"}, {"drop", true}, {"count", 1}}));
    row->field()->setPlainText(QStringLiteral("کامنت بی اینترنت"));
    row->sendButton()->click();
    QVERIFY(spinUntil([&] { return screen.commentsLoaded(); }));
    QVERIFY(toastIsWarning());
    QCOMPARE(row->text(), QStringLiteral("کامنت بی اینترنت"));
    QCOMPARE(screen.page->body()->panel()->rows().size(), shown);
    row->sendButton()->click();
    QVERIFY(spinUntil([&] {
        return screen.commentsLoaded() && screen.page->body()->panel()->rows().size() == shown + 1;
    }));
    QVERIFY(row->text().isEmpty());
}

void EditWordTest::localWordRefusesComments() {
    const Category category = cardiologyWithWords();
    const Dictionary word = addLocalWord(category, QStringLiteral("واژه من"), QStringLiteral("یک"));
    wordHarness().service().dev("DELETE", QStringLiteral("/dev/requests"));
    EditScreen screen = openEdit(word);
    QVERIFY(screen.page);
    QTest::qWait(200);
    QCOMPARE(screen.page->body()->panel()->mode(), CommentsPanel::Mode::idle);
    screen.page->commentRow()->field()->setPlainText(QStringLiteral("کامنت"));
    screen.page->commentRow()->sendButton()->click();
    QVERIFY(toastIsWarning());
    QVERIFY(toastText().contains(QStringLiteral("کامنت")));
    // The text stays for the user; nothing was asked of the service.
    QCOMPARE(screen.page->commentRow()->text(), QStringLiteral("کامنت"));
    QTest::qWait(100);
    QCOMPARE(requestsTo(QStringLiteral("comment")), 0);
}

void EditWordTest::closingWhileCommentRequestIsSlow() {
    const Category category = cardiologyWithWords();
    const Dictionary word = *storedWord(category, kHypertension);
    UiHarness& app = wordHarness();
    QVERIFY(app.service().injectFault(
        QJsonObject{{"path", "/api/dictionaries/*"}, {"delay_ms", 800}, {"count", 10}}));

    // Both screens close while their comment fetch is pending.
    EditScreen edit = openEdit(word, false);
    QVERIFY(edit.page);
    QCOMPARE(edit.cubit()->state().status, EditDictionaryStatus::comments_loading);
    app.navigator().pop();
    QVERIFY(backToBase());
    app.navigator().push(new DictionaryDetailPage(word));
    QVERIFY(app.waitForTop<DictionaryDetailPage>());
    app.navigator().pop();
    QVERIFY(backToBase());

    // A send and a report in flight when the screen goes.
    edit = openEdit(word);
    QVERIFY(edit.page && edit.commentsLoaded());
    const Comment others = rowBy(edit, false)->comment();
    edit.page->commentRow()->field()->setPlainText(QStringLiteral("کامنت کند"));
    edit.page->commentRow()->sendButton()->click();
    (void)edit.cubit()->reportComment(others);
    edit.page->topBar()->backButton()->click();
    QVERIFY(backToBase());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Every answer arrives after its screen went; nothing reacts to it.
    QTest::qWait(2500);
    QCOMPARE(app.navigator().depth(), 1);
    QVERIFY(toastText().isEmpty() || !toastText().contains(QStringLiteral("گزارش")));
}

void EditWordTest::tourStartsOnceAfterLoading() {
    endWordCase();
    beginSignedInCase(kOwnPhone, false);
    const Category category = cardiologyWithWords();
    EditScreen screen = openEdit(*storedWord(category, kHypertension));
    QVERIFY(screen.page && screen.commentsLoaded());
    QVERIFY(spinUntil([] { return VideoTargetGuide::instance().overlay() != nullptr; }, 3000));
    const auto& targets = VideoTargetGuide::instance().targets();
    QCOMPARE(targets.size(), size_t(4));
    QCOMPARE(targets[0].control.data(),
             static_cast<QWidget*>(screen.page->topBar()->editSaveButton()));
    QCOMPARE(targets[1].control.data(),
             static_cast<QWidget*>(screen.page->topBar()->trashButton()));
    QCOMPARE(targets[2].control.data(),
             static_cast<QWidget*>(screen.page->topBar()->shareButton()));
    QCOMPARE(targets[3].control.data(), static_cast<QWidget*>(screen.page->commentRow()->field()));
    wordHarness().screenshot(QStringLiteral("edit_word_tour"));
    VideoTargetGuide::instance().overlay()->skip();
    QVERIFY(sl<TipsUtils>().isWatchedEditDictionaryTip());
}

void EditWordTest::tourCoversNoneOfItsControls() {
    endWordCase();
    beginSignedInCase(kOwnPhone, false);
    // The smallest window: the comment row is nearest to the skip button there.
    wordHarness().window().resize(MainWindow::kMinimumSize);
    const Category category = cardiologyWithWords();
    EditScreen screen = openEdit(*storedWord(category, kHypertension));
    QVERIFY(screen.page && screen.commentsLoaded());
    QVERIFY(spinUntil([] { return VideoTargetGuide::instance().overlay() != nullptr; }, 3000));
    QWidget* commentField = screen.page->commentRow()->field();
    const QStringList problems = walkTourForCoverings(
        VideoTargetGuide::instance().overlay(), [commentField](const TourOverlay& step) {
            if (step.currentTarget()->control == commentField) {
                wordHarness().screenshot(QStringLiteral("edit_word_tour_comment"));
            }
        });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(sl<TipsUtils>().isWatchedEditDictionaryTip());
}
