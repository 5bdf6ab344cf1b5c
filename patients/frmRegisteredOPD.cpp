/*
 * Supplies the registered out-patient picker with its fixed procedure call, its five column
 * headings and its captions. The picker base calls listQuery for each search. Unlike the generic
 * picker, the procedure name is fixed and a ticked box maps to scope "0".
 */
#include "patients/frmRegisteredOPD.h"

#include <QLabel>

ProcedureCall frmRegisteredOPD::spOutpatient(const QString& strCurrent, const QString& strType,
                                             const QString& strCriteria) const {
    return {QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"),
            {strCurrent, strType, strCriteria}};
}

ProcedureCall frmRegisteredOPD::listQuery(bool currentTicked, int kind, const QString& text) const {
    // A ticked "Current Registration Only" asks for scope "0".
    return spOutpatient(currentTicked ? QStringLiteral("0") : QStringLiteral("1"),
                        QString::number(kind), text);
}

QStringList frmRegisteredOPD::headings() const {
    return {QStringLiteral("Adm #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
            QStringLiteral("Middle Name"), QStringLiteral("Adm. Date")};
}

void frmRegisteredOPD::setUpFromProperties() {
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    ui().lblTitle->setText(QStringLiteral("Registered Outpatients    "));
}
