/*
 * Runs SuggestionsTest under a QApplication, built first because widgets need one.
 */
#include <QApplication>
#include <QTest>

#include "suggestions_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SuggestionsTest test;
    return QTest::qExec(&test, argc, argv);
}
