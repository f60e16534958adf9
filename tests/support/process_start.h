#pragma once

#include <QProcess>
#include <QStringList>

// Starts `process` and waits until it runs, trying again when the system could not make it:
// under Wine, CreateProcess now and then fails with "Internal error" while processes come and
// go. Each failed try is printed; answers false after the last one.
bool startProcess(QProcess& process, const QString& program, const QStringList& args,
                  int tries = 3);
