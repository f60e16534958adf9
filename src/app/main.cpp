#include <QApplication>

#include "app/kolora_app.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return KoloraApp::run(app);
}
