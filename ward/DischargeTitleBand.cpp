/*
 * Builds the discharge title band as one widget, an icon label followed by a caption label, owned
 * through the given parent.
 */
#include "ward/DischargeTitleBand.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

QWidget* newDischargeTitleBand(QWidget* parent, const QString& title) {
    auto* band = new QWidget(parent);
    auto* layout = new QHBoxLayout(band);
    // Zero margins and zero spacing let the two coloured labels meet edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* icon = new QLabel(band);
    icon->setPixmap(
        QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    icon->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255); padding: 4px;"));
    layout->addWidget(icon);
    auto* caption = new QLabel(title, band);
    caption->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 0, 128); color: white; font: bold 12pt "
                       "\"Arial\"; padding: 4px;"));
    // A stretch of 1 gives the caption all the width left over after the icon.
    layout->addWidget(caption, 1);
    return band;
}
