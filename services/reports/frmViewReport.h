#pragma once

#include "platform/ui/Form.h"

namespace reports {
class ReportViewer;
}

// A modeless report window of its own (the department ledger's). Its opener makes a new
// one for each report (`new frmViewReport`), sets its caption, gives CRViewer1() the open
// report, turns the group tree off, runs viewReport(), shows it with showModeless() and
// releases Program().CurrentReport; the window keeps the report until it is closed, and
// deletes itself then.
class frmViewReport : public Form {
    Q_OBJECT
public:
    explicit frmViewReport(QWidget* parent = nullptr);

    reports::ReportViewer* CRViewer1() {
        ensureLoaded();
        return m_viewer;
    }

protected:
    void buildUi(QWidget* content) override;
    void onUnload() override;

private:
    reports::ReportViewer* m_viewer = nullptr;
};
