#pragma once

#include <QLoggingCategory>

// The box engine's messages: recovery at an opening (damage cut, a file moved aside, an
// interrupted rewrite finished) and rewrites that failed.
Q_DECLARE_LOGGING_CATEGORY(lcBoxStore)
