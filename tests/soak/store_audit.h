#pragma once

#include <QString>
#include <QStringList>

// Looks at the program's store from outside, with the kolora-store tool, while
// the program is closed: every box must pass `check`, and every kept proposal
// to add or edit a word must match that word as its box holds it.
class StoreAudit {
  public:
    StoreAudit(QString storeHome, QString keyFile)
        : home_(std::move(storeHome)), keyFile_(std::move(keyFile)) {}

    // Answers the problems found (empty: none). `boxes` counts the boxes checked.
    QStringList run(int* boxes = nullptr) const;

  private:
    struct ToolRun {
        int exitCode = -1;
        QString out;
        QString err;
    };
    ToolRun tool(const QStringList& arguments) const;
    QStringList checkSuggestions() const;

    QString home_;
    QString keyFile_;
};
