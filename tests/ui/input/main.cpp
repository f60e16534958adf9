/*
 * Runs the input tests under one QApplication and returns their result.
 */
#include <QApplication>
#include <QTest>

#include "input_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InputTest test;
    return QTest::qExec(&test, argc, argv);
}
