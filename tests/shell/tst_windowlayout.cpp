// Every registered window, opened on the demo hospital on a 1366 by 768 screen (and, run
// again, on 1920 by 1080), shows what it holds: no box narrower than its text, no heading,
// caption or title cut, no grid column behind a scroll bar while the window could be wider,
// nothing off the screen; the keyboard starts in the first box the user can change.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>

#include "patients/ChargeEntryHandOver.h"
#include "patients/DisplayGrid.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsListdrugs.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/FieldDisplay.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"
#include "platform/ui/RecordSetModel.h"
#include "platform/ui/WindowFit.h"
#include "results/ResultHandOver.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInquiry.h"
#include "services/ProgramContext.h"
#include "shell/Startup.h"
#include "tests/support/MainWindowFixture.h"

namespace {

// A line of the demo hospital waiting for its result: an in-patient's request.
struct WaitingRequest {
    QString hospNum, idNum, requestNum;
};
WaitingRequest waitingRequest(db::Connection& c) {
    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT HospNum, IDNum, requestnum FROM CLINICAL_AREA.tbPulmoMaster "
                              "WHERE requeststatus = 'X' AND PatientType = 'I' "
                              "ORDER BY requestnum LIMIT 1"));
    return {rs.text(0).trimmed(), rs.text(1).trimmed(), rs.text(2).trimmed()};
}

// Hands the demo hospital's records to the windows that show one: the result forms and the
// cancellation window a waiting request, the in-patient charge entry its admission.
void fillFromDemoHospital(QWidget* window, const WaitingRequest& request) {
    if (auto* result = dynamic_cast<HandOverTarget<ResultWindowHandOver>*>(window))
        result->takeHandOver({request.hospNum, request.idNum, request.requestNum, false});
    if (auto* cancel = dynamic_cast<HandOverTarget<CancelRequestHandOver>*>(window))
        cancel->takeHandOver({request.hospNum, request.idNum, request.requestNum});
    if (auto* charge = dynamic_cast<HandOverTarget<InPatientRequestHandOver>*>(window)) {
        InPatientRequestHandOver values;
        values.PatientType = QStringLiteral("I");
        values.PatIdNum = request.idNum;
        charge->takeHandOver(values);
    }
}

// The program's window registered as `name`, the worklist out of its cancellation mode.
Form* programWindow(const QString& name) {
    registerProgramWindows();
    Program().IsCancelMode = false;
    return qobject_cast<Form*>(FormRegistry::instance().window(name));
}

bool isPartOfControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The header whose sections are a grid's columns; null for a view without one.
const QHeaderView* columnHeaderOf(const QAbstractItemView* grid) {
    if (const auto* table = qobject_cast<const QTableView*>(grid)) return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(grid)) return tree->header();
    return nullptr;
}

// What a grid cell shows: a record grid's cell as its model words it.
QString shownCellText(const QAbstractItemView* grid, const QModelIndex& index) {
    if (const auto* records = qobject_cast<const RecordSetModel*>(grid->model()))
        return records->shownText(index);
    return index.data(Qt::DisplayRole).toString();
}

// A column of a grid as the user sees it: the room its heading and its values need at the
// grid's font, and the widest of its values.
struct ShownColumn {
    int needed = 0;
    QString widestValue;
};

// The width a header section needs for a heading of one or more lines, as the style sizes it.
int headingRoom(const QHeaderView* header, const QString& text) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = text;
    return header->style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
        .width();
}

// The least width a heading needs: on one line, or, when its header is tall enough for two
// lines, broken at one of its blanks.
int headingWidth(const QHeaderView* header, const QString& heading) {
    const QString text = heading.trimmed();
    int least = headingRoom(header, heading);
    const QFontMetrics metrics(header->font());
    if (header->height() < 2 * metrics.lineSpacing()) return least;
    for (int at = text.indexOf(QLatin1Char(' ')); at > 0;
         at = text.indexOf(QLatin1Char(' '), at + 1))
        least = std::min(least, headingRoom(header, text.left(at) + QLatin1Char('\n') +
                                                        text.mid(at + 1).trimmed()));
    return least;
}

ShownColumn shownColumn(const QAbstractItemView* grid, const QHeaderView* header, int column) {
    constexpr int kCellMargins = 6;
    const QFontMetrics metrics(grid->font());
    ShownColumn shown{
        headingWidth(header, grid->model()->headerData(column, Qt::Horizontal).toString()),
        QString()};
    int widest = 0;
    for (int row = 0; row < std::min(grid->model()->rowCount(), 200); ++row) {
        const QModelIndex index = grid->model()->index(row, column);
        const QString text = shownCellText(grid, index);
        const bool icon = !index.data(Qt::DecorationRole).isNull();
        const int width = metrics.horizontalAdvance(text) + kCellMargins +
                          (icon ? grid->iconSize().width() + 4 : 0);
        if (width <= widest) continue;
        widest = width;
        shown.widestValue = text;
    }
    shown.needed = std::max(shown.needed, widest);
    return shown;
}

// The columns of a grid that do not show whole while the grid shows its first column: a
// heading or a value wider than its column, or a column whose text lies past the grid's
// visible width, behind its vertical scroll bar or its frame.
QStringList cutColumns(const QAbstractItemView* grid, bool widerThanTheGrid = false) {
    const QHeaderView* header = columnHeaderOf(grid);
    if (!header || header->isHidden() || !grid->model()) return {};
    QStringList cut;
    const int visibleWidth = grid->viewport()->width();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        QString heading = grid->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        if (heading.isEmpty()) heading = QString::number(c);
        const ShownColumn shown = shownColumn(grid, header, c);
        const int width = header->sectionSize(c);
        if (width < shown.needed)
            cut << QStringLiteral("column %1 \"%2\" %3 wide needs %4 for \"%5\"")
                       .arg(nameOf(grid), heading)
                       .arg(width)
                       .arg(shown.needed)
                       .arg(shown.widestValue);
        const int end = header->sectionPosition(c) + width;
        if (end > visibleWidth && !widerThanTheGrid)
            cut << QStringLiteral("column %1 \"%2\" ends at %3 behind the scroll bar at %4")
                       .arg(nameOf(grid), heading)
                       .arg(end)
                       .arg(visibleWidth);
    }
    return cut;
}

// The program's one form of dates shown: "MM/dd/yyyy", "MM/dd/yyyy hh:mm:ss AP".
const QRegularExpression& programDateForm() {
    static const QRegularExpression form(
        QStringLiteral(R"(^\d{2}/\d{2}/\d{4}( \d{2}:\d{2}:\d{2} [AP]M)?$)"));
    return form;
}

// Texts that are a date or a date-time in another form than the program's one
// ("MM/dd/yyyy", "MM/dd/yyyy hh:mm:ss AP"): in boxes, labels, list cells and grid cells.
// Pickers with a display format of their own are controls, and are left out.
QStringList foreignDates(QWidget* window) {
    static const QRegularExpression anyDate(QStringLiteral(
        R"(^(\d{1,4}[-/.]\d{1,2}[-/.]\d{1,4}([ T]\d{1,2}:\d{2}(:\d{2})?( ?[AaPp][Mm])?)?)"
        R"(|\d{1,2} [A-Z][a-z]{2} \d{4})$)"));
    QStringList foreign;
    const auto look = [&](const QWidget* w, const QString& text) {
        const QString t = text.trimmed();
        if (anyDate.match(t).hasMatch() && !programDateForm().match(t).hasMatch())
            foreign << QStringLiteral("%1 \"%2\"").arg(nameOf(w), t);
    };
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->isVisibleTo(window) && !isPartOfControl(box, window)) look(box, box->text());
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window)) look(label, label->text());
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(window) || !grid->model()) continue;
        const auto* records = qobject_cast<const RecordSetModel*>(grid->model());
        for (int r = 0; r < std::min(grid->model()->rowCount(), 50); ++r)
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                const QModelIndex index = grid->model()->index(r, c);
                look(grid, records ? records->shownText(index) : index.data().toString());
            }
    }
    for (QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
        if (!list->isVisibleTo(window)) continue;
        for (int r = 0; r < std::min(list->topLevelItemCount(), 50); ++r)
            for (int c = 0; c < list->columnCount(); ++c)
                look(list, list->topLevelItem(r)->text(c));
    }
    return foreign;
}

// Everything in the window that does not show its whole text.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    const auto shown = [window](const QWidget* w) {
        return w->isVisibleTo(window) && !isPartOfControl(w, window);
    };
    if (window->width() < titleBarWidth(window))
        cut << QStringLiteral("title \"%1\"").arg(window->windowTitle());
    const QRect screen = window->screen()->availableGeometry();
    if (!screen.contains(window->geometry()))
        cut << QStringLiteral("window off the screen: %1,%2 %3x%4")
                   .arg(window->x())
                   .arg(window->y())
                   .arg(window->width())
                   .arg(window->height());
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!shown(box) || box->echoMode() != QLineEdit::Normal || box->text().isEmpty()) continue;
        const QFontMetrics metrics(box->font());
        const int chrome =
            box->sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
        if (metrics.horizontalAdvance(box->text()) > box->width() - chrome + 2)
            cut << QStringLiteral("box %1 \"%2\"").arg(nameOf(box), box->text());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!shown(label) || label->wordWrap() || label->text().trimmed().isEmpty() ||
            Qt::mightBeRichText(label->text()))
            continue;
        if (label->width() < label->sizeHint().width())
            cut << QStringLiteral("label \"%1\"").arg(label->text());
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!shown(button) || button->text().isEmpty()) continue;
        const QFontMetrics metrics(button->font());
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        if (button->width() < metrics.horizontalAdvance(text) + 8)
            cut << QStringLiteral("button \"%1\"").arg(button->text());
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!shown(combo) || combo->currentText().isEmpty()) continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QFontMetrics metrics(combo->font());
        const QSize needed = combo->style()->sizeFromContents(
            QStyle::CT_ComboBox, &option,
            QSize(metrics.horizontalAdvance(combo->currentText()), metrics.height()), combo);
        if (combo->width() + 2 < needed.width())
            cut << QStringLiteral("list %1 \"%2\" %3<%4 hint %5")
                       .arg(nameOf(combo), combo->currentText())
                       .arg(combo->width())
                       .arg(needed.width())
                       .arg(combo->sizeHint().width());
    }
    // The nursing-station search sizes its columns from its list's own width, wider than the
    // list: that list scrolls sideways whatever the screen.
    const bool widerThanTheGrid = window->inherits("frmSearchPatient");
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>())
        if (shown(grid)) cut << cutColumns(grid, widerThanTheGrid);
    return cut;
}

// Records the top of a window's frame at every move the window is told of.
class FrameTops : public QObject {
public:
    explicit FrameTops(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    QList<int> tops;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Move)
            tops << m_window->frameGeometry().top();
        return false;
    }

private:
    QWidget* m_window;
};

// Records a window's size when its native window is made and when it shows. A window resized
// in between is placed by its client area instead of its frame: a window manager that frames
// it at the top-left corner leaves its title bar above the screen, and tells it of no move.
class SizeAtShowing : public QObject {
public:
    explicit SizeAtShowing(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    ~SizeAtShowing() override { m_window->removeEventFilter(this); }
    QSize made, shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated)
            made = m_window->size();
        if (event->type() == QEvent::Show && !shown.isValid()) shown = m_window->size();
        return false;
    }

private:
    QWidget* m_window;
};

}  // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void everyWindowShowsWhatItHolds();
    void listsFilledAfterOpeningShowEveryColumn();
    void pickListsShowEveryColumn();
    void patientDatesShowInTheProgramsForm_data();
    void patientDatesShowInTheProgramsForm();
    void listsKeepTheirDesignWidthsWhereThereIsRoom();
    void worklistSpeaksTheUsersWords();
    void readOnlyBoxesAreSkippedByTheKeyboard();
    void designSizesFollowTheProgramFont();
    void titleBarComesOntoTheScreen_data();
    void titleBarComesOntoTheScreen();
    void fieldsReadInWords_data();
    void fieldsReadInWords();
    void storedDatesShowInOneForm_data();
    void storedDatesShowInOneForm();
};

void TestWindowLayout::everyWindowShowsWhatItHolds() {
    MainWindowFixture f;
    registerProgramWindows();
    Program().IsCancelMode = false;
    const WaitingRequest request = waitingRequest(f.db.connection());
    QVERIFY(!request.requestNum.isEmpty());

    QStringList failures;
    int checked = 0;
    const QStringList names = FormRegistry::instance().registeredNames();
    QVERIFY(names.size() > 40);
    for (const QString& name : names) {
        auto* form = qobject_cast<Form*>(FormRegistry::instance().window(name));
        QVERIFY2(form, qPrintable(name));
        fillFromDemoHospital(form, request);
        SizeAtShowing sizes(form);
        form->showModeless();
        if (!form->isLoaded() || !form->isVisible()) continue;  // its load closed it again
        if (sizes.made.isValid() && sizes.made != sizes.shown && !form->isMaximized())
            failures << QStringLiteral("%1: resized as it showed, %2x%3 to %4x%5")
                            .arg(name)
                            .arg(sizes.made.width())
                            .arg(sizes.made.height())
                            .arg(sizes.shown.width())
                            .arg(sizes.shown.height());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ++checked;
        for (const QString& cut : cutTexts(form)) failures << name + QStringLiteral(": ") + cut;
        for (const QString& date : foreignDates(form))
            failures << name + QStringLiteral(": date ") + date;
        form->close();
    }
    QVERIFY2(checked > 30, qPrintable(QString::number(checked)));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// A list filled after its window showed (a search, a pick list) still shows every column.
void TestWindowLayout::listsFilledAfterOpeningShowEveryColumn() {
    MainWindowFixture f;
    registerProgramWindows();
    Program().IsCancelMode = false;
    const WaitingRequest request = waitingRequest(f.db.connection());
    QStringList failures;
    const auto check = [&failures](QWidget* window, const QString& name) {
        QCoreApplication::processEvents();
        for (const QString& cut : cutTexts(window)) failures << name + QStringLiteral(": ") + cut;
    };

    auto* worklist = qobject_cast<frmResultEntry*>(
        FormRegistry::instance().window(QStringLiteral("frmResultEntry")));
    QVERIFY(worklist);
    worklist->showModeless();
    worklist->ui().cboSearchBy->setEditText(QStringLiteral("Hospital No."));
    worklist->ui().txtTextSearch->setText(request.hospNum);
    worklist->search();
    QVERIFY(worklist->ui().model->rowCount() > 0);
    check(worklist, QStringLiteral("worklist after a search"));
    worklist->close();

    auto* inquiry = qobject_cast<frmResultInquiry*>(
        FormRegistry::instance().window(QStringLiteral("frmResultInquiry")));
    QVERIFY(inquiry);
    inquiry->showModeless();
    inquiry->ui().cboSearchBy->setCurrentText(QStringLiteral("Last Name"));
    inquiry->ui().txtTextSearch->setText(QStringLiteral("NAVARRO, EDU"));
    inquiry->searchPatients();
    QVERIFY(inquiry->ui().model->rowCount() > 0);
    check(inquiry, QStringLiteral("result inquiry after a search"));
    inquiry->close();

    int exams = 0;
    int pickerWidth = 0;
    f.modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        exams = list.ui().grdList->model()->rowCount();
        pickerWidth = list.width();
        check(&list, QStringLiteral("examination picker"));
    });
    Program().CodeSearch->SearchListing(QString(), 25);
    QVERIFY(exams > 0);
    // Three columns fit without the window taking the screen.
    QVERIFY2(pickerWidth < 800, qPrintable(QString::number(pickerWidth)));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// The pick lists the program opens over another window, each as its command opens it, and
// the worklist in its cancellation mode: every column shows whole in the grid's width.
void TestWindowLayout::pickListsShowEveryColumn() {
    MainWindowFixture f;
    registerProgramWindows();
    QStringList failures;
    int rows = 0;
    const auto checkGrid = [&](QWidget& window, QAbstractItemView* grid, const QString& name) {
        QCoreApplication::processEvents();
        rows = grid->model()->rowCount();
        for (const QString& cut : cutTexts(&window)) failures << name + QStringLiteral(": ") + cut;
    };

    f.modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        checkGrid(list, list.ui().grdList, QStringLiteral("examination search, one row"));
    });
    Program().CodeSearch->SearchListing(QStringLiteral("INCENTIVE"), 25);
    QCOMPARE(rows, 1);
    FormRegistry::instance().get<frmCodeSearchList>().unload();

    f.modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        checkGrid(list, list.ui().grdList, QStringLiteral("list of medicines"));
    });
    clsListdrugs medicines;
    QVERIFY(medicines.InitConnection(&f.db.connection()));
    medicines.ListTitle = QStringLiteral("List Of Medicines");
    medicines.ShowList(QString(), QStringLiteral("20"));
    QVERIFY(rows > 0);

    f.modal.on<frmDisplayOutPatient>([&](frmDisplayOutPatient& display) {
        checkGrid(display, display.ui().grdDispWindow, QStringLiteral("registered OPD list"));
    });
    showRegisteredOpdList(QString());
    QVERIFY(rows > 0);

    Program().IsCancelMode = true;
    auto* cancellations = qobject_cast<frmResultEntry*>(
        FormRegistry::instance().window(QStringLiteral("frmResultEntry")));
    QVERIFY(cancellations);
    cancellations->showModeless();
    checkGrid(*cancellations, cancellations->ui().mfgrdPatient,
              QStringLiteral("cancellation list"));
    QVERIFY(rows > 0);
    cancellations->close();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// The windows that show a handed-over patient's dates, each kind of patient: every date they
// show is in the program's form (the loop over every window covers the lists).
void TestWindowLayout::patientDatesShowInTheProgramsForm_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QStringList>("dates");  // boxes: birth date, admission date, ...
    QTest::newRow("charge entry, in-patient") << "frmRequest"
                                              << "" << QStringList{"txtBdate", "txtAdmDate"};
    QTest::newRow("charge entry, out-patient")
        << "frmOutRequest"
        << "OP260102" << QStringList{"txtBdate", "txtAdmDate"};
    QTest::newRow("charge entry, walk-in") << "frmOutRequest"
                                           << "W101" << QStringList{"txtBdate", "txtAdmDate"};
    QTest::newRow("result form") << "frmResult_QLB"
                                 << ""
                                 << QStringList{"txtBirthDate", "txtAdmDate", "txtTransDate",
                                                "txtResultDate"};
}

void TestWindowLayout::patientDatesShowInTheProgramsForm() {
    QFETCH(QString, window);
    QFETCH(QString, patient);
    QFETCH(QStringList, dates);
    MainWindowFixture f;
    Form* form = programWindow(window);
    QVERIFY(form);
    if (patient.isEmpty()) {
        fillFromDemoHospital(form, waitingRequest(f.db.connection()));
    } else {
        OutPatientRequestHandOver values;
        values.IdNumber = patient;
        values.CashBasis = patient.startsWith(QLatin1Char('W'));  // a walk-in pays first
        dynamic_cast<HandOverTarget<OutPatientRequestHandOver>&>(*form).takeHandOver(values);
    }
    form->showModeless();
    for (const QString& name : dates) {
        auto* box = form->findChild<QLineEdit*>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY2(programDateForm().match(box->text()).hasMatch(),
                 qPrintable(name + QStringLiteral(" \"") + box->text() + QLatin1Char('"')));
    }
    QCOMPARE(foreignDates(form), QStringList());
    form->close();
}

// A list that does not take the whole screen keeps its columns' design widths: the cash-basis
// list's patient name at least its design width (wider when a name needs it), the registered
// out-patient picker's name column exactly its design width (wide enough already).
void TestWindowLayout::listsKeepTheirDesignWidthsWhereThereIsRoom() {
    MainWindowFixture f;
    registerProgramWindows();
    const auto hasRoom = [](const QWidget& window) {
        return window.width() < window.screen()->availableGeometry().width() - 16;
    };
    frmListCashInPatient& cash = FormRegistry::instance().get<frmListCashInPatient>();
    cash.showModeless();
    QVERIFY(cash.isVisible());
    QVERIFY(hasRoom(cash));
    QTableView* names = cash.ui().mfgrdPatient;
    QCOMPARE(names->model()->rowCount(), 1);
    QVERIFY2(names->columnWidth(2) >= twips(2500),
             qPrintable(QString::number(names->columnWidth(2))));
    cash.close();

    frmRegisteredOPD& picker = FormRegistry::instance().get<frmRegisteredOPD>();
    picker.setPatientRecord(QStringLiteral("CRUZ"));
    bool checked = false;
    f.modal.on<frmRegisteredOPD>([&](frmRegisteredOPD& p) {
        p.ui().chkCurrent->click();  // every registration
        QVERIFY(hasRoom(p));
        QVERIFY(p.ui().grdPatient->model()->rowCount() > 1);
        QCOMPARE(p.ui().grdPatient->columnWidth(1), twips(2000));
        checked = true;
        p.close();
    });
    picker.showModal();
    QVERIFY(checked);
}

void TestWindowLayout::worklistSpeaksTheUsersWords() {
    MainWindowFixture f;
    registerProgramWindows();
    Program().IsCancelMode = false;
    auto* list =
        qobject_cast<Form*>(FormRegistry::instance().window(QStringLiteral("frmResultEntry")));
    QVERIFY(list);
    list->showModeless();
    auto* grid = list->findChild<QTableView*>(QStringLiteral("mfgrdPatient"));
    QVERIFY(grid && grid->model()->rowCount() > 0);
    QStringList headings;
    for (int c = 0; c < 4; ++c) headings << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{"Trans. Date", "Charge Slip", "Patient Type", "Patient Name"}));
    // The grid shows the date-time in the program's form; the row keeps its stored value.
    const QModelIndex when = grid->model()->index(0, 0);
    const auto* records = qobject_cast<const RecordSetModel*>(grid->model());
    QVERIFY(records);
    const QString shown = records->shownText(when);
    QVERIFY2(QDateTime::fromString(shown, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).isValid(),
             qPrintable(shown));
    QVERIFY(db::fromIsoDateTime(when.data(Qt::EditRole).toString()).isValid());
    list->close();
}

void TestWindowLayout::readOnlyBoxesAreSkippedByTheKeyboard() {
    MainWindowFixture f;
    registerProgramWindows();
    const WaitingRequest request = waitingRequest(f.db.connection());
    Form* form =
        handOverTo(QStringLiteral("frmResult_QLB"),
                   ResultWindowHandOver{request.hospNum, request.idNum, request.requestNum, false});
    QVERIFY(form);
    form->showModeless();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The patient's and the request's read-only boxes are passed over.
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first);
    QCOMPARE(first->objectName(), QStringLiteral("txtResultDate"));
    auto* lastName = form->findChild<QLineEdit*>(QStringLiteral("txtLastName"));
    QVERIFY(lastName && lastName->isReadOnly());
    QVERIFY(!lastName->text().isEmpty());
    QCOMPARE(lastName->focusPolicy(), Qt::ClickFocus);
    QTest::keyClick(first, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next && next != first);
    auto* nextBox = qobject_cast<QLineEdit*>(next);
    QVERIFY2(!nextBox || !nextBox->isReadOnly(), qPrintable(next->objectName()));
    // A box the window unlocks takes Tab again.
    lastName->setReadOnly(false);
    QVERIFY(lastName->focusPolicy() & Qt::TabFocus);
    form->close();
}

void TestWindowLayout::designSizesFollowTheProgramFont() {
    // The design face is Arial 8.25: its digits are 6.1 pixels wide on average at 96 dpi.
    const QFontMetricsF metrics(QApplication::font());
    const QString digits = QStringLiteral("0123456789");
    const double programDigit = metrics.horizontalAdvance(digits) / digits.size();
    QVERIFY(designScale() >= 1.0);
    QVERIFY(designScale() * 6.109 >= programDigit - 0.01);
    QCOMPARE(twips(1500), qRound(100 * designScale()));
    // A text box a design made for a date-time shows one at the program's font.
    QVERIFY(QFontMetrics(QApplication::font())
                .horizontalAdvance(QStringLiteral("12/08/2026 02:20:00 PM")) <= twips(2000));
}

void TestWindowLayout::fieldsReadInWords_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::newRow("trans date") << "transdate" << QVariant("2026-12-08 14:20:00") << "Trans. Date"
                                << "12/08/2026 02:20:00 PM";
    QTest::newRow("charge slip") << "RefNum" << QVariant("C5001PA") << "Charge Slip"
                                 << "C5001PA";
    QTest::newRow("words from capitals")
        << "PatientName" << QVariant("REYES, ANA") << "Patient Name"
        << "REYES, ANA";
    QTest::newRow("room") << "RoomID" << QVariant("ICU-1") << "Room"
                          << "ICU-1";
    QTest::newRow("date alone") << "BilledDate" << QVariant("2026-12-11") << "Billed Date"
                                << "12/11/2026";
    QTest::newRow("midnight is a date")
        << "DcrDate" << QVariant("2026-12-11 00:00:00") << "Dcr. Date"
        << "12/11/2026";
    QTest::newRow("money") << "Amount" << QVariant(2040.0) << "Amount"
                           << "2040.00";
    QTest::newRow("money as text") << "TotalAmount" << QVariant("435825.6") << "Total Amount"
                                   << "435825.60";
    QTest::newRow("a time") << "AdmTime" << QVariant("22:46:55") << "Adm. Time"
                            << "10:46:55 PM";
    QTest::newRow("a code stays") << "ItemID" << QVariant("0012") << "Item Code"
                                  << "0012";
    QTest::newRow("words stay") << "Patient Name" << QVariant("X") << "Patient Name"
                                << "X";
    QTest::newRow("not a date") << "Remarks" << QVariant("2026-13-45 xx") << "Remarks"
                                << "2026-13-45 xx";
    QTest::newRow("quantity is no money") << "Quantity" << QVariant(2.5) << "Quantity"
                                          << "2.5";
    QTest::newRow("a class rate") << "RateA" << QVariant(1200) << "Rate A"
                                  << "1200.00";
    QTest::newRow("a selling price") << "SellingPriceIn" << QVariant(85.0) << "Selling Price In"
                                     << "85.00";
    QTest::newRow("a rate of the body is no money") << "HeartRate" << QVariant(72) << "Heart Rate"
                                                    << "72";
    QTest::newRow("a fixed-rate flag stays") << "FixRate" << QVariant("Y") << "Fix Rate"
                                             << "Y";
}

void TestWindowLayout::fieldsReadInWords() {
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    QCOMPARE(fieldHeading(field), heading);
    QCOMPARE(fieldText(field, value), text);
}

void TestWindowLayout::storedDatesShowInOneForm_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    QTest::newRow("stored date-time") << QVariant("2026-12-09 09:15:22") << "12/09/2026"
                                      << "12/09/2026 09:15:22 AM";
    QTest::newRow("afternoon") << QVariant("2026-12-13 16:20:00") << "12/13/2026"
                               << "12/13/2026 04:20:00 PM";
    QTest::newRow("midnight") << QVariant("2026-12-13 00:00:00") << "12/13/2026"
                              << "12/13/2026";
    QTest::newRow("stored date") << QVariant("1958-03-14") << "03/14/1958"
                                 << "03/14/1958";
    QTest::newRow("date value") << QVariant(QDate(2001, 2, 28)) << "02/28/2001"
                                << "02/28/2001";
    QTest::newRow("date-time value")
        << QVariant(QDateTime(QDate(2026, 12, 10), QTime(14, 2, 10))) << "12/10/2026"
        << "12/10/2026 02:02:10 PM";
    QTest::newRow("typed date") << QVariant("12/9/2026") << "12/09/2026"
                                << "12/09/2026";
    QTest::newRow("no date") << QVariant("For clearing") << "For clearing"
                             << "For clearing";
    QTest::newRow("a number") << QVariant("260003") << "260003"
                              << "260003";
    QTest::newRow("null") << QVariant() << ""
                          << "";
}

void TestWindowLayout::storedDatesShowInOneForm() {
    QFETCH(QVariant, stored);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    QCOMPARE(shownStoredDate(stored), date);
    QCOMPARE(shownStoredDateTime(stored), dateTime);
}

// The windows that move to the top-left corner and grow as they show: a window manager may
// frame them before they grew and leave their title bar above the screen, where no user can
// take hold of it. Each window comes back down until its title bar shows.
void TestWindowLayout::titleBarComesOntoTheScreen_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("out-patient charge entry") << "frmOutRequest";
    QTest::newRow("result entry") << "frmResult";
}

void TestWindowLayout::titleBarComesOntoTheScreen() {
    QFETCH(QString, window);
    MainWindowFixture f;
    Form* form = programWindow(window);
    QVERIFY(form);
    fillFromDemoHospital(form, waitingRequest(f.db.connection()));
    if (auto* outPatient = dynamic_cast<HandOverTarget<OutPatientRequestHandOver>*>(form))
        outPatient->takeHandOver({QStringLiteral("OP260102"), false, {}, {}, false});
    form->showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect screen = form->screen()->availableGeometry();
    QCOMPARE(form->frameGeometry().topLeft(), screen.topLeft());
    const int titleBar = form->geometry().top() - form->frameGeometry().top();
    QVERIFY2(titleBar > 0, "the platform draws no frame");

    // The window manager puts the frame higher than asked: the title bar is off the screen.
    FrameTops moves(form);
    const int tooHigh = screen.top() - titleBar - 10;
    form->windowHandle()->setFramePosition(QPoint(screen.left(), tooHigh));
    QTRY_VERIFY(moves.tops.contains(tooHigh));
    QTRY_COMPARE(form->frameGeometry().top(), screen.top());
    QCOMPARE(form->frameGeometry().left(), screen.left());
    form->close();
}

// The screen is the smallest the program is used on, 1366 by 768 at 96 dpi, or the one
// PULMODESK_TEST_SCREEN names ("1920x1080").
int main(int argc, char** argv) {
    QStringList size = QString::fromLocal8Bit(qgetenv("PULMODESK_TEST_SCREEN")).split('x');
    if (size.size() != 2) size = QStringList{QStringLiteral("1366"), QStringLiteral("768")};
    const QString config =
        QDir::temp().filePath(QStringLiteral("pulmodesk-screen-%1x%2.json").arg(size[0], size[1]));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,
                       "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(size[0], size[1])
                       .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowlayout.moc"
