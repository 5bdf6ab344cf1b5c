#pragma once

#include <QString>

// Where the hospital databases live: $PULMODESK_DATA, else the user's data folder
// (~/.local/share/PulmoDesk).
QString hospitalDataFolder();
