#include <QApplication>
#include <QTest>

#include "add_word_test.h"
#include "detail_test.h"
#include "edit_word_test.h"
#include "word_edit_support.h"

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

// The word detail, add and edit screens share one development service.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiHarness& harness = wordHarness();
    if (!harness.startService()) {
        qCritical("development service: %s", qPrintable(harness.errorString()));
        return 1;
    }
    int failed = 0;
    {
        DetailTest detail;
        failed += selected(detail, argc, argv) ? QTest::qExec(&detail, argc, argv) : 0;
    }
    {
        AddWordTest add;
        failed += selected(add, argc, argv) ? QTest::qExec(&add, argc, argv) : 0;
    }
    {
        EditWordTest edit;
        failed += selected(edit, argc, argv) ? QTest::qExec(&edit, argc, argv) : 0;
    }
    harness.endCase();
    return failed == 0 ? 0 : 1;
}
