#pragma once

#include <array>

#include "app/platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

// "Patient List": the nursing station's patient search. Lists admitted in-patients or
// registered out-patients by last name, hospital number or admission number and checks
// the patient of the row chosen.
class frmSearchPatient : public Form {
    Q_OBJECT
public:
    frmSearchPatient();

    QRadioButton* optPatientType(int index) { ensureLoaded(); return m_optPatientType.at(index); }
    QLineEdit* txtSearch(int index) { ensureLoaded(); return m_txtSearch.at(index); }
    QPushButton* Command1() { ensureLoaded(); return m_Command1; }
    QTableWidget* MSHFlexList() { ensureLoaded(); return m_MSHFlexList; }
    QFrame* menuFrame() { ensureLoaded(); return m_menuFrame; }
    QLabel* Label7(int index) { ensureLoaded(); return m_Label7.at(index); }
    QLabel* lblProcedures(int index) { ensureLoaded(); return m_lblProcedures.at(index); }
    QLabel* Image2() { ensureLoaded(); return m_Image2; }
    QLabel* Picture2() { ensureLoaded(); return m_Picture2; }
    QTimer* Timer1() { ensureLoaded(); return m_Timer1; }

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

    std::array<QRadioButton*, 2> m_optPatientType{};
    std::array<QLineEdit*, 3> m_txtSearch{};
    std::array<QLabel*, 3> m_Label7{};
    std::array<QLabel*, 3> m_lblProcedures{};
    QPushButton* m_Command1 = nullptr;
    QTableWidget* m_MSHFlexList = nullptr;
    QFrame* m_menuFrame = nullptr;
    QLabel* m_Image2 = nullptr;
    QLabel* m_Picture2 = nullptr;
    QTimer* m_Timer1 = nullptr;
};
