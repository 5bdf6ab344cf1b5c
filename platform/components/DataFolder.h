#pragma once

#include <QString>

// Where the hospital databases live: $PULMODESK_DATA, else the user's data folder
// (~/.local/share/PulmoDesk). The set-up creates it for its owner only (0700, files 0600:
// db::createPrivateFolder); the program never loosens those modes.
QString hospitalDataFolder();
