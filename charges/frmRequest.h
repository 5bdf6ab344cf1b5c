#pragma once

#include "charges/ChargeEntryForm.h"
#include "patients/ChargeEntryHandOver.h"

// In-patient charge entry ("Request Entry"): admitted patients, kind from PatientType.
class frmRequest : public ChargeEntryForm, public HandOverTarget<InPatientRequestHandOver> {
    Q_OBJECT
public:
    frmRequest() : ChargeEntryForm(ChargeEntryMode::InPatient) {}
    void takeHandOver(const InPatientRequestHandOver& values) override;
    using ChargeEntryForm::takeHandOver;

protected:
    QString patientKind() const override { return handOver().PatientType; }
};
