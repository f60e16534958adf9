#pragma once

#include <QString>
#include <functional>

class QWidget;

// The question a page with unsaved text asks before the window closes: "تایید" saves and
// lets the window close when the save went through; "خیر" and "لغو" keep the window (and the
// text). `decide` hears the answer once.
void askBeforeWindowCloses(QWidget* page, const QString& question,
                           const std::function<bool()>& save,
                           const std::function<void(bool close)>& decide);
