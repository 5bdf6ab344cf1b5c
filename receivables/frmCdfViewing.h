#pragma once

#include "platform/ui/Form.h"
#include "receivables/PatientFund.h"

class QLineEdit;
class QPushButton;

struct frmCdfViewingControls {
    QLineEdit* txtHospBill = nullptr;
    QLineEdit* txtTotalCDF = nullptr;
    QLineEdit* txtPaidCDF = nullptr;
    QLineEdit* txtCDFBalance = nullptr;
    QLineEdit* txtNetHospBill = nullptr;
    QPushButton* cmdClose = nullptr;
};

// The patient fund's figures ("CDF"), read-only. The fund summary stores them here; they
// stay across closing and reopening until the next summary replaces them.
class frmCdfViewing : public FormWithControls<frmCdfViewingControls> {
    Q_OBJECT
public:
    void setFigures(const PatientFundFigures& figures) { m_figures = figures; }
    const PatientFundFigures& figures() const { return m_figures; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;

private:
    PatientFundFigures m_figures;
};

// Two decimals, digit grouping, negative amounts in parentheses: 1,234.50, (250.00), 0.00.
QString fundFigureText(Money amount);
