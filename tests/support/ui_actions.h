#pragma once
// Small steps screen tests take again and again.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "support/event_loop.h"

class QWidget;
class TourOverlay;

// Presses the button labelled `text` of the question showing over `window`;
// false when no question shows or it has no such button.
bool pressDialogButton(QWidget* window, const QString& text);

// The text of the notice showing now, or an empty text.
QString toastText();

// Goes through a guided tour to its end, one target after the other, and answers what
// was wrong at each: a highlight cut by the window's edge or smaller than its control,
// a sentence over the highlight, "رد کردن همه" over the highlight or the sentence.
// Empty when every step showed its control whole and uncovered.
// `atEachStep` runs before each step is left (to take a picture of it, say).
QStringList walkTourForCoverings(TourOverlay* overlay,
                                 const std::function<void(const TourOverlay&)>& atEachStep = {});

// For a test program of several classes: runs `test` with the options of the
// command line and those of the named test functions that are its own; a class
// none of whose functions is named is skipped when some are. Answers QTest's
// result (0 when skipped). With -functions it prints the class's test functions.
int runTestClass(QObject& test, const QStringList& args);
