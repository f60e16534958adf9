#include <QApplication>
#include <QElapsedTimer>

#include "app/kolora_app.h"
#include "app/startup_report.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    StartupReport::install(app, sinceMain);
    return KoloraApp::run(app);
}
