/*
 * Turns the patient lists' hand-over records into the charge-entry windows' common
 * ChargeEntryHandOverValues and starts the hand-over through beginHandOver. Also registers the
 * five charge windows with the form registry.
 */
#include "charges/ChargeWindows.h"

#include "charges/frmChargeSlipSearch.h"
#include "charges/frmChargeslipsetting.h"
#include "charges/frmOutRequest.h"
#include "charges/frmRePrinting.h"
#include "charges/frmRequest.h"
#include "platform/ui/FormRegistry.h"

void frmRequest::takeHandOver(const InPatientRequestHandOver& values) {
    ChargeEntryHandOverValues v;
    v.PatientType = values.PatientType;
    v.PatientNumber = values.PatIdNum;
    v.CashBasis = values.CashBasis;
    v.CashOrNum = values.CashOrNum;
    v.CashPrice = values.CashPrice;
    v.NurseCommnunication = values.NurseCommnunication;
    beginHandOver(v);
}

// The out-patient record carries no patient type, so v keeps its default PatientType.
void frmOutRequest::takeHandOver(const OutPatientRequestHandOver& values) {
    ChargeEntryHandOverValues v;
    v.PatientNumber = values.IdNumber;
    v.CashBasis = values.CashBasis;
    v.CashOrNum = values.CashOrNum;
    v.CashPrice = values.CashPrice;
    v.NurseCommnunication = values.NurseCommnunication;
    beginHandOver(v);
}

void frmOutRequest::takeHandOver(const OutPatientListHandOver& values) {
    // The list flag is taken only while the window is not both loaded and visible, so an open
    // window keeps its current setting.
    if (!(isLoaded() && isVisible())) setShowListPatient(values.ShowListPatient);
}

void registerChargeWindows() {
    FormRegistry& registry = FormRegistry::instance();
    registry.registerWindow<frmRequest>();
    registry.registerWindow<frmOutRequest>();
    registry.registerWindow<frmRePrinting>();
    registry.registerWindow<frmChargeslipsetting>();
    registry.registerWindow<frmChargeSlipSearch>();
}
