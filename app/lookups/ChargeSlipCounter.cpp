#include "app/lookups/ChargeSlipCounter.h"

#include <QApplication>
#include <QLabel>

#include "app/ProgramContext.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

qint64 drawChargeSlipCounter(db::Connection& connection) {
    db::Transaction transaction(connection);
    const db::RecordSet rs = connection.open(
        QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoSlip SET chargeslip = chargeslip + 1 "
                       "RETURNING chargeslip - 1 AS ChargeSlip"));
    if (rs.recordCount() != 1 || rs.value(0).isNull())
        throw db::DbError(QStringLiteral(
            "The charge-slip counter (CLINICAL_AREA.tbPulmoSlip) must hold exactly one "
            "number."));
    transaction.commit();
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
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* label = top->objectName() == QLatin1String("lblChargeslip")
                          ? qobject_cast<QLabel*>(top)
                          : top->findChild<QLabel*>(QStringLiteral("lblChargeslip"));
        if (label) label->setText(text);
    }
}
