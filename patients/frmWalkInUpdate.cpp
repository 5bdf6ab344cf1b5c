#include "patients/frmWalkInUpdate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ActivityLog.h"
#include "app/AuditLine.h"
#include "app/ProgramContext.h"
#include "app/lookups/Age.h"
#include "app/platform/Clock.h"
#include "app/platform/components/clsCodeSearch.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"
#include "app/platform/ui/ErrorBox.h"

namespace {

const QStringList kCivilStatusItems = {QStringLiteral("CHILD"),     QStringLiteral("SINGLE"),
                                       QStringLiteral("MARRIED"),   QStringLiteral("WIDOW/ER"),
                                       QStringLiteral("SEPARATED"), QStringLiteral("DIVORCED")};
constexpr int kSingle = 1;
constexpr int kMale = 0;
constexpr int kFemale = 1;

// The picker's empty state: its minimum, shown as a blank.
const QDate kNoDate(1899, 12, 31);

// The sex list's item for a stored value: "M" or "F" in either case; anything else
// chooses nothing, so that an unknown value is never saved as a sex it was not.
int sexItem(const QString& stored) {
    const QString s = stored.trimmed().toUpper();
    if (s == QLatin1String("M")) return kMale;
    if (s == QLatin1String("F")) return kFemale;
    return -1;
}

// The civil status list's item for a stored code; empty reads as Single.
int civilStatusItem(const QString& stored) {
    if (stored.trimmed().isEmpty()) return kSingle;
    bool ok = false;
    const int code = stored.trimmed().toInt(&ok);
    return ok && code >= 0 && code < kCivilStatusItems.size() ? code : -1;
}

// The leading number of a text ("45 YRS" is 45), 0 when it has none.
double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);  // Enter belongs to the boxes, never to a button
    return b;
}

QGroupBox* frame(const QString& caption, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    g->setStyleSheet(QStringLiteral(
        "QGroupBox { font-family: Arial; font-size: 9pt; font-style: italic; color: #0000C0; }"));
    return g;
}

}  // namespace

frmWalkInUpdate::frmWalkInUpdate() {
    setWindowTitle(QStringLiteral("Update Walk-In File"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

void frmWalkInUpdate::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    auto* title = new QLabel(QStringLiteral("Walk In Update     "), content);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->setStyleSheet(
        QStringLiteral("background-color: #0000C0; color: #C0FFFF; font-family: Arial; "
                       "font-size: 9.75pt; font-weight: bold; font-style: italic; padding: 4px;"));
    layout->addWidget(title);

    m_ssWalkIn = new QTabWidget(content);
    m_ssWalkIn->setObjectName(QStringLiteral("ssWalkIn"));
    m_ssWalkIn->addTab(buildSearchTab(), QStringLiteral("&Search Entry     "));
    m_ssWalkIn->addTab(buildEditTab(), QStringLiteral("&Edit Entry     "));
    layout->addWidget(m_ssWalkIn);

    m_cmdClose = button(QStringLiteral("&Close"), content);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_cmdClose);
    layout->addLayout(closeRow);
    setFixedSize(twips(9030), twips(6870));

    connect(m_cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Exit; "));
        unload();
    });
}

QWidget* frmWalkInUpdate::buildSearchTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* searchRow = new QHBoxLayout;
    auto* searchBy = new QLabel(QStringLiteral("Search by"), tab);
    searchBy->setStyleSheet(
        QStringLiteral("font-family: Arial; font-size: 9pt; font-style: italic; color: #0000C0;"));
    m_cmbSearchBy = new QComboBox(tab);
    m_cmbSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #")});
    m_cmbSearchBy->setEnabled(false);
    m_txtSearch = new QLineEdit(tab);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(searchBy);
    searchRow->addWidget(m_cmbSearchBy);
    searchRow->addWidget(m_txtSearch, 1);
    layout->addLayout(searchRow);

    auto* listFrame = frame(QStringLiteral("Search List"), tab);
    auto* listLayout = new QVBoxLayout(listFrame);
    m_grdTable = newRecordGrid(listFrame, QStringLiteral("grdTable"));
    m_model = new RecordSetModel(m_grdTable);
    m_model->setHeaders({QStringLiteral("Hospital #"), QStringLiteral("Last Name"),
                         QStringLiteral("First Name"), QStringLiteral("Middle Name")});
    m_grdTable->setModel(m_model);
    listLayout->addWidget(m_grdTable);
    layout->addWidget(listFrame, 1);

    m_cmdEdit = button(QStringLiteral("&Edit"), tab);
    auto* editRow = new QHBoxLayout;
    editRow->addStretch();
    editRow->addWidget(m_cmdEdit);
    layout->addLayout(editRow);

    KeyFilters::upperCase(m_txtSearch);
    KeyFilters::downEntersList(m_txtSearch, m_grdTable);
    m_txtSearch->installEventFilter(this);
    m_grdTable->installEventFilter(this);
    connect(m_cmdEdit, &QPushButton::clicked, this, &frmWalkInUpdate::editChosen);
    connect(m_grdTable, &QTableView::doubleClicked, this, [this] {
        if (m_cmdEdit->isEnabled()) editChosen();
    });
    return tab;
}

QWidget* frmWalkInUpdate::buildEditTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto box = [tab](const char* name) {
        auto* b = new QLineEdit(tab);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    m_txtHospNum = box("txtHospNum");
    m_txtHospNum->setReadOnly(true);
    auto* hospRow = new QFormLayout;
    hospRow->addRow(QStringLiteral("Hospital #"), m_txtHospNum);
    layout->addLayout(hospRow);

    auto* nameFrame = frame(QStringLiteral("Name"), tab);
    auto* nameLayout = new QFormLayout(nameFrame);
    m_txtLastName = box("txtLastName");
    m_txtFirstName = box("txtFirstName");
    m_txtMiddleName = box("txtMiddleName");
    nameLayout->addRow(QStringLiteral("Last Name"), m_txtLastName);
    nameLayout->addRow(QStringLiteral("First Name"), m_txtFirstName);
    nameLayout->addRow(QStringLiteral("Middle Name"), m_txtMiddleName);
    layout->addWidget(nameFrame);

    auto* personalFrame = frame(QStringLiteral("Personal Information"), tab);
    auto* personal = new QGridLayout(personalFrame);
    m_dtpBirthDate = new QDateEdit(tab);
    m_dtpBirthDate->setObjectName(QStringLiteral("dtpBirthDate"));
    m_dtpBirthDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    m_dtpBirthDate->setCalendarPopup(true);
    m_dtpBirthDate->setMinimumDate(kNoDate);
    m_dtpBirthDate->setSpecialValueText(QStringLiteral(" "));
    m_txtAge = box("txtAge");
    m_cmbSex = new QComboBox(tab);
    m_cmbSex->setObjectName(QStringLiteral("cmbSex"));
    m_cmbSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    m_cmbCivil = new QComboBox(tab);
    m_cmbCivil->setObjectName(QStringLiteral("cmbCivil"));
    m_cmbCivil->addItems(kCivilStatusItems);
    personal->addWidget(new QLabel(QStringLiteral("Birth Date:"), tab), 0, 0);
    personal->addWidget(m_dtpBirthDate, 0, 1);
    personal->addWidget(new QLabel(QStringLiteral("Age"), tab), 0, 2);
    personal->addWidget(m_txtAge, 0, 3);
    personal->addWidget(new QLabel(QStringLiteral("Sex:"), tab), 1, 0);
    personal->addWidget(m_cmbSex, 1, 1);
    personal->addWidget(new QLabel(QStringLiteral("Civil Status"), tab), 1, 2);
    personal->addWidget(m_cmbCivil, 1, 3);
    layout->addWidget(personalFrame);

    auto* addressFrame = frame(QStringLiteral("Address"), tab);
    auto* address = new QGridLayout(addressFrame);
    m_txtAddress1 = box("txtAddress1");
    m_txtAddress2 = box("txtAddress2");
    m_txtZipCode = box("txtZipCode");
    m_txtAddress3 = box("txtAddress3");
    m_txtAddress3->setReadOnly(true);
    const QString toolTipColours = QStringLiteral("background-color: palette(tooltip-base);");
    m_txtHospNum->setStyleSheet(toolTipColours);
    m_txtAddress3->setStyleSheet(toolTipColours);
    m_cmdZipCode = new QToolButton(tab);
    m_cmdZipCode->setObjectName(QStringLiteral("cmdZipCode"));
    m_cmdZipCode->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    address->addWidget(new QLabel(QStringLiteral("House # / Street"), tab), 0, 0);
    address->addWidget(m_txtAddress1, 0, 1, 1, 3);
    address->addWidget(new QLabel(QStringLiteral("Barangay"), tab), 1, 0);
    address->addWidget(m_txtAddress2, 1, 1, 1, 3);
    address->addWidget(new QLabel(QStringLiteral("Town /  Province"), tab), 2, 0);
    address->addWidget(m_txtZipCode, 2, 1);
    address->addWidget(m_cmdZipCode, 2, 2);
    address->addWidget(m_txtAddress3, 2, 3);
    address->setColumnStretch(3, 1);
    layout->addWidget(addressFrame);

    m_cmdSave = button(QStringLiteral("&Save"), tab);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(m_cmdSave);
    layout->addLayout(saveRow);

    for (QLineEdit* b : {m_txtLastName, m_txtFirstName, m_txtMiddleName, m_txtAddress1,
                         m_txtAddress2, m_txtZipCode})
        KeyFilters::upperCase(b);
    m_enterOrder = {m_txtLastName, m_txtFirstName, m_txtMiddleName, m_dtpBirthDate, m_cmbSex,
                    m_cmbCivil,    m_txtAddress1,  m_txtAddress2,   m_txtZipCode};
    for (QWidget* field : m_enterOrder) field->installEventFilter(this);
    if (auto* pickerBox = m_dtpBirthDate->findChild<QLineEdit*>())
        pickerBox->installEventFilter(this);

    connect(m_cmdZipCode, &QToolButton::clicked, this, [this] { zipCodeLookup(QString()); });
    connect(m_cmdSave, &QPushButton::clicked, this, &frmWalkInUpdate::save);
    return tab;
}

void frmWalkInUpdate::onLoad() {
    m_cmbSearchBy->setCurrentIndex(0);
    m_cmbSex->setCurrentIndex(-1);
    m_cmbCivil->setCurrentIndex(-1);
    logRemark(QStringLiteral("Open Update WalkIn File Form; "));
    m_ssWalkIn->setCurrentIndex(0);
    setBirthDate(QDate());
    m_recordLoaded = false;
    m_cmdSave->setEnabled(false);
}

void frmWalkInUpdate::onUnload() { logRemark(QStringLiteral("Exit Update WalkIn File Form; ")); }

void frmWalkInUpdate::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (m_txtSearch) m_txtSearch->setFocus();
}

bool frmWalkInUpdate::birthDateIsEmpty() { return dtpBirthDate()->date() == kNoDate; }

void frmWalkInUpdate::setBirthDate(const QDate& date) {
    dtpBirthDate()->setDate(date.isValid() && date > kNoDate ? date : kNoDate);
}

bool frmWalkInUpdate::eventFilter(QObject* watched, QEvent* event) {
    QObject* field = watched;
    if (m_dtpBirthDate && watched->parent() == m_dtpBirthDate)
        field = m_dtpBirthDate;  // the picker's own box

    if (event->type() == QEvent::FocusOut && field == m_dtpBirthDate) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            birthDateLeft();
        return Form::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);

    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (field == m_txtSearch && enter) {
        listSearch();
        return true;
    }
    if (field == m_grdTable && enter) {
        if (m_cmdEdit->isEnabled()) editChosen();
        return true;
    }
    if (field == m_dtpBirthDate && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        setBirthDate(QDate());  // the way to say "no birth date"
        return true;
    }
    if (enter && m_enterOrder.contains(field)) {
        if (field == m_txtZipCode)
            zipCodeLookup(m_txtZipCode->text());
        else
            moveOnFrom(field);
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmWalkInUpdate::moveOnFrom(QObject* field) {
    const auto next = m_enterOrder.indexOf(static_cast<QWidget*>(field)) + 1;
    if (next > 0 && next < m_enterOrder.size()) m_enterOrder.at(next)->setFocus();
}

void frmWalkInUpdate::listSearch() {
    runShowingErrors([this] {
        const db::RecordSet rs = MainConnection().call(
            QStringLiteral("PATIENT_DATA.spGlobal_ListWalkIn"),
            {QString::number(m_cmbSearchBy->currentIndex()), m_txtSearch->text()});
        m_cmdEdit->setEnabled(!rs.isEmpty());
        m_model->setRecordSet(rs);
    });
    const int widths[] = {1500, 2250, 2250, 2250};
    for (int c = 0; c < 4; ++c) m_grdTable->setColumnWidth(c, twips(widths[c]));
    if (m_model->rowCount() > 0) m_grdTable->setCurrentIndex(m_model->index(0, 0));
    m_txtSearch->setFocus();
}

void frmWalkInUpdate::editChosen() {
    const QModelIndex current = m_grdTable->currentIndex();
    const QString hospitalNumber =
        current.isValid() ? db::textOf(m_model->recordSet().at(current.row(), 0)) : QString();
    if (!runShowingErrors([&] { LoadWalkIn(hospitalNumber); })) return;
    m_ssWalkIn->setCurrentIndex(1);
    logRemark(QStringLiteral("Click Edit; "));
}

void frmWalkInUpdate::LoadWalkIn(const QString& hospitalNumber) {
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("PATIENT_DATA.spGlobal_LoadWalkIn"), {hospitalNumber});
    if (rs.isEmpty()) return;  // an unknown number leaves the controls as they are
    m_txtHospNum->setText(rs.text(QStringLiteral("HospNum")));
    m_txtLastName->setText(rs.text(QStringLiteral("LastName")));
    m_txtFirstName->setText(rs.text(QStringLiteral("FirstName")));
    m_txtMiddleName->setText(rs.text(QStringLiteral("MiddleName")));
    setBirthDate(parseDateText(rs.text(QStringLiteral("BirthDate"))));
    m_txtAge->setText(rs.text(QStringLiteral("Age")));
    m_cmbSex->setCurrentIndex(sexItem(rs.text(QStringLiteral("Sex"))));
    m_cmbCivil->setCurrentIndex(civilStatusItem(rs.text(QStringLiteral("CivilStatusID"))));
    m_txtAddress1->setText(rs.text(QStringLiteral("Address1")));
    m_txtAddress2->setText(rs.text(QStringLiteral("Address2")));
    m_txtAddress3->setText(rs.text(QStringLiteral("Address3")));
    m_txtZipCode->setText(rs.text(QStringLiteral("ZipCode")));
    m_recordLoaded = true;
    m_cmdSave->setEnabled(true);
}

void frmWalkInUpdate::ClearWalkInFields() {
    for (QLineEdit* b : {m_txtHospNum, m_txtLastName, m_txtFirstName, m_txtMiddleName, m_txtAge,
                         m_txtAddress1, m_txtAddress2, m_txtAddress3, m_txtZipCode})
        b->clear();
    setBirthDate(QDate());
    m_recordLoaded = false;
    m_cmdSave->setEnabled(false);
}

void frmWalkInUpdate::save() {
    if (!m_recordLoaded) return;
    const QString hospitalNumber = m_txtHospNum->text();
    const int sex = m_cmbSex->currentIndex();
    const QVariantList values = {
        hospitalNumber,
        m_txtLastName->text(),
        m_txtFirstName->text(),
        m_txtMiddleName->text(),
        birthDateIsEmpty() ? QVariant() : QVariant(m_dtpBirthDate->date()),
        m_txtAge->text(),
        sex == kMale     ? QStringLiteral("M")
        : sex == kFemale ? QStringLiteral("F")
                         : QString(),
        QString::number(m_cmbCivil->currentIndex()),
        m_txtAddress1->text(),
        m_txtAddress2->text(),
        m_txtZipCode->text(),
    };
    const bool saved = runShowingErrors([&] {
        db::Connection& connection = MainConnection();
        db::Transaction transaction(connection);
        connection.call(QStringLiteral("PATIENT_DATA.spGlobal_UpdateWalkIn"), values);
        writeAuditLine(connection, Program().DeptCode, QStringLiteral("UPDATE WALK-IN FILE "),
                       hospitalNumber.trimmed());
        transaction.commit();
    });
    if (!saved) return;
    logRemark(QStringLiteral("Click Save; "));
    MsgBox(QStringLiteral("Patient's information has been updated."), vbInformation | vbOKOnly);
    ClearWalkInFields();
    m_ssWalkIn->setCurrentIndex(0);
    listSearch();
}

void frmWalkInUpdate::zipCodeLookup(const QString& key) {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search) return;
    search->SearchMode = true;
    if (!search->SearchListing(key, 0)) return;
    m_txtZipCode->setText(search->AddressRecord.ResultCode);
    m_txtAddress3->setText(search->AddressRecord.Town + QStringLiteral(", ") +
                           search->AddressRecord.Province);
    m_cmdSave->setFocus();
}

void frmWalkInUpdate::birthDateLeft() {
    if (birthDateIsEmpty()) return;
    const int age = GetAge(m_dtpBirthDate->date().toString(QStringLiteral("MM/dd/yyyy")));
    if (leadingNumber(m_txtAge->text()) == age) return;
    MsgBox(QStringLiteral("The patient's age will be updated to %1.").arg(age), vbOKOnly);
    m_txtAge->setText(QString::number(age));
}
