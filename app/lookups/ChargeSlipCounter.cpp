/*
 * Issues charge-slip numbers from the one-row counter in CLINICAL_AREA.tbPulmoSlip and shows the
 * counter on the main window. drawChargeSlipCounter increments the counter and reads it back in
 * one statement inside a transaction. NextChargeSlip formats the drawn number.
 */
#include "app/lookups/ChargeSlipCounter.h"

#include <QLabel>

#include "app/ProgramContext.h"
#include "app/frmMainMenu.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/FormRegistry.h"

qint64 drawChargeSlipCounter(db::Connection& connection) {
    db::Transaction transaction(connection);
    // RETURNING gives the value from before the increment. For example, with a stored 41, the call
    // returns 41 and leaves 42.
    const db::RecordSet rs = connection.open(
        QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoSlip SET chargeslip = chargeslip + 1 "
                       "RETURNING chargeslip - 1 AS ChargeSlip"));
    // With no row, several rows or a NULL counter, the exception is thrown before commit, so the
    // increment is never committed by this code.
    if (rs.recordCount() != 1 || rs.value(0).isNull())
        throw db::DbError(QStringLiteral(
            "The charge-slip counter (CLINICAL_AREA.tbPulmoSlip) must hold exactly one "
            "number."));
    transaction.commit();
    return rs.value(0).toLongLong();
}

QString NextChargeSlip() {
    // A drawn 41 becomes "C41R".
    return QStringLiteral("C") + QString::number(drawChargeSlipCounter(MainConnection())) +
           QStringLiteral("R");
}

void ShowNextChargeSlip() {
    const db::RecordSet rs =
        MainConnection().open(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip"));
    // An empty counter table leaves the label unchanged.
    if (rs.isEmpty()) return;
    const QString text = rs.text(QStringLiteral("ChargeSlip"));
    // The label belongs to the main window; before the main window exists there is none.
    FormRegistry& windows = FormRegistry::instance();
    if (!windows.exists(QString::fromLatin1(frmMainMenu::staticMetaObject.className()))) return;
    windows.get<frmMainMenu>().ui().lblChargeslip->setText(text);
}
