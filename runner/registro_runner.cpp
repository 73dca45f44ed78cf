/*
 * Defines the log category that the runner's messages go to, so they can be filtered together.
 */
#include "registro_runner.h"

Q_LOGGING_CATEGORY(logRunner, "ondalia.runner")
