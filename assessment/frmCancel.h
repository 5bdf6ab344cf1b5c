#pragma once

#include <QString>

#include "assessment/CancellationLine.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandOver.h"
#include "results/ResultHandOver.h"

class QLineEdit;
class QPushButton;

struct frmCancelControls {
    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtRequestNum = nullptr;
    QLineEdit* txtTransDate = nullptr;
    QLineEdit* txtCslip = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtPrice = nullptr;
    QPushButton* cmdCM = nullptr;
    QLineEdit* txtReason = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// "Request Cancellation": one waiting request line with its patient, the quantity to
// cancel (the Credit Memo button lets a smaller one be typed) and the reason; "&Cancel
// Request" cancels the line with its reversal postings. The worklist hands over the line.
class frmCancel : public FormWithControls<frmCancelControls>,
                  public HandOverTarget<CancelRequestHandOver> {
    Q_OBJECT
public:
    void takeHandOver(const CancelRequestHandOver& values) override;

    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;

    // The button clicks, as the user gives them.
    void creditMemo();
    void cancelRequest();
    void closeWindow();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    QWidget* buildPatientFrame(QWidget* parent);
    QWidget* buildHospitalFrame(QWidget* parent);
    QWidget* buildExamFrame(QWidget* parent);
    QLineEdit* newBox(QWidget* parent, const QString& name, bool editable = false);
    void showLine();
    void quantityEdited(const QString& text);
    void quantityLeft();
    void showPriceOf(const QString& quantityText);
    void restoreChargedQuantity(const QString& message);

    CancellationLine m_line;
    // While a refused quantity is being said: the box that says it takes the focus, which
    // would count as leaving the quantity box and say it a second time.
    bool m_refusingQuantity = false;
};
