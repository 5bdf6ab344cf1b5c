// The controls of the ward supply request windows, their loading and unloading.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/ReadOnlyBox.h"
#include "services/ActivityLog.h"
#include "ward/SupplyRequestForm.h"

namespace {

constexpr int kBoxLength = 30;

// Adds one captioned box of the patient info grid at the given cell and column span, always with
// kBoxLength; buildUi makes only the patient name box editable again.
QLineEdit* infoBox(QWidget* frame, QGridLayout* grid, const QString& name, const QString& caption,
                   int row, int column, int span = 1) {
    return addReadOnlyBox(frame, grid, name, caption, row, column, kBoxLength, span);
}

}  // namespace

// The mode stays fixed for the form's life; buildUi and the patient refusal checks both read it.
SupplyRequestForm::SupplyRequestForm(SupplyRequestMode mode) : m_mode(mode) {}

void SupplyRequestForm::buildUi(QWidget* content) {
    if (isPharmacy()) {
        setWindowTitle(QStringLiteral("Pharmacy Request Entry"));
        // Pharmacy: a fixed-size dialog whose title bar, with CustomizeWindowHint and only the
        // title hint, shows no close, minimise or maximise button.
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint);
        setFixedSize(twips(8340), twips(5475));
    } else {
        setWindowTitle(QStringLiteral("CSS Request Entry"));
        // Central supply: an ordinary window with system menu, minimise, maximise and close
        // buttons, resized rather than fixed, so the item list can grow.
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        resize(twips(8355), twips(5445));
    }
    SupplyRequestControls& c = m_ui;
    auto* outer = new QVBoxLayout(content);

    auto* type = new QGroupBox(QStringLiteral("Patient Type"), content);
    auto* typeRow = new QHBoxLayout(type);
    // Both radio buttons share a parent, so they exclude each other; neither starts checked, so
    // lookUpPatient asks for a classification first.
    c.optPatientType_1 = newControl<QRadioButton>(type, controlName("optPatientType", 1),
                                                  QStringLiteral("&OPD Patients"));
    c.optPatientType_2 = newControl<QRadioButton>(type, controlName("optPatientType", 2),
                                                  QStringLiteral("&Confined Patients"));
    typeRow->addWidget(c.optPatientType_1);
    typeRow->addStretch();
    typeRow->addWidget(c.optPatientType_2);
    outer->addWidget(type);

    auto* info = new QGroupBox(QStringLiteral("Patient's Info"), content);
    auto* grid = new QGridLayout(info);
    c.txtPatientName = infoBox(info, grid, QStringLiteral("txtPatientName"),
                               QStringLiteral("Patient Name "), 0, 0, 3);
    // The name box is the only editable one: the user types search text there and Return starts
    // the look-up.
    c.txtPatientName->setReadOnly(false);
    c.txtHospNum =
        infoBox(info, grid, QStringLiteral("txtHospNum"), QStringLiteral("Hosp. No. "), 1, 0);
    c.txtAgeSex =
        infoBox(info, grid, QStringLiteral("txtAgeSex"), QStringLiteral("Age/ Sex"), 1, 2);
    c.txtAdmNum =
        infoBox(info, grid, QStringLiteral("txtAdmNum"), QStringLiteral("Adm. No. "), 2, 0);
    c.txtRoomNo =
        infoBox(info, grid, QStringLiteral("txtRoomNo"), QStringLiteral("Room No. "), 2, 2);
    outer->addWidget(info);

    // The item list frame is the switch for entry: onLoad and refusePatient disable it, an
    // accepted look-up enables it, and F3 only acts while it is enabled.
    c.fraItemList =
        newControl<QGroupBox>(content, QStringLiteral("fraItemList"), QStringLiteral("Item List"));
    auto* items = new QVBoxLayout(c.fraItemList);
    c.mshflexEntry = newControl<ItemGrid>(c.fraItemList, QStringLiteral("mshflexEntry"));
    c.mshflexEntry->setMinimumSize(twips(8205), twips(2880));
    items->addWidget(c.mshflexEntry);
    // Stretch factor 1 gives the item list all spare height when the window grows.
    outer->addWidget(c.fraItemList, 1);

    auto* bottom = new QHBoxLayout();
    c.lblMessage = newControl<QLabel>(content, QStringLiteral("lblMessage"));
    c.lblMessage->setStyleSheet(QStringLiteral("font-weight: bold;"));
    bottom->addWidget(c.lblMessage, 1);
    c.cmdButton_2 =
        newControl<QPushButton>(content, controlName("cmdButton", 2), QStringLiteral("&Delete"));
    c.cmdButton_0 =
        newControl<QPushButton>(content, controlName("cmdButton", 0), QStringLiteral("&Save"));
    c.cmdButton_1 =
        newControl<QPushButton>(content, controlName("cmdButton", 1), QStringLiteral("&Cancel"));
    // Visiting 2, 0, 1 lays the buttons out as Delete, Save, Cancel, while each click still passes
    // the button's own index to clickButton: 0 Save, 1 Cancel, 2 Delete.
    for (int index : {2, 0, 1}) {
        QPushButton* button = index == 0   ? c.cmdButton_0
                              : index == 1 ? c.cmdButton_1
                                           : c.cmdButton_2;
        // With auto-default off no button takes the Return key, leaving Return in the name box to
        // the look-up.
        button->setAutoDefault(false);
        bottom->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, index] { clickButton(index); });
    }
    outer->addLayout(bottom);

    connect(c.txtPatientName, &QLineEdit::returnPressed, this,
            [this] { runShowingErrors([this] { lookUpPatient(); }); });
    connectGridEvents();
}

// With no accepted patient after load, the first acceptPatient always resets the grid; the item
// list and Save stay shut until a look-up is accepted.
void SupplyRequestForm::onLoad() {
    m_patient = AcceptedSupplyPatient{};
    m_ui.fraItemList->setEnabled(false);
    m_ui.cmdButton_0->setEnabled(false);
    setUpGrid();
    if (isPharmacy()) logRemark(QStringLiteral("Open Pharmacy Request Entry Form; "));
}

void SupplyRequestForm::onUnload() {
    if (isPharmacy()) logRemark(QStringLiteral("Exit Pharmacy Request Entry Form; "));
}

// F3 anywhere in the window deletes the grid's current line once a patient is accepted.
void SupplyRequestForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F3) {
        // F3 is consumed even while the item list is disabled, so it never reaches the base
        // handler.
        if (m_ui.fraItemList->isEnabled()) DeleteRow(m_ui.mshflexEntry->CurrentRow());
        return;
    }
    Form::keyPressEvent(event);
}
