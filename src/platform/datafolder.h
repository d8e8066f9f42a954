// The per-user data folder that holds the tuning files, the play file and
// the working files.
#pragma once

#include <QString>

// The folder's path, created on demand (the path is returned even when it
// cannot be created; writing there then fails with the system's reason).
QString dataFolder();
