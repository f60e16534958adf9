#pragma once

#include <QString>
#include <QTextStream>

#include "database/box_store/box_store.h"

// The commands of kolora-store. Each returns the process exit code:
//   0 clean / done, 1 damaged tail or unreadable file, 2 undecodable frame, 3 other failure.
int listBoxes(box_store::BoxStore& store, const box_store::BoxCipherKey& key, QTextStream& out);
int checkBox(box_store::BoxStore& store, const QString& name, const box_store::BoxCipherKey& key,
             QTextStream& out);
int compactBox(box_store::BoxStore& store, const QString& name, const box_store::BoxCipherKey& key,
               QTextStream& out);
int dumpBox(box_store::BoxStore& store, const QString& name, const box_store::BoxCipherKey& key,
            QTextStream& out);
