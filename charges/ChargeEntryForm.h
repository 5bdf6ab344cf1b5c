#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "charges/ChargeEntryControls.h"
#include "charges/ChargeEntryHandOverExtras.h"
#include "charges/ChargeGridRow.h"
#include "charges/PatientHeader.h"
#include "charges/WardRequestRows.h"
#include "platform/database/Money.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandOver.h"

struct ChargePosting;

// What an opener hands to a charge-entry window, in either mode.
struct ChargeEntryHandOverValues {
    QString PatientType;    // in-patient mode: the patient kind
    QString PatientNumber;  // PatIdNum (in-patient mode) or IdNumber (out-patient mode)
    bool CashBasis = false;
    QString CashOrNum;
    Money CashPrice;  // kept, not read
    bool NurseCommnunication = false;
    QString RequestingNurse;       // kept, not read
    QString NursingRemarks;        // kept, not read
    bool ShowListPatient = false;  // kept, not read
};

// The price of a line when the cursor entered its price cell.
struct LinePrice {
    int row = 0;
    QString text;
};

// The window's state; every opening starts it empty.
struct ChargeEntryState {
    QString DoctorCode;
    QString DoctorCodePlaced;  // the code box's text as the pre-fill or look-up last put it
    QString RoomClass;
    QString HmoFlag;
    QStringList NurseRequestNums;
    QList<WardRequestRows> WardRows;  // per pre-filled line, beside NurseRequestNums
    bool DataChanged = false;
    bool LookupFailed = false;
    bool SaveInProgress = false;
    bool ReturnToCode = false;
    bool DepartmentRefused = false;  // the last department typed was refused (in-patient mode)
    bool PatientFound = false;       // the save buttons are enabled only for a patient found
    Money LastCompanyPrice;          // the company price read last for a stock item
    QString SlipNumber;              // the charge slip of the save just made
    QDateTime PostingTime;
    bool SaveSucceeded = false;
    double LastUnitPrice = 0;    // the unit price the last surcharge pass or markup pick wrote
    double MarkupPercent = 0;    // the percentage of the last markup pick
    QList<Money> LineAdditions;  // per grid line from line 1: what it carries besides its price
    LinePrice PriceOnEntry;      // a typed price that is no number is put back to it
};

// The charge-entry component: one window class per mode (frmRequest, frmOutRequest) on
// this base. The opener hands the patient over and shows the window; the window fills
// its header, sets up the item grid and takes the lines.
class ChargeEntryForm : public FormWithControls<ChargeEntryControls>,
                        public HandOverTarget<WardRequestHandOver>,
                        public ChargeEntryOpenFor {
    Q_OBJECT
public:
    ChargeEntryMode mode() const { return m_mode; }
    bool isInPatientMode() const { return m_mode == ChargeEntryMode::InPatient; }
    const ChargeEntryHandOverValues& handOver() const { return m_handOver; }
    const ChargeEntryState& state() const { return m_state; }

    void takeHandOver(const WardRequestHandOver& values) override;
    QString openForPatient() const override;

    // Sets up the item grid with `rowCount` rows (captions included) and the labels and
    // boxes around it.
    void Initialize_TableInput(int rowCount);

    // The lines of the grid; lines[0] is grid line 1.
    ChargeLines gridLines() const;

    // The save buttons: checks, posting, slip, remark, closing (ChargeSave.cpp).
    void saveClicked(bool print);

    // Surcharges (ChargeSurcharges.cpp): the timer's pass at the boxes' percentage, and the
    // after-hours test on the server's clock.
    void surchargeTick();
    bool After5pm();
    // The markup pick list: loads it; a pick applies the row's percentage to the
    // department's exam lines.
    void Get_Markup();
    void pickMarkup(int listRow);

protected:
    explicit ChargeEntryForm(ChargeEntryMode mode);

    // Starts a fresh opening from the opener's values; an open window keeps its own.
    void beginHandOver(const ChargeEntryHandOverValues& values);
    void setShowListPatient(bool value) { m_handOver.ShowListPatient = value; }
    // The patient kind of this opening: "I", "O", "W" or another value (empty header).
    virtual QString patientKind() const = 0;

    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    bool event(QEvent* event) override;

    // Lines placed from a ward request or a cashier's receipt (ChargePreFills.cpp).
    void placeWardRequestLines();
    void placeReceiptLines();
    // The look-ups that fill a line from its code (ChargeLookups.cpp).
    void LookupExamCode(const QString& key);
    bool SearchExamByClass(const QString& code);
    bool LookupInventoryItem(const QString& code, const QString& location);
    void LookupReaderDoctor(const QString& code);

private:
    // Surcharges and the markup pick list (ChargeSurcharges.cpp)
    void buildSurchargeControls(QWidget* examsFrame);
    void statClicked();
    void holidayClicked();
    void runSurchargePass(double percent, const QString& typeText);
    // Saving posts the surcharge the boxes show at that moment.
    void applyShownSurcharge();
    double shownSurchargePercent() const;

    // Opening and closing (ChargeEntryForm.cpp)
    void runOpeningSequence();
    void showHeader(const PatientHeader& header);
    void closeSteps();
    void showPatientFund();

    // Grid events (ChargeGridEvents.cpp)
    void connectGridEvents();
    void onCursorMoved();
    void onCellCommitted();
    void onCellChanged();
    void onGridKey();
    void commitCode();
    void keyOnCode();
    void commitDepartment();
    void keyOnDepartment();
    void dispatchCode(bool byKey);
    bool validateDepartment();
    void refuseDepartment();
    void checkDuplicate();
    void guardPrice();
    void guardAmount();
    void writeAmount();
    void leaveAmount();
    void refreshTotal();
    // A deleted line takes its ward request number and fixed addition with it, so the lines
    // below keep their own.
    void forgetWardLine(int row);
    void enableSaving();
    void applyLineLocks(int row);
    void lockLinePrice(int row, bool locked);

    // Requesting doctor and saving (ChargeSave.cpp)
    void connectSaveControls();
    void doctorCodeEntered();
    void pickRequestingDoctor();
    // Finds the requesting doctor from `key` (code or name) and fills both doctor boxes.
    void lookUpRequestingDoctor(const QString& key);
    // Puts a doctor in both boxes and remembers the code put, which the save compares with.
    void placeRequestingDoctor(const QString& code, const QString& name);
    bool revalidateLines();
    bool SaveCharges();
    void PrintChargeSlip();
    ChargePosting chargePosting() const;

    // Look-ups (ChargeLookups.cpp)
    void pickExamDoctor();
    bool searchExamByClassOnce(const QString& key);
    void CheckDailyCharges(const QString& code);
    Money stockItemPrice(const QString& itemCode, const QString& location);

    // One line of the grid
    ChargeGridRow currentLine() const;
    QString cell(int column) const;
    void setCell(int column, const QVariant& value);
    void moveTo(int column);
    int row() const;
    int column() const;
    bool isWardRequest() const { return m_handOver.NurseCommnunication; }

    ChargeEntryMode m_mode;
    ChargeEntryHandOverValues m_handOver;
    ChargeEntryState m_state;
};
