#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

struct RequestStatusControls {
    QLabel* lblHeading = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwListAssessment = nullptr;
    QLabel* lblHint = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCancel = nullptr;  // " &Revoke"
    QPushButton* btnClose = nullptr;
};

// The request status window: the department's requested lines to the pharmacy and the
// central supply with a status icon each, revocation of a pending line and the print of
// one patient's requests. Two modes that differ only in their frame: frmPHStatus and
// frmCSRStatus.
class RequestStatusForm : public FormWithControls<RequestStatusControls> {
    Q_OBJECT
public:
    // List cells of a row.
    enum Column {
        Name = 0,
        RequestDate,
        Code,
        ItemName,
        ItemDesc,
        Quantity,
        Amount,
        Remarks,
        RequestNum,
        RefNum,
        RecordStatus,
        IdNum,
        HospNum,
        ColumnCount
    };

    void LoadRequestStatus(const QString& text);
    void revokeSelected();
    void printByPatient();
    void closeWindow();
    // The key of a row's icon ("paid", "pending", "revoke").
    QString iconKeyOf(int row) const;

protected:
    RequestStatusForm(const QString& caption, const QString& heading, int width, int height,
                      bool maximizeBox);
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    // The row the user sees selected: the current row while it shows selected.
    const QTreeWidgetItem* selectedRow() const;
    bool selectedCell(int column, QString& value) const;

    QString m_caption;
    QString m_heading;
    int m_width;
    int m_height;
    bool m_maximizeBox;
    QHash<QString, QIcon> m_images;  // ImageList1
};

class frmPHStatus : public RequestStatusForm {
    Q_OBJECT
public:
    frmPHStatus()
        : RequestStatusForm(QStringLiteral("Pharmacy Requests"),
                            QStringLiteral("Pharmacy Request Status"), 9030, 5955, true) {}
};

class frmCSRStatus : public RequestStatusForm {
    Q_OBJECT
public:
    frmCSRStatus()
        : RequestStatusForm(QStringLiteral("CSR Requests"), QStringLiteral("CSR Request Status"),
                            9015, 6045, false) {}
};
