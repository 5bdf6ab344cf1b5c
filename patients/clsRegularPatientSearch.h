#pragma once

#include "patients/ListedPatientSearch.h"

// Search class for regular patients of the patient master.
class clsRegularPatientSearch : public ListedPatientSearch {
public:
    clsRegularPatientSearch();
};
