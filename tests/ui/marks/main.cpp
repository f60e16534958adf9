/*
 * Runs MarksTest under a QApplication and returns the result of qExec.
 */
#include <QApplication>
#include <QTest>

#include "marks_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MarksTest test;
    return QTest::qExec(&test, argc, argv);
}
