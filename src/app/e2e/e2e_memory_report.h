#pragma once

#include <QJsonObject>

// What the program holds in memory, for the test driver's "memory" command: the resident size
// of the process and its parts as the system counts them (Linux), the C library's heap, and
// what the program's own holders count: the box store's warm boxes (decoded records, their
// index) and the word search's kept list with its text indexes. Figures in KiB; a figure the
// system does not give is left out.
namespace E2eMemoryReport {

QJsonObject now();

}  // namespace E2eMemoryReport
