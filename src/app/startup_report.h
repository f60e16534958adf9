#pragma once

#include <QElapsedTimer>

class QApplication;

// For measuring start-up: when the environment variable KOLORA_STARTUP_REPORT is set,
// the program writes "kolora: first window painted after N ms" (N counted by
// `sinceMain`, started as main() began) to the error stream once its window has been
// painted for the first time, and quits right after when the variable's value is
// "quit". Otherwise it goes on to write "kolora: menu painted after N ms" once the menu
// page has been painted for the first time. Does nothing without the variable.
namespace StartupReport {

void install(QApplication& app, QElapsedTimer sinceMain);

}  // namespace StartupReport
