#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "model/category.h"
#include "model/dictionary.h"

namespace bench {

inline const QString kKey = QStringLiteral("kolora-bench-key-0123456789abcde");

// Words of realistic shape: Persian names of 2 to 4 syllables and a
// description of `descriptionWords` words (a dozen unless asked), each with its
// author and category.
QList<Dictionary> makeWords(const Category& category, int count, unsigned seed = 7,
                            int descriptionWords = 12);

Category makeCategory(qint64 id);

// A store home in a temporary folder with the layouts registered.
class StoreHome {
  public:
    StoreHome();
    ~StoreHome();
    QString path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

// The machine's bound for reading a box file: stream it through one reused
// buffer of 1 MB and AES-256-CBC-decrypt each piece in place, as one cipher
// stream (no frames, no records). Answers the bytes read.
qint64 streamAndDecrypt(const QString& path);

}  // namespace bench
