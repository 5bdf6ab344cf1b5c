#pragma once

#include <QString>

#include "platform/database/RecordSet.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;

struct frmListAssessmentControls {
    QLineEdit* txtAssesNo = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableView* mfgrdPatient = nullptr;
    RecordSetModel* model = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The department's cash assessments with their payment status ("List of Assessment
// Entries"): search by patient name, revoke an unpaid assessment, reprint a slip.
class frmListAssessment : public FormWithControls<frmListAssessmentControls> {
    Q_OBJECT
public:
    void search();
    // Revokes the selected assessment when it is unpaid; the window then closes.
    void revoke();
    // Reprints the selected assessment's slip with the lines stored with it.
    void reprint();
    // A double click on the list: asks, then revokes (Yes) or closes the window (No).
    void confirmRevoke();
    int rowCount() const;

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;

private:
    // The selected row's value at a result column; empty without a selection.
    QString selected(int column) const;
    void showList(const QList<int>& widths, db::RecordSet rows);
};
