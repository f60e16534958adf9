#pragma once

#include <QString>
#include <QStringList>

// One CSV record (RFC 4180) with its CRLF line end. A field holding a comma, a quote or a line
// break is quoted, its quotes doubled. A text field that a spreadsheet program would take for
// a formula (it starts with =, +, -, @, a tab or a carriage return) gets a leading apostrophe,
// so that opening an exported file never runs what a word's text says.
QString csvRecord(const QStringList& fields, const QList<bool>& isText);
