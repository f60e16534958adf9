/*
 * Sets up the heap and the regular-expression threads before the application object exists, then
 * checks the settings. Unusable ones end the program with code 2 before KoloraApp::run starts.
 */
#include <QApplication>
#include <QElapsedTimer>

#include "app/kolora_app.h"
#include "app/settings_refusal.h"
#include "app/startup_report.h"
#include "core/app_settings.h"
#include "core/heap.h"
#include "core/regexp_threads.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    Heap::keepFreedForReuse();
    RegexpThreads::makeThreadEndsSafe();
    QApplication app(argc, argv);
    StartupReport::install(app, sinceMain);
    if (!SettingsRefusal::acceptable(AppSettings::load(app.arguments()))) {
        return 2;
    }
    return KoloraApp::run(app);
}
