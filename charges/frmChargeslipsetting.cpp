/*
 * Window for setting the charge-slip counter by hand. onLoad fills the box with the stored
 * counter. proceed stores the typed value through setSlipCounter. Label2 is a plain label made to
 * act as the Proceed button: eventFilter catches its mouse events and setProceedColour keeps
 * m_purple in step with its style sheet. Once the counter is stored, the window unloads and the
 * next charge slip is shown.
 */
#include "charges/frmChargeslipsetting.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "charges/ChargeSlips.h"
#include "platform/ProgramResources.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/lookups/ChargeSlipCounter.h"

namespace {

const QString kDarkBlue = QStringLiteral("color: #000080;");
const QString kPurple = QStringLiteral("color: #800080;");

}  // namespace

void frmChargeslipsetting::buildUi(QWidget* content) {
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(content);
    // This runs before the banner is loaded, because the pixmap is read from the program's
    // resources.
    initProgramResources();
    m_ui.imgBanner = newControl<QLabel>(content, QStringLiteral("imgBanner"));
    m_ui.imgBanner->setPixmap(QPixmap(QStringLiteral(":/images/logo.svg")).scaledToHeight(48));
    m_ui.imgBanner->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_ui.imgBanner);
    m_ui.lblHint = newControl<QLabel>(
        content, QStringLiteral("lblHint"),
        QStringLiteral(
            "Please Check Charge Slip Number Sequence before you click PROCEED button."));
    m_ui.lblHint->setWordWrap(true);
    layout->addWidget(m_ui.lblHint);
    auto* entry = new QHBoxLayout();
    entry->addWidget(new QLabel(QStringLiteral("Charge Slip"), content));
    m_ui.txtChargeslip = newControl<QLineEdit>(content, QStringLiteral("txtChargeslip"));
    entry->addWidget(m_ui.txtChargeslip, 1);
    layout->addLayout(entry);
    m_ui.Label2 = newControl<QLabel>(content, QStringLiteral("Label2"), QStringLiteral("Proceed"));
    m_ui.Label2->setAlignment(Qt::AlignCenter);
    m_ui.Label2->setCursor(Qt::PointingHandCursor);
    m_ui.Label2->setMouseTracking(true);
    // The label has no click signal of its own, so its mouse events are routed to eventFilter.
    m_ui.Label2->installEventFilter(this);
    setProceedColour(false);
    layout->addWidget(m_ui.Label2);
    KeyFilters::escapeCloses(this);

    connect(m_ui.txtChargeslip, &QLineEdit::returnPressed, this, [this] { proceed(); });
}

void frmChargeslipsetting::onLoad() {
    // A failing read is shown as an error and leaves the box empty.
    runShowingErrors([this] { m_ui.txtChargeslip->setText(currentSlipCounter(MainConnection())); });
}

bool frmChargeslipsetting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.Label2) {
        switch (event->type()) {
            // A press turns the label purple and is consumed, so the base class never sees it.
            case QEvent::MouseButtonPress:
                setProceedColour(true);
                return true;
            case QEvent::MouseMove:
                setProceedColour(!m_purple);
                return true;
            // The slip is stored only when the mouse is released inside the label, so dragging off
            // the label cancels the click.
            case QEvent::MouseButtonRelease:
                if (m_ui.Label2->rect().contains(
                        static_cast<QMouseEvent*>(event)->position().toPoint()))
                    proceed();
                return true;
            default:
                break;
        }
    }
    // Events not consumed above, including all events of other watched objects, go to the base
    // filter.
    return FormWithControls<frmChargeslipsettingControls>::eventFilter(watched, event);
}

// m_purple is stored alongside the style so that later events can read the current colour.
void frmChargeslipsetting::setProceedColour(bool purple) {
    m_purple = purple;
    m_ui.Label2->setStyleSheet((purple ? kPurple : kDarkBlue) +
                               QStringLiteral("font-weight: bold;"));
}

void frmChargeslipsetting::proceed() {
    QString refusal;
    // A failed call has already been shown as an error, so the window stays open as it was.
    if (!runShowingErrors(
            [&] { refusal = setSlipCounter(MainConnection(), m_ui.txtChargeslip->text()); }))
        return;
    // A non-empty refusal means the value was not accepted; the window stays open for another try.
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbInformation, QStringLiteral("Message"));
        return;
    }
    // The window unloads before the next slip is shown, so this window is gone when that one
    // opens.
    unload();
    runShowingErrors([] { ShowNextChargeSlip(); });
}

// The test is delegated to isInLaboratoryRegister on the main connection.
bool frmChargeslipsetting::Get_Refnum(const QString& strChargeSlip) {
    return isInLaboratoryRegister(MainConnection(), strChargeSlip);
}
