#pragma once

#include "charges/ChargeEntryForm.h"
#include "patients/ChargeEntryHandOver.h"

// Out-patient charge entry ("OutPatient Request Entry"): registered out-patients, and
// walk-in cash patients when CashBasis is set.
class frmOutRequest : public ChargeEntryForm,
                      public HandOverTarget<OutPatientRequestHandOver>,
                      public HandOverTarget<OutPatientListHandOver> {
    Q_OBJECT
public:
    frmOutRequest() : ChargeEntryForm(ChargeEntryMode::OutPatient) {}
    void takeHandOver(const OutPatientRequestHandOver& values) override;
    void takeHandOver(const OutPatientListHandOver& values) override;
    using ChargeEntryForm::takeHandOver;

    // Always two rows: the captions and one empty line.
    void Initialize_TableInput() { ChargeEntryForm::Initialize_TableInput(2); }

protected:
    QString patientKind() const override {
        return handOver().CashBasis ? QStringLiteral("W") : QStringLiteral("O");
    }
};
