#pragma once

#include "router.h"

// The seventeen calls of the service under /api/, and the files under /media/.
void addApiRoutes(Router& router, ServiceState& state, const ServiceOptions& options);

// The /dev/ control surface for tests and demonstrations.
void addDevRoutes(Router& router, ServiceState& state, FaultTable& faults);

// Applies an accepted suggestion to the words (add, edit or delete) and marks the
// category's content as changed.
void applyAcceptedSuggestion(ServiceState& state, const SuggestionRecord& suggestion);

// A random hex text of `bytes` random bytes.
QString randomHex(int bytes);
