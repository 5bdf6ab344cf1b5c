#pragma once

#include <array>

#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

struct frmSearchPatientControls {
    std::array<QRadioButton*, 2> optPatientType{};
    std::array<QLineEdit*, 3> txtSearch{};
    QPushButton* Command1 = nullptr;
    QTableWidget* MSHFlexList = nullptr;
    QFrame* menuFrame = nullptr;
    std::array<QLabel*, 3> Label7{};
    std::array<QLabel*, 3> lblProcedures{};
    QLabel* Image2 = nullptr;
    QLabel* Picture2 = nullptr;
    QTimer* Timer1 = nullptr;
};

// "Patient List": the nursing station's patient search. Lists admitted in-patients or
// registered out-patients by last name, hospital number or admission number and checks
// the patient of the row chosen.
class frmSearchPatient : public FormWithControls<frmSearchPatientControls> {
    Q_OBJECT
public:
    frmSearchPatient();
    // The row carrying the marker ">", -1 when none.
    int markedRow() const { return m_markedRow; }

    void SearchPatients();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLeftPanel(QWidget* content);
    QFrame* buildMenuFrame(QWidget* parent);
    bool outPatients() const;
    QString cellText(int row, int column) const;
    void listClicked();
    void listDoubleClicked();
    void checkChosenPatient();
    void searchBoxEntered(int index);
    void highlightMenuEntry(int index);
    void underlineProcedure(int index);
    void nextPicture();

    int m_markedRow = -1;
    int m_picture = 0;
};
