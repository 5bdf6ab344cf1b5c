#pragma once

#include <QString>

#include "platform/ui/Form.h"

namespace reports {
class ReportViewer;
}

// The viewer window of the report service: shows the open report (Program().CurrentReport)
// and releases it when it closes. ShowReport makes a fresh one for every report.
class frmReportViewer : public Form {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);

    bool ShowGroupTree = false;
    bool DirectPrint = false;
    QString Caption = QStringLiteral("VIEW REPORT");

    reports::ReportViewer* CRViewer1() {
        ensureLoaded();
        return m_viewer;
    }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    reports::ReportViewer* m_viewer = nullptr;
};
