/*
 * Runs the ArticlesTest cases under a QApplication and returns QTest's result.
 */
#include <QApplication>
#include <QTest>

#include "articles_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ArticlesTest test;
    return QTest::qExec(&test, argc, argv);
}
