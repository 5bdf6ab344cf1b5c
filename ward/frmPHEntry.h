#pragma once

#include "ward/SupplyRequestForm.h"

// "Pharmacy Request Entry": medicines requested from the pharmacy.
class frmPHEntry : public SupplyRequestForm {
    Q_OBJECT
public:
    frmPHEntry() : SupplyRequestForm(SupplyRequestMode::Pharmacy) {}
};
