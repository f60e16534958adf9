#pragma once

class QProcess;

// Ties a child process to this one: the child ends when this process ends, even when a test
// crashes. Call before the child is started.
void endWithThisProcess(QProcess& child);
