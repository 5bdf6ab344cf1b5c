#pragma once

#include <QStringList>

#include "platform/ui/Form.h"
#include "ward/CommunicationQueries.h"

class QLabel;
class QPushButton;
class QTableView;
class WardRequestModel;

struct frmCommunicationControls {
    QTableView* mfgrdPatient = nullptr;
    QLabel* lblHint = nullptr;
    QLabel* lblLegend = nullptr;
    QPushButton* cmdRecognize = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The ward request inbox ("Communication File"): the requests ward nurses sent to the
// department. The chosen request goes to in-patient or out-patient charge entry, which
// loads the ward's lines; the request form is printed (and marked printed) or revoked.
// The list is read again on every activation and the window closes itself when nothing
// is left. Modeless; it hands nothing back.
class frmCommunication : public FormWithControls<frmCommunicationControls> {
    Q_OBJECT
public:
    frmCommunication();
    ~frmCommunication() override;

    // Activation: the Recognize button at site QLB only, then the list again.
    void Form_Activate();
    void LoadNurseRequests();

    void chooseRequest();
    void printRequestForm();
    void recognizeRequest();
    void revokeRequest();
    void closeWindow();

    // How the row is drawn (tests read the grid's colours through this too).
    WardRequestLook rowLook(int row) const;

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row the user sees selected (the whole row highlighted), or -1: a current cell
    // alone, without the highlight, is no choice.
    int selectedRow() const;
    // The cells of the selected row as listed; false when none is selected.
    bool selectedRowTexts(QStringList& texts) const;
    WardRequestKey currentKey(const QStringList& texts) const;
    // The commands that act on a request are enabled only while a row is selected.
    void enableRowCommands();
    bool stillPending(const WardRequestKey& key);
    bool handToChargeEntry(const WardRequestKey& key, const QStringList& texts);
    void printForm(bool recognized);

    WardRequestModel* m_model = nullptr;
    bool m_listJustRead = false;  // the next activation need not read the list again
};
