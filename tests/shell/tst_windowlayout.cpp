// Every registered window, opened on the demo hospital on a 1366 by 768 screen, shows what it
// holds: no box narrower than its text, no heading, caption or title cut, nothing off the
// screen; the keyboard starts in the first box the user can change.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include "patients/ChargeEntryHandOver.h"
#include "platform/database/Connection.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/FieldDisplay.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"
#include "platform/ui/RecordSetModel.h"
#include "platform/ui/WindowFit.h"
#include "results/ResultHandOver.h"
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

// The first value of a grid column that its column cuts.
QString widestValue(const QTableView* grid, int column) {
    const auto* records = qobject_cast<const RecordSetModel*>(grid->model());
    const QFontMetrics metrics(grid->font());
    const int room = grid->columnWidth(column) - 6;
    for (int row = 0; row < std::min(grid->model()->rowCount(), 100); ++row) {
        const QModelIndex index = grid->model()->index(row, column);
        const QString text =
            records ? records->shownText(index) : index.data(Qt::DisplayRole).toString();
        if (metrics.horizontalAdvance(text) > room) return text;
    }
    return QString();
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
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!shown(grid) || !grid->model()) continue;
        QHeaderView* header = grid->horizontalHeader();
        if (header->isHidden()) continue;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            const QString heading =
                grid->model()->headerData(c, Qt::Horizontal).toString().trimmed();
            if (!heading.isEmpty() && header->sectionSize(c) < header->sectionSizeHint(c))
                cut << QStringLiteral("heading %1 \"%2\"").arg(nameOf(grid), heading);
            else if (const QString value = widestValue(grid, c); !value.isEmpty())
                cut << QStringLiteral("value %1 \"%2\"").arg(nameOf(grid), value);
        }
    }
    for (QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
        if (!shown(list)) continue;
        const QFontMetrics metrics(list->font());
        for (int c = 0; c < list->columnCount(); ++c) {
            if (list->isColumnHidden(c)) continue;
            const int room = list->columnWidth(c);
            const QString heading = list->headerItem()->text(c);
            if (list->header()->sectionSize(c) < list->header()->sectionSizeHint(c))
                cut << QStringLiteral("heading %1 \"%2\"").arg(nameOf(list), heading);
            for (int r = 0; r < list->topLevelItemCount(); ++r) {
                const QTreeWidgetItem* item = list->topLevelItem(r);
                const int icon = item->icon(c).isNull() ? 0 : list->iconSize().width() + 4;
                if (metrics.horizontalAdvance(item->text(c)) + icon + 8 > room) {
                    cut << QStringLiteral("cell %1 \"%2\"").arg(nameOf(list), item->text(c));
                    break;
                }
            }
        }
    }
    return cut;
}

}  // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void everyWindowShowsWhatItHolds();
    void worklistSpeaksTheUsersWords();
    void readOnlyBoxesAreSkippedByTheKeyboard();
    void designSizesFollowTheProgramFont();
    void fieldsReadInWords_data();
    void fieldsReadInWords();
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
        form->showModeless();
        if (!form->isLoaded() || !form->isVisible()) continue;  // its load closed it again
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ++checked;
        for (const QString& cut : cutTexts(form)) failures << name + QStringLiteral(": ") + cut;
        form->close();
    }
    QVERIFY2(checked > 30, qPrintable(QString::number(checked)));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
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

// The screen is the smallest the program is used on: 1366 by 768 at 96 dpi.
int main(int argc, char** argv) {
    const QString config = QDir::temp().filePath(QStringLiteral("pulmodesk-screen-1366.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366,
                       "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowlayout.moc"
