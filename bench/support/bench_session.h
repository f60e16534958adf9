#pragma once

#include <QString>
#include <QStringList>

class DevServiceProcess;

namespace bench {

// Starts the development service with `arguments` (beside the usual ones), points this
// process at it, fills the registry with what the download screen's state holder uses, and
// signs in. Answers the session's token, or an empty one (after logging why) on failure.
QString startSignedInSession(DevServiceProcess& service, const QStringList& arguments);

}  // namespace bench
