#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// The windows that open the display window (frmDisplayOutPatient) and take the patient
// picked there. When the display window closes after a pick it finds its opener by
// name in the window registry and writes the registered out-patient into the members
// below; an opener window implements the interface of its name. An opener that is not
// part of the program gets nothing.

// The patient ledger window ("frmPatientLedger"), the opener when Proc is True.
class PatientLedgerPickTarget {
public:
    static QString windowName() { return QStringLiteral("frmPatientLedger"); }
    virtual ~PatientLedgerPickTarget() = default;

    // Gets the registration number.
    virtual QLineEdit* txtRequestEntry() = 0;
    // 0 the hospital number, 2 the discharge and 3 the admission date-time.
    virtual QLabel* lblRequestEntry(int index) = 0;
    // The out-patient's charge-to company and account number, kept for the ledger's report.
    virtual void setCompany(const QString& company) = 0;
    virtual void setAccountNum(const QString& accountNumber) = 0;
};

// The charge-slip re-printing window ("frmRePrinting"), the opener when Proc is False.
class RePrintingPickTarget {
public:
    static QString windowName() { return QStringLiteral("frmRePrinting"); }
    virtual ~RePrintingPickTarget() = default;

    // Box 0 gets the registration number.
    virtual QLineEdit* txtRequestEntry(int index) = 0;
    // 0 the hospital number, 4 the room ("OPD"), 5 the name, 6 the account and company.
    virtual QLabel* lblRequestEntry(int index) = 0;
};
