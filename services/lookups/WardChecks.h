#pragma once

#include <QString>

// The ward's duplicate-request checks used by the pharmacy and supply request entries
// (department "PH" or "CS").

// True, after telling the user when, when the item is already requested and pending.
bool CheckExamRequested(const QString& IdNum, const QString& ItemCode, const QString& Department);

// True when the item was processed today and the user chooses not to repeat it.
bool CheckExamPosted(const QString& IdNum, const QString& ItemCode, const QString& Department);
