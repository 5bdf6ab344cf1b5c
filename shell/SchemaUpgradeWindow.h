#pragma once

// While the data folder of an earlier version is brought up to date as the program opens it
// (new indexes: many seconds on a large hospital), a small window says what the program is
// doing and how far it has come. The upgrade runs on the window's thread, so the window is
// painted again at each of its steps.
void showSchemaUpgradeProgress();
