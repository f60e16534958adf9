#include <QApplication>
#include <QTest>

#include "categories_page_test.h"
#include "download_support.h"
#include "sub_categories_test.h"
#include "support/ui_actions.h"

// The download and sub-category screens share one development service.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiHarness& harness = downloadHarness();
    if (!harness.startService()) {
        qCritical("development service: %s", qPrintable(harness.errorString()));
        return 1;
    }
    const QStringList args = app.arguments();
    int failed = 0;
    {
        CategoriesPageTest categories;
        failed += runTestClass(categories, args);
    }
    {
        SubCategoriesTest sub;
        failed += runTestClass(sub, args);
    }
    harness.endCase();
    return failed == 0 ? 0 : 1;
}
