#pragma once

#include <QDateTime>
#include <optional>

#include "platform/ui/Form.h"
#include "platform/ui/HandOver.h"
#include "results/ResultFormProfile.h"
#include "results/ResultHandOver.h"
#include "results/ResultRecord.h"

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

constexpr int kResultEntryBoxes = 15;

// The bordered caption boxes of the entry tabs, in the forms' pale colour.
QLabel* resultCaptionBox(QWidget* parent, const QString& text,
                         Qt::Alignment alignment = Qt::AlignCenter);

struct ResultWindowControls {
    // Patient's Information
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    // Hospital Information
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    // The request
    QLineEdit* txtTransNo = nullptr;
    QLineEdit* txtTransDate = nullptr;
    QLineEdit* txtResultDate = nullptr;
    QLineEdit* txtExamName = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtPulmonologist = nullptr;
    QPushButton* cmdPulmonologist = nullptr;
    QDateTimeEdit* txtTimeCollect = nullptr;
    // The tabs: the entry boxes and the interpretation
    QTabWidget* sstbResultEntry = nullptr;
    QLineEdit* txtEntry[kResultEntryBoxes] = {};
    QTextEdit* txtResult = nullptr;
    QPushButton* cmdListInterpretations = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The one result window: each client site's form is a profile of it. Opened with the
// four hand-over values, it loads the patient and either the waiting request (a new
// result) or the saved result (reopened), and saves both records in one transaction.
// A form whose entry tabs differ (the blood gas form) derives from it and replaces the
// tabs and the hooks that fill, check and gather them.
class ResultWindow : public FormWithControls<ResultWindowControls>,
                     public HandOverTarget<ResultWindowHandOver> {
    Q_OBJECT
public:
    explicit ResultWindow(const ResultFormProfile& profile);

    void takeHandOver(const ResultWindowHandOver& values) override;

    // The hand-over values of this opening.
    bool ShowRecord = false;
    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;

    // "&Save": check, save, close. "Print": check, save, print; the window stays open
    // unless its profile closes it once the viewer is closed.
    void save();
    void print();
    // "&Cancel": closes without saving.
    void cancel();
    // The "..." buttons (and Enter in the Doctor box).
    void lookUpDoctor();
    void lookUpPulmonologist();

    QString doctorCode() const { return m_doctorCode; }
    QString pulmonologistCode() const { return m_pulmonologistCode; }

protected:
    bool unsavedInterpretation() const { return m_unsavedInterpretation; }
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The tab control with the entry boxes and the interpretation.
    virtual void layOutTabs(QWidget* content, class QGridLayout* grid);
    // The "Results" tab: the profile's boxes in two columns under their headings, the last
    // one wide along the bottom.
    virtual QWidget* entryPage(QWidget* parent);
    // Entry box `index` on `page`; Enter in it moves on.
    QLineEdit* newEntryBox(QWidget* page, int index);
    // A new result: the entry starts empty; `serverDate` is the server's clock read with
    // the request line.
    virtual void showNewEntry(const QDateTime& serverDate);
    // A reopened result: its interpretation and its entry record (when it has one).
    virtual void showSavedEntry(const results::StoredResult& stored);
    // The interpretation and the entry-record values of what is saved.
    virtual void gatherEntry(results::ResultToSave& result);

    const ResultFormProfile& m_profile;

private:
    // The checks of Save and Print; false after telling the user what to mend.
    bool checkEntry();
    bool checkPulmonologist();
    void layOutPatientFrames(QWidget* content, class QGridLayout* grid);
    void layOutRequestFrame(QWidget* content, class QGridLayout* grid);
    void layOutButtons(QWidget* content, class QGridLayout* grid);

    void loadPatient();
    void loadNewResult();
    void loadSavedResult();
    // Saves both records; false after telling the user why nothing was saved.
    bool SaveResult();
    // Doctor look-up of `key` into `box`: on a find, `code` takes the doctor's code and
    // `shownName` the name shown.
    bool lookUp(const QString& key, QLineEdit* box, QString& code, QString* shownName);
    void showExamName();

    QString m_doctorCode;
    QString m_pulmonologistCode;
    QString m_pulmonologistName;  // the name the pulmonologist's code was shown with
    QString m_itemCode;
    QString m_patientType;
    QDateTime m_transDate;
    bool m_unsavedInterpretation = false;
    // A reopened result as this opening loaded it; no value for a new result.
    std::optional<results::WrittenResult> m_loaded;
    // What this opening's last save stored; no value until it has saved.
    std::optional<results::WrittenResult> m_written;
};
