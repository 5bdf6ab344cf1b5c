#pragma once

#include "ward/SupplyRequestForm.h"

// "CSS Request Entry": supplies requested from the central supply.
class frmCSEntry : public SupplyRequestForm {
    Q_OBJECT
public:
    frmCSEntry() : SupplyRequestForm(SupplyRequestMode::CentralSupply) {}
};
