/*
 * Lists the discharge notices returned by the stored procedure and lets the user choose one,
 * marking each row cleared or not by whether its ClearDate is null. onLoad hides the main window's
 * character, stops both its timers, resets IDNum and Valid, then fills the list. onUnload restarts
 * only the notice timer. Choosing a notice takes the admission number from the list and asks the
 * database whether the patient still has pending requests of the department; after a successful
 * check the window unloads, with Valid true only when none are pending. Close and Esc clear both
 * results.
 */
#include "ward/frmDischargeNotice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/agent/AgentCharacter.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "services/MainWindowHooks.h"
#include "services/ProgramContext.h"
#include "ward/DischargeClearing.h"
#include "ward/DischargeTitleBand.h"

namespace {

// The icon key is stored beside the icon under this role, so iconKeyOf can read the state back
// without comparing icons.
constexpr int kIconKeyRole = Qt::UserRole + 1;
// Index of the "Adm. #" column, which fillList fills from IDNum; selectNotice reads the admission
// number from it.
constexpr int kAdmissionColumn = 2;

// Any key other than "clear" gets the warning icon, so "open" shows as not cleared.
QIcon noticeIcon(const QString& key) {
    return QApplication::style()->standardIcon(key == QLatin1String("clear")
                                                   ? QStyle::SP_DialogApplyButton
                                                   : QStyle::SP_MessageBoxWarning);
}

// The hourglass while the list is read.
struct WaitCursor {
    // The destructor restores the cursor even when the query throws inside runShowingErrors, so
    // the hourglass never stays on.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

frmDischargeNotice::frmDischargeNotice() { setObjectName(QStringLiteral("frmDischargeNotice")); }

void frmDischargeNotice::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Discharge Notice"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(twips(10410), twips(4620));
    auto* outer = new QVBoxLayout(content);
    outer->addWidget(newDischargeTitleBand(content, QStringLiteral("Discharge Notice")));

    m_ui.lvwRequest = newControl<QTreeWidget>(content, QStringLiteral("lvwRequest"));
    m_ui.lvwRequest->setRootIsDecorated(false);
    m_ui.lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    outer->addWidget(m_ui.lvwRequest, 1);

    auto* bottom = new QHBoxLayout();
    for (const QString& key : {QStringLiteral("clear"), QStringLiteral("open")}) {
        auto* picture = new QLabel(content);
        picture->setPixmap(noticeIcon(key).pixmap(16, 16));
        bottom->addWidget(picture);
        auto* caption = new QLabel(key == QLatin1String("clear") ? QStringLiteral("Cleared")
                                                                 : QStringLiteral("Not Cleared"),
                                   content);
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        bottom->addWidget(caption);
    }
    bottom->addStretch(1);
    m_ui.cmdSelect =
        newControl<QPushButton>(content, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {m_ui.cmdSelect, m_ui.cmdClose}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);

    connect(m_ui.cmdSelect, &QPushButton::clicked, this, [this] { selectNotice(); });
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] { closeWithoutChoice(); });
}

void frmDischargeNotice::onLoad() {
    // tmrMerlin stays stopped after the window closes, because onUnload restarts only tmrNotice.
    if (MainWindowHooks* main = mainWindowHooks()) {
        if (AgentCharacter* merlin = main->merlin()) merlin->Hide();
        main->tmrMerlin()->stop();
        main->tmrNotice()->stop();
    }
    // Results are reset on each load, so a choice from an earlier showing never survives into this
    // one.
    IDNum.clear();
    Valid = false;
    runShowingErrors([this] { fillList(); });
}

void frmDischargeNotice::onUnload() {
    if (MainWindowHooks* main = mainWindowHooks()) main->tmrNotice()->start();
}

void frmDischargeNotice::fillList() {
    WaitCursor wait;
    const db::RecordSet notices =
        MainConnection().call(QStringLiteral("CLINICAL_AREA.sp_Pulmo_LoadDischargeNotice"));
    QTreeWidget& list = *m_ui.lvwRequest;
    list.clear();
    list.setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"),
                          QStringLiteral("Adm. #"), QStringLiteral("Discharge Nurse"),
                          QStringLiteral("Notice Time")});
    list.setColumnWidth(0, twips(3000));
    list.setColumnWidth(4, twips(2100));
    // Columns 0 to 3 copy the record's fields in header order; column 4 shows NoticeDate
    // formatted.
    for (int row = 0; row < notices.recordCount(); ++row) {
        auto* item = new QTreeWidgetItem();
        const char* columns[] = {"PatientName", "RoomID", "IDNum", "DischargeNurse"};
        for (int c = 0; c < 4; ++c)
            item->setText(c, db::textOf(notices.at(row, QString::fromLatin1(columns[c]))));
        item->setText(4, shownStoredDateTime(notices.at(row, QStringLiteral("NoticeDate"))));
        // A null ClearDate means the notice is still open; any stored date marks it cleared.
        const QString key = notices.at(row, QStringLiteral("ClearDate")).isNull()
                                ? QStringLiteral("open")
                                : QStringLiteral("clear");
        item->setIcon(0, noticeIcon(key));
        item->setData(0, kIconKeyRole, key);
        list.addTopLevelItem(item);
    }
    widenColumnsToContents(&list);
}

QString frmDischargeNotice::iconKeyOf(int row) const {
    // Before load, and for a row out of range, this returns "" instead of touching the list.
    const QTreeWidgetItem* item = isLoaded() ? m_ui.lvwRequest->topLevelItem(row) : nullptr;
    return item ? item->data(0, kIconKeyRole).toString() : QString();
}

void frmDischargeNotice::selectNotice() {
    const QTreeWidgetItem* item = m_ui.lvwRequest->currentItem();
    // Only a row the user sees selected counts; a current item without the selection highlight is
    // ignored.
    if (!item || !item->isSelected()) return;
    IDNum = item->text(kAdmissionColumn);
    bool pending = false;
    // When the query fails, the error is shown and the window stays open, with IDNum already set
    // and Valid still false.
    if (!runShowingErrors(
            [&] { pending = hasPendingRequests(MainConnection(), IDNum, Program().DeptCode); }))
        return;
    if (pending)
        MsgBox(QStringLiteral("The patient still have pending requests. Please process the "
                              "requests before clearing the patient for discharge."),
               vbInformation);
    // With pending requests the user is told, Valid stays false and the window still closes, so
    // the main window gets IDNum but no valid choice.
    Valid = !pending;
    unload();
}

void frmDischargeNotice::closeWithoutChoice() {
    IDNum.clear();
    Valid = false;
    unload();
}

// Esc goes through reject, so it clears the results just as Close does.
void frmDischargeNotice::reject() { closeWithoutChoice(); }
