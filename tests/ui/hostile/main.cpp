/*
 * Runs HostileTest under the QApplication its widgets need.
 */
#include <QApplication>
#include <QTest>

#include "hostile_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    HostileTest test;
    return QTest::qExec(&test, argc, argv);
}
