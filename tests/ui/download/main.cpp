#include <QApplication>
#include <QTest>

#include "categories_page_test.h"
#include "download_support.h"
#include "sub_categories_test.h"

namespace {

// A class runs unless the command line names test functions of other classes only.
bool selected(QObject& test, int argc, char** argv) {
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith('-')) {
            if (arg == "-o" || arg == "-maxwarnings" || arg == "-eventdelay" ||
                arg == "-keydelay" || arg == "-mousedelay" || arg == "-platform") {
                ++i;
            }
            continue;
        }
        named = true;
        const qsizetype colon = arg.indexOf(':');
        const QByteArray function = colon < 0 ? arg : arg.left(colon);
        if (test.metaObject()->indexOfMethod(QByteArray(function + "()").constData()) >= 0) {
            return true;
        }
    }
    return !named;
}

}  // namespace

// The download and sub-category screens share one development service.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiHarness& harness = downloadHarness();
    if (!harness.startService()) {
        qCritical("development service: %s", qPrintable(harness.errorString()));
        return 1;
    }
    int failed = 0;
    {
        CategoriesPageTest categories;
        failed += selected(categories, argc, argv) ? QTest::qExec(&categories, argc, argv) : 0;
    }
    {
        SubCategoriesTest sub;
        failed += selected(sub, argc, argv) ? QTest::qExec(&sub, argc, argv) : 0;
    }
    harness.endCase();
    return failed == 0 ? 0 : 1;
}
