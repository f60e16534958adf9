#pragma once

#include <QObject>

// The word screen's fields at every font size the settings allow.
class LargeFontTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void fieldsGrowWithTheFont_data();
    void fieldsGrowWithTheFont();
};
