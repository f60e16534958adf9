#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "model/category.h"
#include "model/dictionary.h"
#include "support/ui_actions.h"
#include "support/ui_harness.h"

class CategoriesPage;
class AlertDialogSimple;

// What the download and sub-category tests share: one harness (one service),
// a signed-in case, and small waits.
UiHarness& downloadHarness();

// Begins a case with a signed-in session.
void beginSignedInCase();
// Waits for saves on worker threads, then ends the case.
void endDownloadCase();

// Opens the download page over a plain page and waits until its list is in.
CategoriesPage* openDownloadPage();
// The page's list, once loaded.
const std::vector<Category>& listedCategories(CategoriesPage* page);
// Position in the page's list of the category with that title.
int indexOfTitle(CategoriesPage* page, const QString& title);
// What the row of the category at that position shows ("" for a circle).
QString rowText(CategoriesPage* page, int index);
bool rowBusy(CategoriesPage* page, int index);

// The confirmation showing now, or null; presses its button by text.
AlertDialogSimple* showingDialog();
bool pressDialogButton(const QString& text);

// Words stored for the category (its word box).
QList<Dictionary> storedWords(qint64 categoryId);
