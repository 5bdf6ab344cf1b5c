#include "services/lookups/ChargeSlipCounter.h"

#include <QLabel>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/MainWindowHooks.h"
#include "services/ProgramContext.h"

qint64 drawChargeSlipCounter(db::Connection& connection) {
    // The one draw: the catalogue's sp_pulmogetrefnum reads and advances in one statement.
    const db::RecordSet rs = connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmogetrefnum"));
    return rs.value(0).toLongLong();
}

QString NextChargeSlip() {
    return QStringLiteral("C") + QString::number(drawChargeSlipCounter(MainConnection())) +
           QStringLiteral("R");
}

void ShowNextChargeSlip() {
    const db::RecordSet rs =
        MainConnection().open(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip"));
    if (rs.isEmpty()) return;
    const QString text = rs.text(QStringLiteral("ChargeSlip"));
    // The label belongs to the main window; before the main window exists there is none.
    MainWindowHooks* main = mainWindowHooks();
    if (!main || !main->lblChargeslip()) return;
    main->lblChargeslip()->setText(text);
}
