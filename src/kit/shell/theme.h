#pragma once

#include <QColor>
#include <QFont>

class QApplication;

// Colours, text styles and fonts shared by every screen.
namespace Theme {

inline constexpr QRgb kPrimary = 0xFF52E192;
inline constexpr QRgb kPrimaryDark = 0xFF44CBAA;
inline constexpr QRgb kPrimaryLight = 0xFF40EABB;
inline constexpr QRgb kSurface = 0xFFFFFFFF;
inline constexpr QRgb kInkSplash = 0x33FFFFFF;
inline constexpr QRgb kText = 0xFF6B696A;
inline constexpr QRgb kDrawerScrim = 0x1A000000;  // black at 10 %

// The two font families the screens ask for. Both are served by the shipped
// Vazirmatn files.
inline constexpr const char* kCinema = "cinema";
inline constexpr const char* kIranSans = "IranSans";

QFont titleLarge();   // cinema 16 bold
QFont titleMedium();  // IranSans 16 bold
QFont bodyLarge();    // cinema 16
QFont bodyMedium();   // IranSans 16

// A font of one of the two families at a pixel size and weight.
QFont font(const char* family, int pixelSize, QFont::Weight weight = QFont::Normal);

// Registers the shipped font files and maps the two families onto them.
// Answers false when a font file could not be loaded.
bool registerFonts();

// Fonts, palette, right-to-left direction and style for the whole program.
void apply(QApplication& app);

}  // namespace Theme
