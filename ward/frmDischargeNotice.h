#pragma once

#include "platform/ui/Form.h"
#include "ward/DischargeNoticeHandOver.h"

class QLabel;
class QPushButton;
class QTreeWidget;

struct frmDischargeNoticeControls {
    QTreeWidget* lvwRequest = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
};

// The discharge notices with their clearing state ("Discharge Notice"), shown modally by
// the main window. Choosing a notice checks that the patient has no pending request of the
// department; the main window then opens the clearing for IDNum. While the list is open
// the main window's notice poll and announcements rest.
class frmDischargeNotice : public FormWithControls<frmDischargeNoticeControls>,
                           public DischargeNoticeList {
    Q_OBJECT
public:
    frmDischargeNotice();

    // Results, kept after the window closed until its next load.
    QString IDNum;       // the chosen notice's admission number; "" without a choice
    bool Valid = false;  // a notice was chosen and its patient has no pending request

    DischargeNoticeChoice chosenNotice() const override { return {Valid, IDNum}; }

    void selectNotice();
    void closeWithoutChoice();
    // The icon key of a row: "open" (not cleared) or "clear".
    QString iconKeyOf(int row) const;

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    void reject() override;  // Esc

private:
    void fillList();
};
