/*
 * Builds read-only text boxes through newControl, optionally with a length limit, and places them
 * beside a caption label in a frame's grid layout.
 */
#include "platform/ui/ReadOnlyBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/Form.h"

QLineEdit* newReadOnlyBox(QWidget* parent, const QString& name, int maxLength) {
    auto* box = newControl<QLineEdit>(parent, name);
    box->setReadOnly(true);
    // With 0 or less the box keeps QLineEdit's default limit.
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

QLineEdit* addReadOnlyBox(QWidget* frame, QGridLayout* grid, const QString& name,
                          const QString& caption, int row, int column, int maxLength, int span) {
    QLineEdit* box = newReadOnlyBox(frame, name, maxLength);
    // The caption label belongs to the frame and takes the cell to the left of the box.
    grid->addWidget(new QLabel(caption, frame), row, column);
    grid->addWidget(box, row, column + 1, 1, span);
    return box;
}
