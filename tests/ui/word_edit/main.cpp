/*
 * Starts the development service once, runs three test classes against it in turn and exits with 1
 * if the service does not start or a class reports failures.
 */
#include <QApplication>
#include <QTest>

#include "add_word_test.h"
#include "detail_test.h"
#include "edit_word_test.h"
#include "support/ui_actions.h"
#include "word_edit_support.h"

// The word detail, add and edit screens share one development service.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiHarness& harness = wordHarness();
    if (!harness.startService()) {
        qCritical("development service: %s", qPrintable(harness.errorString()));
        return 1;
    }
    const QStringList args = app.arguments();
    int failed = 0;
    {
        // The block destroys this object before the next class is created.
        DetailTest detail;
        failed += runTestClass(detail, args);
    }
    {
        AddWordTest add;
        failed += runTestClass(add, args);
    }
    {
        EditWordTest edit;
        failed += runTestClass(edit, args);
    }
    harness.endCase();
    return failed == 0 ? 0 : 1;
}
