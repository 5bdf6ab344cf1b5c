#pragma once

#include <QStringList>
#include <QVariant>

#include "charges/ChargeEntryHandOverExtras.h"
#include "patients/ChargeEntryHandOver.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandOver.h"
#include "ward/DischargeNoticeHandOver.h"

// A window that stands for a window of another subsystem in tests of the windows that
// open it by name. It declares the hand-over properties those openers set and the
// controls they touch, and remembers how it was opened.
class ProbeWindow : public Form,
                    public DischargeNoticeList,
                    public HandOverTarget<ClearPatientHandOver>,
                    public HandOverTarget<InPatientRequestHandOver>,
                    public HandOverTarget<OutPatientRequestHandOver>,
                    public HandOverTarget<WardRequestHandOver> {
    Q_OBJECT
    Q_PROPERTY(QString IdNumber MEMBER IdNumber)
    Q_PROPERTY(bool CashBasis MEMBER CashBasis)
    Q_PROPERTY(QString CashOrNum MEMBER CashOrNum)
    Q_PROPERTY(QVariant CashPrice MEMBER CashPrice)
    Q_PROPERTY(bool NurseCommnunication MEMBER NurseCommnunication)
    Q_PROPERTY(QString PatIdNum MEMBER PatIdNum)
    Q_PROPERTY(QString PatientType MEMBER PatientType)
    Q_PROPERTY(QString IDNum MEMBER IDNum)
    Q_PROPERTY(bool Valid MEMBER Valid)
public:
    explicit ProbeWindow(const QString& name);

    // Registers a probe under each name; a name given to unavailable() is a window that is
    // not part of the program.
    static void registerAs(const QStringList& names);
    static void unavailable(const QStringList& names);

    QString IdNumber;
    bool CashBasis = false;
    QString CashOrNum;
    QVariant CashPrice;
    bool NurseCommnunication = false;
    QString PatIdNum;
    QString PatientType;
    QString IDNum;
    bool Valid = false;
    QString RequestingNurse;
    QString NursingRemarks;

    DischargeNoticeChoice chosenNotice() const override { return {Valid, IDNum}; }
    void takeHandOver(const ClearPatientHandOver& values) override { IDNum = values.IDNum; }
    void takeHandOver(const InPatientRequestHandOver& values) override;
    void takeHandOver(const OutPatientRequestHandOver& values) override;
    void takeHandOver(const WardRequestHandOver& values) override;

protected:
    void buildUi(QWidget* content) override;
};
