// Another X client for the X11 tests: a window with a text to read that takes the focus, and
// keys grabbed on the root window as any other program may grab them. It prints
// "window <id>" once its window shows, and answers each "grab <keys>" line on its standard
// input with "grab set" or "grab taken".
#include <QApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <thread>

#include "platform/global_shortcuts.h"

namespace {

void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Another program"));
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QPlainTextEdit(&window);
    field->setReadOnly(true);
    field->setPlainText(
        QStringLiteral("Another program: a text being read, from which a word is copied.\n\n"
                       "بیمار پس از درد قفسه سینه روزانه آسپرین با دوز کم مصرف "
                       "می‌کند.\n"
                       "فشار خون بالا و دیابت نوع ۲ نیز در پرونده او ثبت شده است."));
    QFont font = field->font();
    font.setPointSize(16);
    field->setFont(font);
    layout->addWidget(field);
    window.setGeometry(40, 40, 1200, 720);
    window.show();
    field->setFocus();

    GlobalShortcuts shortcuts;
    const auto answer = [&](const QString& line) {
        if (line.startsWith(QLatin1String("grab "))) {
            const QKeySequence keys = QKeySequence::fromString(line.mid(5));
            const bool set =
                shortcuts.set(GlobalShortcuts::Slot::lookup, keys) == GlobalShortcuts::Outcome::set;
            say(set ? "grab set" : "grab taken");
        }
    };
    // Its input is read on a thread of its own (a Windows program cannot wait on a pipe in
    // its event loop); each line is answered on the GUI thread.
    std::thread reader([&] {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, stdin)) {
            const QString line = QString::fromUtf8(buffer).trimmed();
            QMetaObject::invokeMethod(&app, [&answer, line] { answer(line); });
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit);  // the test has ended
    });
    reader.detach();
    // The window is named once the server shows it, so that it can take the focus at once.
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &app, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            shown.stop();
            say("window " + QByteArray::number(quint64(window.winId())));
        }
    });
    shown.start(20);
    return app.exec();
}
