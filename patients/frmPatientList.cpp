/*
 * Drives the generic patient picker from settings its opener supplies: the window caption, a
 * procedure-call template and whether walk-in patients may be added. The picker base asks
 * listQuery for each search, which turns the check box and search kind into text and has
 * spPatientList fill the template's placeholders. The extra left button opens the walk-in entry
 * and refreshes the list once a walk-in has been saved.
 */
#include "patients/frmPatientList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "patients/frmAddWalkIn.h"
#include "platform/ui/FormRegistry.h"

ProcedureCall frmPatientList::spPatientList(const QString& strCurrent, const QString& strType,
                                            const QString& strCriteria) const {
    // The template is parsed again on every call, so a later setPatientQuery takes effect on the
    // next search.
    return fillPlaceholders(parseProcedureCall(m_patientQuery), strCurrent, strType, strCriteria);
}

ProcedureCall frmPatientList::listQuery(bool currentTicked, int kind, const QString& text) const {
    // Here a ticked box gives "1", the opposite of the registered out-patient picker. Example:
    // ticked, kind 0, text "DELA" fill "#1" with "1", "#2" with "0" and "#3" with "DELA".
    return spPatientList(currentTicked ? QStringLiteral("1") : QStringLiteral("0"),
                         QString::number(kind), text);
}

void frmPatientList::setUpFromProperties() {
    setWindowTitle(m_listCaption);
    ui().lblTitle->setText(m_listCaption + QStringLiteral("    "));
    ui().chkCurrent->setVisible(!m_currentCaption.isEmpty());
    if (!m_currentCaption.isEmpty()) ui().chkCurrent->setText(m_currentCaption);
    // The button must already exist here, so addLeftButtons has to run before this method.
    m_ui.cmdAddCashPatient->setVisible(m_enableAddPatient);
}

void frmPatientList::addLeftButtons(QWidget* content, QHBoxLayout* row) {
    m_ui.cmdAddCashPatient = newControl<QPushButton>(content, QStringLiteral("cmdAddCashPatient"),
                                                     QStringLiteral("&Add Cash Patient"));
    // Kept from being auto-default, so Enter in the search box does not press it.
    m_ui.cmdAddCashPatient->setAutoDefault(false);
    row->addWidget(m_ui.cmdAddCashPatient);
    connect(m_ui.cmdAddCashPatient, &QPushButton::clicked, this, &frmPatientList::addCashPatient);
}

void frmPatientList::addCashPatient() {
    frmAddWalkIn& walkIn = FormRegistry::instance().get<frmAddWalkIn>();
    // showModal returns only after the walk-in form closes, so NewEntry below reflects that
    // session.
    walkIn.showModal();
    // A saved walk-in patient has put the new last name into the search box.
    if (walkIn.NewEntry() && isLoaded()) RefreshPatientList();
}
