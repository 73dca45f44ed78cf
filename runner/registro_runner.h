#pragma once

#include <QLoggingCategory>

// What the runner does with its window and with later starts of the program.
Q_DECLARE_LOGGING_CATEGORY(logRunner)
