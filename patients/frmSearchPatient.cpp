/*
 * Runs the patient search window. A patient-type choice and three search boxes on the left feed
 * STATION.spKidney_GetPatient, and its rows fill a six-column table that is rebuilt on each edit,
 * type click, Search, resize and the first load. Clicking a row marks it with ">", enables the
 * clinical-procedure entries and checks the patient together with the admission or registration
 * through the shared patient-search component. A double-click does the same but refuses an
 * out-patient whose billing date is set. Event filters drive the clearing of the search boxes and
 * the hover effects of the menu, and a timer swaps the title picture.
 */
#include "patients/frmSearchPatient.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "patients/PatientChecks.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"

namespace {

// The table's columns in order. Marker holds the ">" of the checked row, and ColumnCount sizes
// both the table and the widths array.
enum Column {
    Marker = 0,
    HospitalNumber,
    AdmissionNumber,
    PatientName,
    AdmissionDate,
    BillingDate,
    ColumnCount
};

// The list's headings, as its format string "  |<Hospital #|<ADM. Num.|< Patient Name ...|<Billing
// Date" sets them.
const QStringList kHeadings = {QStringLiteral("  "),
                               QStringLiteral("Hospital #"),
                               QStringLiteral("ADM. Num."),
                               QStringLiteral(" Patient Name                    "),
                               QStringLiteral("Admission Date     "),
                               QStringLiteral("Billing Date")};

const QStringList kProcedures = {QStringLiteral("Send Requests / Post charges"),
                                 QStringLiteral("View Clinical Results"),
                                 QStringLiteral("Clinical Summary")};
// One top for each entry of kProcedures. highlightMenuEntry moves the arrow to the top of the
// entry it highlights.
const int kPointerTops[] = {240, 780, 1320};  // twips, beside each clinical-procedure entry

const QString kBlue = QStringLiteral("#0000FF");
const QString kRed = QStringLiteral("#FF0000");

// The patient-search component's checks of the chosen row: the patient, then the
// admission of an in-patient or the registration of an out-patient.
bool validatePatient(clsPatientSearch& search, const QString& hospitalNumber) {
    return search.PatientMaster.LoadPatient(hospitalNumber);
}
bool validateAdmission(clsPatientSearch& search, const QString& admissionNumber) {
    return search.Admission.OpenAdmission(admissionNumber);
}
bool openOutPatient(clsPatientSearch& search, const QString& registrationNumber,
                    const QString& hospitalNumber) {
    // For an out-patient the admission-number column holds the registration number, which is
    // checked together with the hospital number.
    return isOutPatientRegistration(*search.connection(), registrationNumber, hospitalNumber);
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(
        QStringLiteral("font-family: 'MS Sans Serif'; font-size: 8.25pt; font-weight: bold;"));
    return l;
}

QFrame* ruleLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(2);
    line->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
    return line;
}

}  // namespace

frmSearchPatient::frmSearchPatient() { setWindowTitle(QStringLiteral("Patient List")); }

void frmSearchPatient::buildUi(QWidget* content) {
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(twips(20), 0, 0, 0);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);

    auto* titleFrame = new QFrame(content);
    titleFrame->setFrameShape(QFrame::StyledPanel);
    auto* titleRow = new QHBoxLayout(titleFrame);
    m_ui.Picture2 = newControl<QLabel>(titleFrame, QStringLiteral("Picture2"));
    titleRow->addWidget(m_ui.Picture2);
    titleRow->addWidget(heading(QStringLiteral("Patient Searching"), titleFrame), 1);
    auto* titlePicture = new QLabel(titleFrame);
    titlePicture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));
    titleRow->addWidget(titlePicture);
    left->addWidget(titleFrame);

    auto* typeFrame = new QFrame(content);
    typeFrame->setFrameShape(QFrame::StyledPanel);
    auto* typeRow = new QHBoxLayout(typeFrame);
    typeRow->addWidget(new QLabel(QStringLiteral("Patient Type"), typeFrame));
    auto* whiteLine = new QFrame(typeFrame);
    whiteLine->setFixedWidth(1);
    whiteLine->setStyleSheet(QStringLiteral("background-color: white;"));
    typeRow->addWidget(whiteLine);
    const QString typeCaptions[2] = {QStringLiteral("In Patient"), QStringLiteral("Out Patient")};
    // Index 0 is in-patient and index 1 is out-patient. outPatients reads index 1, and in-patient
    // is checked at the start.
    for (int i = 0; i < 2; ++i)
        m_ui.optPatientType[i] = newControl<QRadioButton>(
            typeFrame, controlName(QStringLiteral("optPatientType"), i), typeCaptions[i]);
    m_ui.optPatientType[0]->setChecked(true);
    for (QRadioButton* option : m_ui.optPatientType) {
        typeRow->addWidget(option);
        // clicked fires only on user clicks, so the setChecked above starts no search.
        connect(option, &QRadioButton::clicked, this, &frmSearchPatient::SearchPatients);
    }
    left->addWidget(typeFrame);
    left->addWidget(buildLeftPanel(content), 1);

    m_ui.MSHFlexList = newControl<QTableWidget>(content, QStringLiteral("MSHFlexList"));
    // Rows are read-only, and only one can be selected at a time. The current row is the one
    // checkChosenPatient reads.
    m_ui.MSHFlexList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui.MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui.MSHFlexList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui.MSHFlexList->setFocusPolicy(Qt::StrongFocus);
    m_ui.MSHFlexList->setStyleSheet(
        QStringLiteral("QTableWidget { outline: 0; }"));  // no focus rectangle
    m_ui.MSHFlexList->verticalHeader()->hide();
    m_ui.MSHFlexList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_ui.MSHFlexList, 1);
    // The first click of a double-click already reaches listClicked, so the menu is enabled and
    // the row is checked before listDoubleClicked runs.
    connect(m_ui.MSHFlexList, &QTableWidget::cellClicked, this, &frmSearchPatient::listClicked);
    connect(m_ui.MSHFlexList, &QTableWidget::cellDoubleClicked, this,
            &frmSearchPatient::listDoubleClicked);

    m_ui.Timer1 = newControl<QTimer>(content, QStringLiteral("Timer1"));
    // Every 500 ms nextPicture swaps the title picture. The timer is started in onLoad.
    m_ui.Timer1->setInterval(500);
    connect(m_ui.Timer1, &QTimer::timeout, this, &frmSearchPatient::nextPicture);
    KeyFilters::escapeCloses(this);
}

QWidget* frmSearchPatient::buildLeftPanel(QWidget* content) {
    auto* panel = new QFrame(content);
    panel->setObjectName(QStringLiteral("panel"));
    // The object-name selector keeps the white background off the panel's child frames, such as
    // the rule lines and the menu frame.
    panel->setStyleSheet(QStringLiteral("QFrame#panel { background-color: white; }"));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(heading(QStringLiteral("Search Category"), panel));
    layout->addWidget(ruleLine(panel));
    const QStringList captions = {QStringLiteral("Enter Lastname :"),
                                  QStringLiteral("Enter Hospital Number :"),
                                  QStringLiteral("Enter Admission Number :")};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(captions.at(i), panel));
        m_ui.txtSearch[i] =
            newControl<QLineEdit>(panel, controlName(QStringLiteral("txtSearch"), i));
        // The filter empties the other boxes when one of them gains focus, so normally only one
        // criterion is in use.
        m_ui.txtSearch[i]->installEventFilter(this);
        layout->addWidget(m_ui.txtSearch[i]);
        // The list follows the boxes as they are typed in.
        connect(m_ui.txtSearch[i], &QLineEdit::textEdited, this, &frmSearchPatient::SearchPatients);
    }
    m_ui.Command1 = newControl<QPushButton>(
        panel, QStringLiteral("Command1"), style()->standardIcon(QStyle::SP_FileDialogContentsView),
        QStringLiteral("&Search"));
    m_ui.Command1->setAutoDefault(false);
    connect(m_ui.Command1, &QPushButton::clicked, this, &frmSearchPatient::SearchPatients);
    layout->addWidget(m_ui.Command1);
    layout->addWidget(heading(QStringLiteral("Clinical Procedures"), panel));
    layout->addWidget(ruleLine(panel));
    layout->addWidget(buildMenuFrame(panel));
    layout->addStretch();

    // A second set of the entries, standing mostly left of the panel's visible area.
    for (int i = 0; i < 3; ++i) {
        m_ui.lblProcedures[i] = newControl<QLabel>(
            panel, controlName(QStringLiteral("lblProcedures"), i), kProcedures.at(i));
        m_ui.lblProcedures[i]->setStyleSheet(
            QStringLiteral("color: %1; font-family: Arial; font-size: 9pt;").arg(kBlue));
        m_ui.lblProcedures[i]->setCursor(Qt::PointingHandCursor);
        m_ui.lblProcedures[i]->adjustSize();
        // Example: a label 150 pixels wide is placed at x = -142, leaving its last 8 pixels
        // showing. Successive labels sit 300 twips lower than the one before.
        m_ui.lblProcedures[i]->move(8 - m_ui.lblProcedures[i]->width(), twips(7200 + 300 * i));
        m_ui.lblProcedures[i]->setEnabled(false);
        // Their Enter events underline them, but only once a row click has enabled the menu frame.
        m_ui.lblProcedures[i]->installEventFilter(this);
    }
    return panel;
}

QFrame* frmSearchPatient::buildMenuFrame(QWidget* parent) {
    m_ui.menuFrame = newControl<QFrame>(parent, QStringLiteral("menuFrame"));
    m_ui.menuFrame->setMinimumSize(twips(3000), twips(1800));
    // Mouse tracking delivers MouseMove without a button held, which the filter uses to clear the
    // highlight when the pointer moves over the frame itself.
    m_ui.menuFrame->setMouseTracking(true);
    m_ui.menuFrame->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        m_ui.Label7[i] = newControl<QLabel>(
            m_ui.menuFrame, controlName(QStringLiteral("Label7"), i), kProcedures.at(i));
        // Each entry sits at 300 twips across and at its own top, so the arrow placed at 2340
        // twips lines up beside it.
        m_ui.Label7[i]->move(twips(300), twips(kPointerTops[i]));
        m_ui.Label7[i]->installEventFilter(this);
    }
    m_ui.Image2 = newControl<QLabel>(m_ui.menuFrame, QStringLiteral("Image2"));
    m_ui.Image2->setPixmap(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16));
    m_ui.Image2->hide();
    // Disabled until a row is clicked. While it is disabled the filter ignores Enter and
    // MouseMove.
    m_ui.menuFrame->setEnabled(false);
    return m_ui.menuFrame;
}

void frmSearchPatient::onLoad() {
    setWindowState(windowState() | Qt::WindowMaximized);
    // Starts with every entry blue and the arrow hidden.
    highlightMenuEntry(-1);
    // No row is marked yet, so checkChosenPatient writes no blank over an old marker.
    m_markedRow = -1;
    m_picture = 0;
    nextPicture();
    m_ui.Timer1->start();
    // The first search runs with all boxes empty and In Patient checked.
    SearchPatients();
}

void frmSearchPatient::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The column widths follow the table width, so each resize runs a full search. This is skipped
    // before load and while the window is hidden.
    if (isLoaded() && isVisible()) SearchPatients();
}

bool frmSearchPatient::outPatients() const { return m_ui.optPatientType[1]->isChecked(); }

QString frmSearchPatient::cellText(int row, int column) const {
    const QTableWidgetItem* item = m_ui.MSHFlexList->item(row, column);
    // A cell that was never filled, including any marker-column cell not yet marked or a row out
    // of range, gives an empty string.
    return item ? item->text() : QString();
}

void frmSearchPatient::SearchPatients() {
    QTableWidget* list = m_ui.MSHFlexList;
    list->setEnabled(true);
    // Updates are paused during the rebuild and resumed at the end, so the table repaints once.
    list->setUpdatesEnabled(false);
    // clear() also drops the heading items, which is why the headings are set again each time.
    list->clear();
    list->setColumnCount(ColumnCount);
    // When nothing is found, one empty row remains and the table is disabled, so the placeholder
    // row cannot be clicked.
    list->setRowCount(1);
    list->setHorizontalHeaderLabels(kHeadings);
    // Example: a table 650 pixels wide gives round(650 × 15 / 13 + 350) = 1100, so the widths are
    // 300, 1100, 1100, 4400, 2300 and 2300 twips.
    const double w = std::round(list->width() * 15.0 / 13.0 + 350.0);
    const int widths[] = {300, int(w), int(w), int(4 * w), int(w + 1200), int(w + 1200)};
    for (int c = 0; c < ColumnCount; ++c) list->setColumnWidth(c, twips(widths[c]));
    // The old marker goes with the cleared rows.
    m_markedRow = -1;

    db::RecordSet rs;
    runShowingErrors([&] {
        // Patient type is "O" for out-patients and "A" otherwise, followed by the three boxes'
        // texts as typed.
        rs = MainConnection().call(
            QStringLiteral("STATION.spKidney_GetPatient"),
            {outPatients() ? QStringLiteral("O") : QStringLiteral("A"), m_ui.txtSearch[0]->text(),
             m_ui.txtSearch[1]->text(), m_ui.txtSearch[2]->text()});
    });
    if (rs.isEmpty()) {
        list->setEnabled(false);
    } else {
        list->setRowCount(rs.recordCount());
        for (int r = 0; r < rs.recordCount(); ++r) {
            // Values are read by column name. The marker column gets no items here.
            list->setItem(r, HospitalNumber,
                          new QTableWidgetItem(db::textOf(rs.at(r, QStringLiteral("Hospital #")))));
            list->setItem(
                r, AdmissionNumber,
                new QTableWidgetItem(db::textOf(rs.at(r, QStringLiteral("Admission #")))));
            list->setItem(
                r, PatientName,
                new QTableWidgetItem(db::textOf(rs.at(r, QStringLiteral("Patient Name")))));
            list->setItem(r, AdmissionDate,
                          new QTableWidgetItem(
                              shownStoredDateTime(rs.at(r, QStringLiteral("admission date")))));
            list->setItem(r, BillingDate,
                          new QTableWidgetItem(
                              shownStoredDateTime(rs.at(r, QStringLiteral("Billing Date")))));
        }
        // The first row becomes current but is not marked or checked until it is clicked.
        list->setCurrentCell(0, HospitalNumber);
    }
    list->setUpdatesEnabled(true);
}

void frmSearchPatient::listClicked() {
    m_ui.menuFrame->setEnabled(true);
    for (QLabel* label : m_ui.lblProcedures) label->setEnabled(true);
    checkChosenPatient();
}

void frmSearchPatient::listDoubleClicked() {
    const int row = m_ui.MSHFlexList->currentRow();
    // Only out-patients are stopped here, and any non-empty billing-date text counts as a closed
    // account.
    if (outPatients() && !cellText(row, BillingDate).isEmpty()) {
        MsgBox(QStringLiteral(
                   "Cannot post charges because the patient's account has already been closed. \r\n"
                   "Please contact BILLING DEPARTMENT for further instructions."),
               vbExclamation | vbOKOnly, QStringLiteral("Closed Bill"));
        return;
    }
    checkChosenPatient();
}

void frmSearchPatient::checkChosenPatient() {
    const int row = m_ui.MSHFlexList->currentRow();
    // With no current row, nothing is marked or checked.
    if (row < 0) return;
    const QString hospitalNumber = cellText(row, HospitalNumber);
    const QString admissionNumber = cellText(row, AdmissionNumber);
    // The previous marker is blanked before the new row is marked, and a repeat click on the same
    // row simply rewrites its ">".
    if (m_markedRow >= 0)
        m_ui.MSHFlexList->setItem(m_markedRow, Marker, new QTableWidgetItem(QStringLiteral(" ")));
    m_ui.MSHFlexList->setItem(row, Marker, new QTableWidgetItem(QStringLiteral(">")));
    m_markedRow = row;

    bool found = false;
    const bool checked = runShowingErrors([&] {
        // A missing component or connection is raised as a DbError inside the guarded call.
        if (!Program().PatientSearch || !Program().PatientSearch->connection())
            throw db::DbError(QStringLiteral("The patient-search component is not ready."));
        clsPatientSearch& search = *Program().PatientSearch;
        validatePatient(search, hospitalNumber.trimmed());  // the patient's data is not used here
        // In-patients are checked by admission number alone, and out-patients through
        // openOutPatient with both numbers.
        found = outPatients() ? openOutPatient(search, admissionNumber, hospitalNumber)
                              : validateAdmission(search, admissionNumber);
    });
    // The message appears only when the checks ran and no admission or registration was found.
    if (checked && !found) MsgBox(QStringLiteral("No Records Found!"), vbOKOnly);
}

bool frmSearchPatient::eventFilter(QObject* watched, QEvent* event) {
    // Focus from window activation or from a closing popup does not count as entering a box, so
    // coming back to the window keeps the typed criteria.
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        for (int i = 0; i < 3; ++i)
            if (watched == m_ui.txtSearch[i] && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason)
                searchBoxEntered(i);
        return Form::eventFilter(watched, event);
    }
    // Hover handling waits until a row click enables the menu frame. The null check covers events
    // that arrive before buildMenuFrame has created the frame.
    if (!m_ui.menuFrame || !m_ui.menuFrame->isEnabled()) return Form::eventFilter(watched, event);
    if (event->type() == QEvent::Enter) {
        for (int i = 0; i < 3; ++i) {
            if (watched == m_ui.Label7[i]) highlightMenuEntry(i);
            // Menu-frame entries turn red and get the arrow, while the left-edge labels are
            // underlined instead.
            if (watched == m_ui.lblProcedures[i]) underlineProcedure(i);
        }
    } else if (event->type() == QEvent::MouseMove && watched == m_ui.menuFrame) {
        highlightMenuEntry(-1);
    }
    return Form::eventFilter(watched, event);
}

// Example: entering box 1 empties boxes 0 and 2, while entering box 0 empties all three.
void frmSearchPatient::searchBoxEntered(int index) {
    // The box entered empties the other boxes; the last-name box empties itself as well.
    for (int i = 0; i < 3; ++i)
        if (i != index || index == 0) m_ui.txtSearch[i]->clear();
}

void frmSearchPatient::highlightMenuEntry(int index) {
    for (int i = 0; i < 3; ++i)
        m_ui.Label7[i]->setStyleSheet(QStringLiteral("color: %1;").arg(i == index ? kRed : kBlue));
    // An index of -1 leaves every entry blue and hides the arrow.
    if (index < 0) {
        m_ui.Image2->hide();
        return;
    }
    // At 2340 twips across, the arrow sits to the right of the entries, at the highlighted entry's
    // own top.
    m_ui.Image2->move(twips(2340), twips(kPointerTops[index]));
    m_ui.Image2->show();
}

void frmSearchPatient::underlineProcedure(int index) {
    for (int i = 0; i < 3; ++i) {
        QFont font = m_ui.lblProcedures[i]->font();
        // Only the hovered label is underlined, and every other label loses its underline.
        font.setUnderline(i == index);
        m_ui.lblProcedures[i]->setFont(font);
    }
}

void frmSearchPatient::nextPicture() {
    // The animation alternates two pictures, beginning with the second.
    static const QStyle::StandardPixmap pictures[] = {QStyle::SP_BrowserReload,
                                                      QStyle::SP_BrowserStop};
    // m_picture alternates 0, 1, 0 and indexes the two pictures.
    m_picture = (m_picture + 1) % 2;
    m_ui.Picture2->setPixmap(style()->standardIcon(pictures[m_picture]).pixmap(24, 24));
}
