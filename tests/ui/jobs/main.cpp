/*
 * Runs the JobsTest slots under one QApplication; failures set the exit code.
 */
#include <QApplication>
#include <QTest>

#include "jobs_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    JobsTest test;
    return QTest::qExec(&test, argc, argv);
}
