#pragma once

#include <QString>

class QWidget;

// The title band across the top of the discharge windows: an icon on light blue, then the
// title in white bold on navy.
QWidget* newDischargeTitleBand(QWidget* parent, const QString& title);
