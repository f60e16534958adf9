#pragma once

#include <QIODevice>
#include <QString>
#include <QTextStream>

#include "database/box_store/box_cipher.h"

struct RecordKind;

// The store a command works on: the process-wide box store (Boxes::setUp) over `home`.
struct StoreContext {
    QString home;
    box_store::BoxCipherKey key;
};

// The box commands of kolora-store. Box names come normalized (BoxStore::normalizeName).
// Each returns the exit code (see exit_codes.h) or throws ToolError or StoreError.
int listBoxes(const StoreContext& context, QTextStream& out);
int checkBox(const StoreContext& context, const QString& boxName, QTextStream& out);
int dumpBox(const StoreContext& context, const QString& boxName, QTextStream& out,
            QTextStream& err);
int compactBox(const StoreContext& context, const QString& boxName, QTextStream& out);
int importRecords(const StoreContext& context, const QString& boxName, const RecordKind& kind,
                  QIODevice& in, QTextStream& out);
