/*
 * Runs WordsListTest under a QApplication; the exit code reports its failures.
 */
#include <QApplication>
#include <QTest>

#include "words_list_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WordsListTest test;
    return QTest::qExec(&test, argc, argv);
}
