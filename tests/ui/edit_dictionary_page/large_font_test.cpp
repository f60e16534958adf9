/*
 * Opens the word screen in the smallest window once per font size and measures the laid-out
 * fields. Each row registers its own config, downloads a category's words, opens the first one and
 * replaces its texts with a short name and a very long description. Geometry is then checked in
 * widget coordinates, and a screenshot is taken if all checks pass.
 */
#include "large_font_test.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "app/main_window.h"
#include "core/service_locator.h"
#include "model/app_config.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "support/word_edit_support.h"

void LargeFontTest::init() {
    beginSignedInCase();
}

void LargeFontTest::cleanup() {
    endWordCase();
}

void LargeFontTest::fieldsGrowWithTheFont_data() {
    QTest::addColumn<int>("fontSize");
    QTest::newRow("8") << 8;
    QTest::newRow("default") << int(AppConfig::kDefaultFontSize);
    QTest::newRow("32") << 32;
    QTest::newRow("48") << 48;
    QTest::newRow("64") << 64;
}

// In the smallest window the name's line is never cut, its card grows only
// when the font needs it, and the description's scroll bar stays whole inside
// its rounded card.
void LargeFontTest::fieldsGrowWithTheFont() {
    QFETCH(int, fontSize);
    // The trailing call runs the lambda at once, so a finished config is registered before the
    // page is built.
    ServiceLocator::instance().registerSingleton<AppConfig>([fontSize] {
        auto config = std::make_shared<AppConfig>();
        config->fontSize = fontSize;
        config->databaseId = 1;
        return config;
    }());
    wordHarness().window().resize(MainWindow::kMinimumSize);
    const Category category = storedCategory(kCardiology);
    const QList<Dictionary> words = downloadWords(category);
    QVERIFY(!words.isEmpty());
    openForResult(new EditDictionaryPage(words.first()));
    auto* page = wordHarness().waitForTop<EditDictionaryPage>();
    QVERIFY(page);
    WordFields* fields = page->body()->fields();
    QString longText;
    // The text must overflow the description even at size 8, or the scroll bar awaited below would
    // not appear.
    for (int i = 0; i < 150; ++i) {
        longText += QStringLiteral(
            "فشار خون بالا در بیشتر بیماران نشانه‌ای "
            "ندارد. ");
    }
    fields->setTexts(QStringLiteral("فشار خون بالا"), longText);

    QLineEdit* name = fields->nameField();
    QWidget* nameCard = name->parentWidget();
    const int line = QFontMetrics(name->font()).height();
    // Layout may settle only after events are processed, so this check retries.
    QTRY_VERIFY(name->height() >= line);
    QVERIFY(nameCard->rect().contains(name->geometry()));
    if (fontSize == AppConfig::kDefaultFontSize) {
        QCOMPARE(nameCard->height(), WordFields::kNameHeight);
    }

    QPlainTextEdit* description = fields->descriptionField();
    QScrollBar* bar = description->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    const QRect shown = QRect(bar->mapTo(description, QPoint(0, 0)), bar->size());
    const QRegion card = description->mask();
    // A widget without a mask returns an empty region, which would contain no corner.
    QVERIFY(!card.isEmpty());
    for (const QPoint corner :
         {shown.topLeft(), shown.topRight(), shown.bottomLeft(), shown.bottomRight()}) {
        // QRect's right and bottom are inclusive, so each corner moves one pixel inward: a bar
        // spanning x 300 to 309 is tested at 301 and 308.
        const QPoint inside = corner + QPoint(corner.x() == shown.left() ? 1 : -1,
                                              corner.y() == shown.top() ? 1 : -1);
        QVERIFY2(card.contains(inside),
                 qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
    }
    // The size in the name keeps rows from sharing one picture, as in edit_word_font_48.
    wordHarness().screenshot(QStringLiteral("edit_word_font_%1").arg(fontSize));
}
