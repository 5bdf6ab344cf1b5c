/*
 * Shows one patient's discharge notice and lets the ward record that the patient is cleared for
 * discharge. On load fillFromNotice reads the notice for IDNum into read-only boxes; a notice that
 * already has a clear date turns the window view-only, with Save off and Ignore renamed Close.
 * Save needs a loaded notice and a user, then hands the admission number, user and clearing
 * remarks to clearPatientForDischarge and closes on success. The clearing user comes from the
 * pass-code window at QLB and from the logged-on employee elsewhere.
 */
#include "ward/frmClearPatient.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "services/passcode/frmPassCode.h"
#include "ward/DischargeClearing.h"
#include "ward/DischargeTitleBand.h"

namespace {

// Both remark boxes are cut to this many characters by limitLength.
constexpr int kRemarksLength = 30;

// An exact, case-sensitive match on the client name; it switches UserID to the pass-code window.
bool isQlb() { return Program().HospClientName == QLatin1String("QLB"); }

QString currentEmployeeCode() {
    const ProgramContext& p = Program();
    // The logged-on user object wins; without one the stored employee code is used.
    return p.CurrentUser ? p.CurrentUser->EmployeeCode() : p.CurrentEmployeeCode;
}

// Keeps a several-line box to at most `length` characters, typed or pasted.
void limitLength(QPlainTextEdit* box, int length) {
    // Cutting the text fires textChanged again, but that second call finds the length within
    // bounds and returns, so there is no loop; pasting 40 characters into a 30-character box keeps
    // the first 30 and puts the cursor at the end.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length] {
        const QString text = box->toPlainText();
        if (text.size() <= length) return;
        box->setPlainText(text.left(length));
        box->moveCursor(QTextCursor::End);
    });
}

}  // namespace

frmClearPatient::frmClearPatient() { setObjectName(QStringLiteral("frmClearPatient")); }

QString frmClearPatient::UserID() const {
    // At QLB the clearer is whoever passed the pass-code window; saveClearing refuses an empty
    // result.
    if (isQlb()) return FormRegistry::instance().get<frmPassCode>().ValidUserID;
    return currentEmployeeCode();
}

void frmClearPatient::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Clear Patient"));
    // A tool window with a title and a close button only.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(twips(9045), twips(5355));
    frmClearPatientControls& c = m_ui;
    auto* outer = new QVBoxLayout(content);
    outer->addWidget(newDischargeTitleBand(content, QStringLiteral("Clear Patient for Discharge")));

    auto frame = [content](const QString& caption) {
        auto* box = new QGroupBox(caption, content);
        box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
        return box;
    };
    // Every line box is read-only; a maxLength of 0 leaves QLineEdit's default limit, as for room
    // and doctor.
    auto addLine = [](QWidget* parent, QFormLayout* form, const QString& name, const QString& label,
                      int maxLength) {
        auto* box = newControl<QLineEdit>(parent, name);
        box->setReadOnly(true);
        if (maxLength > 0) box->setMaxLength(maxLength);
        form->addRow(label, box);
        return box;
    };
    // Remark boxes are short, always show a scroll bar and hold at most kRemarksLength characters;
    // unlike line boxes they stay editable unless a caller locks them.
    auto addText = [](QWidget* parent, QFormLayout* form, const QString& name,
                      const QString& label) {
        auto* box = newControl<QPlainTextEdit>(parent, name);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setMaximumHeight(48);
        limitLength(box, kRemarksLength);
        form->addRow(label, box);
        return box;
    };

    auto* columns = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    outer->addLayout(columns, 1);

    QGroupBox* name = frame(QStringLiteral("Patient's Name"));
    auto* nameForm = new QFormLayout(name);
    c.txtSname =
        addLine(name, nameForm, QStringLiteral("txtSname"), QStringLiteral("Last Name "), 30);
    c.txtFname =
        addLine(name, nameForm, QStringLiteral("txtFname"), QStringLiteral("First Name  "), 30);
    c.txtMname =
        addLine(name, nameForm, QStringLiteral("txtMname"), QStringLiteral("Middle Name "), 30);
    left->addWidget(name);

    QGroupBox* hospital = frame(QStringLiteral("Hospital Information"));
    auto* hospitalForm = new QFormLayout(hospital);
    c.txtHospNo = addLine(hospital, hospitalForm, QStringLiteral("txtHospNo"),
                          QStringLiteral("Hospital No."), 15);
    c.txtAdmNo = addLine(hospital, hospitalForm, QStringLiteral("txtAdmNo"),
                         QStringLiteral("Admission No."), 20);
    c.txtAdmDate = addLine(hospital, hospitalForm, QStringLiteral("txtAdmDate"),
                           QStringLiteral("Admission Date"), 10);
    c.txtRoomNo =
        addLine(hospital, hospitalForm, QStringLiteral("txtRoomNo"), QStringLiteral("Room No."), 0);
    c.txtDoctor = addLine(hospital, hospitalForm, QStringLiteral("txtDoctor"),
                          QStringLiteral("Attending Doctor"), 0);
    left->addWidget(hospital);

    QGroupBox* notice = frame(QStringLiteral("Notice Information"));
    auto* noticeForm = new QFormLayout(notice);
    c.txtNoticeDate = addLine(notice, noticeForm, QStringLiteral("txtNoticeDate"),
                              QStringLiteral("Notice Date/Time "), 30);
    c.txtOrderDate = addLine(notice, noticeForm, QStringLiteral("txtOrderDate"),
                             QStringLiteral("Order Date/Time "), 30);
    c.txtDischargeNurse = addLine(notice, noticeForm, QStringLiteral("txtDischargeNurse"),
                                  QStringLiteral("Discharge Nurse"), 30);
    c.txtRemarks =
        addText(notice, noticeForm, QStringLiteral("txtRemarks"), QStringLiteral("Remarks"));
    // The notice remarks are shown only; the clearing remarks further down are the one editable
    // field.
    c.txtRemarks->setReadOnly(true);
    right->addWidget(notice);

    QGroupBox* clearing = frame(QStringLiteral("Clearing Information"));
    auto* clearingForm = new QFormLayout(clearing);
    c.txtClearedBy = addLine(clearing, clearingForm, QStringLiteral("txtClearedBy"),
                             QStringLiteral("Cleared by:"), 30);
    c.txtClearDate = addLine(clearing, clearingForm, QStringLiteral("txtClearDate"),
                             QStringLiteral("Cleared Date:"), 30);
    c.txtClearRemarks = addText(clearing, clearingForm, QStringLiteral("txtClearRemarks"),
                                QStringLiteral("Remarks"));
    right->addWidget(clearing);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    c.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    c.cmdIgnore =
        newControl<QPushButton>(content, QStringLiteral("cmdIgnore"), QStringLiteral("&Ignore"));
    for (QPushButton* b : {c.cmdSave, c.cmdIgnore}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    connect(c.cmdSave, &QPushButton::clicked, this, [this] { saveClearing(); });
    connect(c.cmdIgnore, &QPushButton::clicked, this, [this] { ignore(); });
}

void frmClearPatient::onLoad() {
    // The open remark is logged whether or not the notice loads.
    runShowingErrors([this] { fillFromNotice(); });
    logRemark(QStringLiteral("Open Clear Patient Form; "));
}

void frmClearPatient::onUnload() { logRemark(QStringLiteral("Exit Clear Patient Form; ")); }

void frmClearPatient::fillFromNotice() {
    // IDNum is read as it stands when the window loads. An empty result leaves every box blank and
    // Save on; saveClearing then stops at the empty admission box.
    const db::RecordSet notice = MainConnection().call(
        QStringLiteral("CLINICAL_AREA.sp_Pulmo_LoadDischargeNoticePatient"), {IDNum});
    if (notice.isEmpty()) return;
    frmClearPatientControls& c = m_ui;
    // setText on a box with a maximum length cuts the text to it.
    const std::pair<QLineEdit*, const char*> texts[] = {
        {c.txtSname, "LastName"},   {c.txtFname, "FirstName"},
        {c.txtMname, "MiddleName"}, {c.txtHospNo, "HospNum"},
        {c.txtAdmNo, "IDNum"},      {c.txtRoomNo, "RoomID"},
        {c.txtDoctor, "Doctor"},    {c.txtDischargeNurse, "DischargeNurse"},
    };
    for (const auto& [box, column] : texts) box->setText(notice.text(QString::fromLatin1(column)));
    const std::pair<QLineEdit*, const char*> dates[] = {{c.txtAdmDate, "AdmDate"},
                                                        {c.txtNoticeDate, "NoticeDate"},
                                                        {c.txtOrderDate, "OrderedDate"}};
    // Dates go through shownStoredDateTime rather than as plain text.
    for (const auto& [box, column] : dates)
        box->setText(shownStoredDateTime(notice.value(QString::fromLatin1(column))));
    c.txtRemarks->setPlainText(notice.text(QStringLiteral("Remarks")));

    const QString clearedBy = notice.text(QStringLiteral("UserID"));
    // The test is on the raw value: a stored but empty UserID still wins over the current user.
    if (!notice.value(QStringLiteral("UserID")).isNull()) {
        c.txtClearedBy->setText(clearedBy);
    } else {
        const ProgramContext& p = Program();
        const QString user = UserID();
        // The name is shown only when the clearer is the logged-on employee; a different pass-code
        // user at QLB shows as "(code) " with no name.
        const QString name = p.CurrentUser && user == currentEmployeeCode()
                                 ? p.CurrentUser->employeename()
                                 : QString();
        c.txtClearedBy->setText(QStringLiteral("(%1) %2").arg(user, name));
    }
    // No clear date means not yet cleared: the clearing remarks stay editable and Save stays on.
    if (notice.value(QStringLiteral("ClearDate")).isNull()) {
        c.txtClearDate->setText(QStringLiteral("For clearing"));
        return;
    }
    c.txtClearDate->setText(shownStoredDateTime(notice.value(QStringLiteral("ClearDate"))));
    c.txtClearRemarks->setPlainText(notice.text(QStringLiteral("ClearRemarks")));
    // Already cleared: remarks are locked, Save is off and Ignore reads Close but still runs
    // ignore, logging "Click Ignore".
    c.txtClearRemarks->setReadOnly(true);
    c.cmdSave->setEnabled(false);
    c.cmdIgnore->setText(QStringLiteral("&Close"));
}

void frmClearPatient::saveClearing() {
    const QString idNum = m_ui.txtAdmNo->text();
    // The admission box, filled only from the notice, is what shows a notice was loaded.
    if (idNum.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("There is no discharge notice to clear."), vbInformation);
        return;
    }
    const QString user = UserID();
    if (user.isEmpty()) {
        MsgBox(QStringLiteral("Enter your access code before clearing the patient."),
               vbInformation);
        return;
    }
    // The wait cursor spans only the clearing call and is undone before the success message.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool cleared = runShowingErrors([&] {
        clearPatientForDischarge(MainConnection(), idNum, user,
                                 clearingRemarks(m_ui.txtClearRemarks->toPlainText()));
    });
    QGuiApplication::restoreOverrideCursor();
    // On failure the window stays open with its entries, so the save can be tried again.
    if (!cleared) return;
    // The remark, message and unload happen only after a successful clear.
    logRemark(QStringLiteral("Click Save; "));
    MsgBox(QStringLiteral("Patient has been cleared for discharge."), vbInformation);
    unload();
}

void frmClearPatient::ignore() {
    // Closes without writing anything to the notice.
    logRemark(QStringLiteral("Click Ignore; "));
    unload();
}
