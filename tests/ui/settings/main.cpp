/*
 * Runs the settings tests under one QApplication and returns Qt Test's result.
 */
#include <QApplication>
#include <QTest>

#include "settings_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SettingsTest test;
    return QTest::qExec(&test, argc, argv);
}
