#pragma once

// Shared by the patient tests: log-in with the patient components, the run's remarks,
// picking a row in a patient picker and stand-ins for the charge-entry windows.

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QVariantMap>

#include "patients/ChargeEntryHandOver.h"
#include "patients/PatientPicker.h"
#include "platform/components/clsPatient.h"
#include "platform/database/Connection.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"
#include "services/PatientComponents.h"
#include "services/ProgramContext.h"
#include "tests/support/TestDatabase.h"

namespace patienttest {

// The program context as start-up leaves it, patient components included.
inline void logIn(TestDatabase& t) {
    t.logIn(QStringLiteral("PA001"));
    openPatientComponents(Program());
}

// The remarks of this run's log-in record after "LogIn:".
inline QString remarks(TestDatabase& t) {
    db::Connection& c = t.connection();
    const db::RecordSet rs = c.open(
        QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
        {c.runLoginSequence});
    return rs.text("Remarks").mid(QStringLiteral("LogIn:").size());
}

inline int rowOf(QTableView* grid, const QString& firstColumn) {
    QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == firstColumn) return r;
    return -1;
}

inline QStringList firstColumn(QTableView* grid) {
    QStringList values;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        values << grid->model()->index(r, 0).data().toString();
    return values;
}

// Makes the row whose first column is `id` current and presses "&Select".
inline bool pick(PatientPicker& picker, const QString& id) {
    const int row = rowOf(picker.ui().grdPatient, id);
    if (row < 0) return false;
    picker.ui().grdPatient->setCurrentIndex(picker.ui().grdPatient->model()->index(row, 0));
    picker.ui().cmdSelect->click();
    return true;
}

// A charge-entry window of a later subsystem: records the hand-over values it was given
// and whether it was shown.
class StandInWindow : public Form,
                      public HandOverTarget<InPatientRequestHandOver>,
                      public HandOverTarget<OutPatientRequestHandOver> {
public:
    int shown = 0;
    InPatientRequestHandOver inPatient;
    OutPatientRequestHandOver outPatient;
    void takeHandOver(const InPatientRequestHandOver& values) override { inPatient = values; }
    void takeHandOver(const OutPatientRequestHandOver& values) override { outPatient = values; }

protected:
    void buildUi(QWidget*) override {}
    void showEvent(QShowEvent* event) override {
        ++shown;
        Form::showEvent(event);
    }
};

// The stand-ins answer the charge-entry names while enabled; otherwise the names are
// unknown and the registry tells the user the window is not available yet.
inline bool& standInsEnabled() {
    static bool enabled = false;
    return enabled;
}

inline void registerStandIns() {
    for (const QString& name : {QStringLiteral("frmRequest"), QStringLiteral("frmOutRequest")})
        FormRegistry::instance().registerWindow(
            name, []() -> QWidget* { return standInsEnabled() ? new StandInWindow() : nullptr; });
}

inline StandInWindow* standIn(const QString& name) {
    return dynamic_cast<StandInWindow*>(
        FormRegistry::instance().exists(name) ? FormRegistry::instance().window(name) : nullptr);
}

}  // namespace patienttest
