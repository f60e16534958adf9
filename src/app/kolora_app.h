#pragma once

class QApplication;

// The start-up sequence: window, registry, store home, record layouts, then
// the root view with the splash as its first page.
namespace KoloraApp {

// Runs the program until its window closes; answers the exit code.
int run(QApplication& app);

}  // namespace KoloraApp
