/*
 * Builds the shared search header and patient grid for the results' patient lists, filling the
 * caller's control struct so each window can wire its own search and choice handling. The search
 * text gets an upper-case key filter here, and the grid gets its own RecordSetModel.
 */
#include "results/PatientSearchList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "platform/ui/Form.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"

void buildPatientSearchList(QWidget* content, QGridLayout* layout, int columns,
                            PatientSearchListControls& c) {
    c.cboSearchBy = newControl<QComboBox>(content, QStringLiteral("cboSearchBy"));
    // The box takes typed text, but its list keeps only the window's own choices.
    c.cboSearchBy->setEditable(true);
    c.cboSearchBy->setInsertPolicy(QComboBox::NoInsert);
    c.txtTextSearch = newControl<QLineEdit>(content, QStringLiteral("txtTextSearch"));
    KeyFilters::upperCase(c.txtTextSearch);
    c.tlbbtnSearch = newControl<QToolButton>(content, QStringLiteral("tlbbtnSearch"));
    // The icon comes from the widget's current style, so it follows the platform look rather than
    // a bundled image.
    c.tlbbtnSearch->setIcon(content->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    c.tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    layout->addWidget(new QLabel(QStringLiteral("Search By"), content), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Text Search"), content), 0, 1);
    layout->addWidget(c.cboSearchBy, 1, 0);
    layout->addWidget(c.txtTextSearch, 1, 1);
    layout->addWidget(c.tlbbtnSearch, 1, 2);
    // Only column 1 stretches, so the text box takes all spare width while the labels, combo and
    // button keep their natural sizes.
    layout->setColumnStretch(1, 1);

    c.mfgrdPatient = newRecordGrid(content, QStringLiteral("mfgrdPatient"));
    c.model = new RecordSetModel(c.mfgrdPatient);
    c.mfgrdPatient->setModel(c.model);
    // A caller passing fewer than 3 columns leaves the grid narrower than the search row, whose
    // button sits in column 2.
    layout->addWidget(c.mfgrdPatient, 2, 0, 1, columns);

    c.lblInstruction = newControl<QLabel>(
        content, QStringLiteral("lblInstruction"),
        QStringLiteral("Double click the patient's name or click Process button."));
}
