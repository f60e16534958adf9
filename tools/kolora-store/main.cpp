// kolora-store: looks at and repairs the local store from the command line.
//
//   kolora-store [--config FILE] [--store-home DIR] [--cipher-key-file FILE] COMMAND [BOX]
//
//   boxes        every box in the home with its key count, size and state
//   check BOX    walks the box file without changing it (exit 0 clean, 1 damaged tail or
//                unreadable, 2 undecodable frame, 3 failure)
//   compact BOX  rewrites the box file with its live frames only
//   dump BOX     every key and its value, one per line
//
// The cipher key and the home come from kolora.ini as for the program itself.
#include <QCoreApplication>
#include <QTextStream>

#include "core/app_settings.h"
#include "core/store_error.h"
#include "store_commands.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();

    QStringList words;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1String("--"))) {
            ++i;  // every option takes a value; AppSettings reads them
        } else {
            words.append(args[i]);
        }
    }
    const QString command = words.value(0);
    const bool needsBox = command == QLatin1String("check") ||
                          command == QLatin1String("compact") || command == QLatin1String("dump");
    if (!(command == QLatin1String("boxes") || (needsBox && words.size() == 2))) {
        err << "usage: kolora-store [--config FILE] [--store-home DIR] [--cipher-key-file FILE] "
               "boxes | check BOX | compact BOX | dump BOX\n";
        return 3;
    }

    try {
        const AppSettings settings = AppSettings::load(args);
        const auto key = box_store::BoxCipherKey::fromString(settings.boxCipherKey);
        std::unique_ptr<box_store::BoxStore> store =
            settings.storeHome.isEmpty()
                ? std::make_unique<box_store::BoxStore>()
                : std::make_unique<box_store::BoxStore>(settings.storeHome);
        if (command == QLatin1String("boxes")) {
            return listBoxes(*store, key, out);
        }
        if (command == QLatin1String("check")) {
            return checkBox(*store, words[1], key, out);
        }
        if (command == QLatin1String("compact")) {
            return compactBox(*store, words[1], key, out);
        }
        return dumpBox(*store, words[1], key, out);
    } catch (const StoreError& e) {
        err << "kolora-store: " << e.message() << '\n';
        return 3;
    }
}
