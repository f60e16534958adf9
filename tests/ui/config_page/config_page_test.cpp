#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/app_config_database.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "model/app_config.h"
#include "page/common/update_profile_text_field.h"
#include "page/common/words_list_body.h"
#include "page/config_page/config_cubit.h"
#include "page/config_page/config_page.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "settings_test.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "utils/r.h"
#include "widget/buttons/custom_button.h"
#include "widget/list_item/dictionary_item_delegate.h"

namespace {

qint64 registeredFontSize() {
    auto& locator = ServiceLocator::instance();
    return locator.isRegistered<AppConfig>() ? sl<AppConfig>().fontSize : -1;
}

void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Types `keys` into the emptied field as a keyboard would.
void typeInto(ConfigPage* page, const QString& keys) {
    QLineEdit* field = page->fontSizeField()->lineEdit();
    field->clear();
    for (const QChar key : keys) {
        // A key event with the character as its text (Persian digits too).
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(field, &press);
        QCoreApplication::sendEvent(field, &release);
    }
}

}  // namespace

ConfigPage* SettingsTest::openConfig() {
    app.navigator().push(new Page);
    app.navigator().push(new ConfigPage);
    ConfigPage* page = app.waitForTop<ConfigPage>();
    if (page && !spinUntil([&] { return page->fontSizeField() != nullptr; })) {
        return nullptr;
    }
    return page;
}

void SettingsTest::fieldShowsTheStoredSizeOrTheDefault_data() {
    QTest::addColumn<qint64>("stored");  // 0: nothing stored
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing stored") << qint64(0) << QStringLiteral("17");
    QTest::newRow("stored 31") << qint64(31) << QStringLiteral("31");
}

void SettingsTest::fieldShowsTheStoredSizeOrTheDefault() {
    QFETCH(qint64, stored);
    QFETCH(QString, shown);
    if (stored > 0) {
        AppConfig config;
        config.fontSize = stored;
        sl<AppConfigDatabase>().add(config);
    }
    ConfigPage* page = openConfig();
    QVERIFY(page);
    QCOMPARE(page->fontSizeField()->text(), shown);
    app.screenshot(QStringLiteral("config_%1").arg(shown));
}

void SettingsTest::savedSizeReachesANewlyOpenedWordList() {
    Category category;
    category.id = 41;
    category.title = QStringLiteral("قلب");
    category.hasChild = false;
    category = sl<CategoryDatabase>().add(category);
    Dictionary word;
    word.name = QStringLiteral("آنژین");
    word.description = QStringLiteral("درد قفسه سینه");
    word.category = SharedRecord<Category>(category);
    QList<Dictionary> words{word};
    DictionaryDatabase(category).addAll(words);

    ConfigPage* page = openConfig();
    QVERIFY(page);
    typeInto(page, QStringLiteral("22"));
    tap(page->saveButton());
    // The page closes itself after a valid save.
    QVERIFY(spinUntil([&] { return app.navigator().depth() == 1; }));
    QCOMPARE(registeredFontSize(), 22);
    QCOMPARE(sl<AppConfigDatabase>().getAppConfig().fontSize, 22);

    app.navigator().push(new ListDictionariesPage(category));
    auto* list = app.waitForTop<ListDictionariesPage>();
    QVERIFY(list && spinUntil([&] { return list->body()->isShowingList(); }));
    QCOMPARE(list->body()->delegate()->fontSize(), 22);
    app.navigator().pop();

    ConfigPage* again = openConfig();
    QVERIFY(again);
    QCOMPARE(again->fontSizeField()->text(), QStringLiteral("22"));
}

void SettingsTest::refusedValuesShowTheirMessageAndSaveNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const R::UiStrings& ui = R::strings().ui;
    QTest::newRow("empty") << QString() << ui.fillInTheBlank;
    QTest::newRow("zero") << QStringLiteral("0") << ui.invalidValue;
    QTest::newRow("zeros") << QStringLiteral("000") << ui.invalidValue;
    // Sizes the word screens cannot draw.
    QTest::newRow("below the smallest") << QStringLiteral("7") << ConfigCubit::kOutOfRange;
    QTest::newRow("above the largest") << QStringLiteral("65") << ConfigCubit::kOutOfRange;
    QTest::newRow("past 64 bits") << QStringLiteral("9223372036854775808")
                                  << ConfigCubit::kOutOfRange;
    QTest::newRow("far past 64 bits")
        << QStringLiteral("123456789012345678901234567890") << ConfigCubit::kOutOfRange;
}

void SettingsTest::refusedValuesShowTheirMessageAndSaveNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const qint64 before = registeredFontSize();
    ConfigPage* page = openConfig();
    QVERIFY(page);
    typeInto(page, typed);
    tap(page->saveButton());
    QCoreApplication::processEvents();
    QVERIFY(page->fontSizeField()->isErrorShown());
    QCOMPARE(page->fontSizeField()->errorText(), message);
    QCOMPARE(page->cubit().state().status, ConfigStatus::loaded);
    QCOMPARE(app.navigator().top(), page);
    QCOMPARE(registeredFontSize(), before);
    QVERIFY(sl<AppConfigDatabase>().getAll().isEmpty());
    app.screenshot(QStringLiteral("config_refused_%1").arg(QTest::currentDataTag()));

    // Correcting the value clears the message on the next save.
    typeInto(page, QStringLiteral("18"));
    QTest::keyClick(page->fontSizeField()->lineEdit(), Qt::Key_Return);
    QVERIFY(spinUntil([&] { return app.navigator().depth() == 1; }));
    QCOMPARE(registeredFontSize(), 18);
}

void SettingsTest::acceptedValuesAreStoredAsNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("leading zeros")
        << QStringLiteral("0012") << QStringLiteral("0012") << qint64(12);
    QTest::newRow("smallest") << QStringLiteral("8") << QStringLiteral("8") << qint64(8);
    QTest::newRow("largest") << QStringLiteral("64") << QStringLiteral("64") << qint64(64);
    // Only digits can be typed; Persian digits become ASCII ones.
    QTest::newRow("letters and Persian digits")
        << QStringLiteral("a۲b۴-") << QStringLiteral("24") << qint64(24);
}

void SettingsTest::acceptedValuesAreStoredAsNumbers() {
    QFETCH(QString, typed);
    QFETCH(QString, fieldText);
    QFETCH(qint64, stored);
    ConfigPage* page = openConfig();
    QVERIFY(page);
    typeInto(page, typed);
    QCOMPARE(page->fontSizeField()->text(), fieldText);
    tap(page->saveButton());
    QVERIFY(spinUntil([&] { return app.navigator().depth() == 1; }));
    QCOMPARE(registeredFontSize(), stored);
    QCOMPARE(sl<AppConfigDatabase>().getAppConfig().fontSize, stored);
}

void SettingsTest::previewFollowsTheTypedSize() {
    ConfigPage* page = openConfig();
    QVERIFY(page);
    QCOMPARE(page->preview()->font().pixelSize(), 17);
    typeInto(page, QStringLiteral("30"));
    QCOMPARE(page->preview()->font().pixelSize(), 30);
    // The sample grows to show all of its lines at the new size.
    QVERIFY(spinUntil([&] {
        return page->preview()->height() >=
               page->preview()->heightForWidth(page->preview()->width());
    }));
    app.screenshot(QStringLiteral("config_preview_30"));
    // Shown as the word screens would show it; an invalid text keeps the last size.
    typeInto(page, QStringLiteral("500"));
    QCOMPARE(page->preview()->font().pixelSize(), ConfigPage::kLargestShown);
    typeInto(page, QStringLiteral("0"));
    QCOMPARE(page->preview()->font().pixelSize(), ConfigPage::kLargestShown);
    // Nothing is saved until the button is pressed.
    QCOMPARE(app.navigator().top(), page);
    QVERIFY(sl<AppConfigDatabase>().getAll().isEmpty());
}

void SettingsTest::messageGoesOnceTheTextIsValid() {
    const R::UiStrings& ui = R::strings().ui;
    ConfigPage* page = openConfig();
    QVERIFY(page);
    UpdateProfileTextField* field = page->fontSizeField();
    typeInto(page, QStringLiteral("0"));
    QVERIFY(!field->isErrorShown());  // nothing is judged before a save
    tap(page->saveButton());
    QVERIFY(field->isErrorShown());
    QCOMPARE(field->errorText(), ui.invalidValue);

    // While the message shows, it follows the text: emptied, then a valid size.
    field->lineEdit()->clear();
    QVERIFY(field->isErrorShown());
    QCOMPARE(field->errorText(), ui.fillInTheBlank);
    QTest::keyClicks(field->lineEdit(), QStringLiteral("20"));
    QVERIFY(!field->isErrorShown());
    app.screenshot(QStringLiteral("config_corrected"));
    // Correcting is not saving.
    QCOMPARE(app.navigator().top(), page);
    QVERIFY(sl<AppConfigDatabase>().getAll().isEmpty());

    // Once gone, a wrong text waits for the next save to be told.
    typeInto(page, QStringLiteral("0"));
    QVERIFY(!field->isErrorShown());
    tap(page->saveButton());
    QVERIFY(field->isErrorShown());
    QCOMPARE(field->errorText(), ui.invalidValue);
}
