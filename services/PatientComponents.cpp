/*
 * Creates the patient component, opens it on the run's main connection, then takes its admission
 * and patient-master objects. If MainConnection() raises before log-in, only PatientComponent has
 * been replaced.
 */
#include "services/PatientComponents.h"

#include <memory>

#include "platform/components/clsPatient.h"
#include "platform/database/Connection.h"
#include "services/ProgramContext.h"

void openPatientComponents(ProgramContext& context) {
    context.PatientComponent = std::make_shared<clsPatient>();
    db::Connection& connection = MainConnection();
    context.PatientComponent->OpenConnection(connection.connectionString(), &connection);
    context.AdmissionComponent = context.PatientComponent->clsAdmission();
    context.PatientMasterComponent = context.PatientComponent->clsPatientMaster();
}
