/*
 * Sets the look of the whole program at start-up. The shipped font files are registered first and
 * stand in for two family names, so that the text styles, which ask for those names, resolve to
 * them. The style, the direction, the default font and the palette then go onto the application
 * object, from which widgets inherit them.
 */
#include "shell/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

// The pictures and fonts are compiled into the static UI library; a static
// library's resources must be initialised by hand.
static void initAssets() {
    // Q_INIT_RESOURCE must not be used inside a namespace, so this helper stands outside Theme.
    Q_INIT_RESOURCE(assets);
}

namespace Theme {

QFont font(const char* family, int pixelSize, QFont::Weight weight) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont titleLarge() {
    return font(kCinema, 16, QFont::Bold);
}
QFont titleMedium() {
    return font(kIranSans, 16, QFont::Bold);
}
QFont bodyLarge() {
    return font(kCinema, 16);
}
QFont bodyMedium() {
    return font(kIranSans, 16);
}

bool registerFonts() {
    initAssets();
    bool ok = true;
    QString family;
    for (const char* file : {":/fonts/Vazirmatn-Regular.ttf", ":/fonts/Vazirmatn-Medium.ttf",
                             ":/fonts/Vazirmatn-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id < 0) {
            // One failed file spoils the answer but not the loop: the remaining weights are still
            // registered.
            ok = false;
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            family = families.first();
        }
    }
    if (!family.isEmpty()) {
        // Substitution works by name: a request for the first family finds no such font and falls
        // to the shipped one. With no file loaded there is nothing to map to, and the step is
        // skipped.
        QFont::insertSubstitution(QString::fromLatin1(kCinema), family);
        QFont::insertSubstitution(QString::fromLatin1(kIranSans), family);
    }
    return ok && !family.isEmpty();
}

void apply(QApplication& app) {
    registerFonts();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setLayoutDirection(Qt::RightToLeft);
    app.setFont(bodyLarge());

    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kSurface));
    palette.setColor(QPalette::Base, QColor::fromRgba(kSurface));
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kText));
    palette.setColor(QPalette::Text, QColor::fromRgba(kText));
    palette.setColor(QPalette::ButtonText, QColor::fromRgba(kText));
    palette.setColor(QPalette::Button, QColor::fromRgba(kSurface));
    palette.setColor(QPalette::Highlight, QColor::fromRgba(kPrimary));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor::fromRgba(kPrimaryDark));
    app.setPalette(palette);
}

}  // namespace Theme
