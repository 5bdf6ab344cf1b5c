#pragma once

#include <QString>

#include "results/ResultFormProfile.h"

// The generic blood gas form ("Pulmonary Result"): six measured values, their six normal
// ranges (editable, saved like the values), oxygenation and temperature. It saves without
// a pulmonologist and prints with the section title of the client site.
const ResultFormProfile& genericResultProfile(const QString& clientSite);

// The texts the normal-range boxes open with, pH first.
const QStringList& genericNormalRanges();

// Index of the first normal-range box (the measured values come before them, pH first).
constexpr int kGenericNormalRangeBox = 6;
// Index of the oxygenation box; the temperature box follows it.
constexpr int kGenericOxygenationBox = 12;
