/*
 * Defines the logging category that the box engine's messages go through.
 */
#include "database/box_store/box_log.h"

Q_LOGGING_CATEGORY(lcBoxStore, "kolora.store.box")
