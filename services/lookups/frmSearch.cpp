/*
 * A modal pick list. The caller sets SearchCaption, Criteria, Query and optionally DisableSearch,
 * shows the form, then reads Valid and ResultCode. Each "##" in the query's arguments is replaced
 * with the criteria, and the rows fill a record-set model shown in the grid: column 0 is the text,
 * column 1 the code. Typing in the box reruns the query, moving in the grid copies the current
 * row's text into the box, and Select or Enter records column 1 and closes.
 */
#include "services/lookups/frmSearch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"

namespace {

// The point size is set as a fraction, so sizes such as 9.75 keep their value.
QFont makeFont(const QString& family, double points, bool bold, bool italic = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace

void frmSearch::buildTitleBand(QWidget* content) {
    auto* band = new QWidget(content);
    // All three labels go into one grid cell, so they overlap in the same band instead of
    // stacking.
    auto* stack = new QGridLayout(band);
    stack->setContentsMargins(0, 0, 0, 0);
    m_ui.lblTitle = newControl<QLabel>(band, QStringLiteral("lblTitle"));
    m_ui.lblTitle->setFont(makeFont(QStringLiteral("Tahoma"), 18, true));
    m_ui.lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui.lblTitle->setAutoFillBackground(true);
    m_ui.lblTitle->setStyleSheet(
        QStringLiteral("background-color: #1f3f7a; color: #0b1d3d; padding-right: 10px;"));
    m_ui.lblTitle->setMinimumHeight(52);
    // The transparent title lies over the coloured one, a little up and left: a shadowed title.
    m_ui.lblSTitle = newControl<QLabel>(band, QStringLiteral("lblSTitle"));
    m_ui.lblSTitle->setFont(makeFont(QStringLiteral("Tahoma"), 18, true));
    m_ui.lblSTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui.lblSTitle->setAttribute(Qt::WA_TranslucentBackground);
    m_ui.lblSTitle->setStyleSheet(
        QStringLiteral("background: transparent; color: white; padding-right: 12px; "
                       "padding-bottom: 2px;"));
    m_ui.lblHospital = newControl<QLabel>(band, QStringLiteral("lblHospital"));
    m_ui.lblHospital->setFont(makeFont(QStringLiteral("Arial"), 9.75, true, true));
    // The hospital name sits at the bottom left of the band, under the right-aligned titles.
    m_ui.lblHospital->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_ui.lblHospital->setStyleSheet(
        QStringLiteral("background: transparent; color: yellow; padding: 0 0 4px 8px;"));
    stack->addWidget(m_ui.lblTitle, 0, 0);
    stack->addWidget(m_ui.lblSTitle, 0, 0);
    stack->addWidget(m_ui.lblHospital, 0, 0);
    // Needs the vertical layout of content, so buildUi must create that layout before calling
    // this.
    static_cast<QVBoxLayout*>(content->layout())->addWidget(band);
}

void frmSearch::buildUi(QWidget* content) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(8400), twips(6870));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 6);
    buildTitleBand(content);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(8, 4, 8, 0);
    m_ui.txtSearchStr = newControl<QLineEdit>(content, QStringLiteral("txtSearchStr"));
    m_ui.txtSearchStr->setFont(makeFont(QStringLiteral("Arial"), 9, true));
    m_ui.txtSearchStr->setStyleSheet(QStringLiteral("color: #00008b;"));
    m_ui.chkAutoSearch = newControl<QCheckBox>(content, QStringLiteral("chkAutoSearch"),
                                               QStringLiteral("AutoSearch"));
    m_ui.chkAutoSearch->setChecked(true);
    searchRow->addWidget(m_ui.txtSearchStr, 1);
    searchRow->addWidget(m_ui.chkAutoSearch);
    layout->addLayout(searchRow);

    m_ui.fraDispWinFrame = newControl<QGroupBox>(content, QStringLiteral("fraDispWinFrame"),
                                                 QStringLiteral("Records List"));
    auto* frameLayout = new QVBoxLayout(m_ui.fraDispWinFrame);
    m_ui.grdDispWindow = newRecordGrid(m_ui.fraDispWinFrame, QStringLiteral("grdDispWindow"));
    m_ui.grdDispWindow->verticalHeader()->setFixedWidth(twips(200));
    QFont headerFont = m_ui.grdDispWindow->horizontalHeader()->font();
    headerFont.setBold(true);
    m_ui.grdDispWindow->horizontalHeader()->setFont(headerFont);
    m_ui.model = new RecordSetModel(m_ui.grdDispWindow);
    m_ui.grdDispWindow->setModel(m_ui.model);
    frameLayout->addWidget(m_ui.grdDispWindow);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(8, 0, 8, 0);
    frameRow->addWidget(m_ui.fraDispWinFrame);
    layout->addLayout(frameRow, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    auto* helpPicture = new QLabel(content);
    helpPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(20, 20));
    m_ui.lblHelpTip =
        newControl<QLabel>(content, QStringLiteral("lblHelpTip"), QStringLiteral("Help Tip"));
    m_ui.cmdSelect =
        newControl<QPushButton>(content, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    // With auto-default off, Enter does not press a button; Enter is handled in the event filter
    // instead.
    m_ui.cmdSelect->setAutoDefault(false);
    m_ui.cmdCancel =
        newControl<QPushButton>(content, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    m_ui.cmdCancel->setAutoDefault(false);
    buttons->addWidget(helpPicture);
    buttons->addWidget(m_ui.lblHelpTip);
    buttons->addStretch(1);
    buttons->addWidget(m_ui.cmdSelect);
    buttons->addWidget(m_ui.cmdCancel);
    layout->addLayout(buttons);

    connect(m_ui.cmdSelect, &QPushButton::clicked, this, &frmSearch::choose);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, &frmSearch::cancel);
    connect(m_ui.txtSearchStr, &QLineEdit::textChanged, this, &frmSearch::onSearchTextChanged);
    connect(m_ui.grdDispWindow->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmSearch::onCurrentCellChanged);
    // A double click picks the row only while Select is enabled, which needs rows in the list and
    // search not disabled.
    connect(m_ui.grdDispWindow, &QTableView::doubleClicked, this, [this] {
        if (m_ui.cmdSelect->isEnabled()) choose();
    });
    // The filter routes the box's key presses and focus, and the grid's key presses, to
    // eventFilter.
    m_ui.txtSearchStr->installEventFilter(this);
    m_ui.grdDispWindow->installEventFilter(this);
    KeyFilters::escapeCloses(this);
}

void frmSearch::onLoad() {
    // The result and the typed flag are reset each time the form loads, so a previous pick never
    // carries over.
    m_valid = false;
    m_typedKey = false;
    setWindowTitle(SearchCaption);
    m_ui.lblTitle->setText(SearchCaption);
    m_ui.lblSTitle->setText(SearchCaption);
    m_ui.lblHospital->setText(Program().HospCompany);
    // Signals are blocked so that setting the criteria does not reach onSearchTextChanged.
    m_ui.txtSearchStr->blockSignals(true);
    m_ui.txtSearchStr->setText(Criteria);
    m_ui.txtSearchStr->blockSignals(false);
    // With search disabled, no query runs and Select stays disabled, so the grid shows whatever
    // the model already holds and nothing can be chosen.
    if (DisableSearch) {
        m_ui.txtSearchStr->setEnabled(false);
        m_ui.cmdSelect->setEnabled(false);
    } else {
        RunQuery();
    }
    m_ui.grdDispWindow->setColumnWidth(0, twips(4150));
    m_ui.grdDispWindow->setColumnWidth(1, twips(1500));
    // Centres the form on the available area of its screen.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (DisableSearch)
        m_ui.grdDispWindow->setFocus();
    else
        m_ui.txtSearchStr->setFocus();
}

void frmSearch::changeEvent(QEvent* event) {
    FormWithControls::changeEvent(event);
    // Focus goes back to the box or grid only when the loaded form becomes active, for example
    // after a message box closes.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !isLoaded()) return;
    if (DisableSearch)
        m_ui.grdDispWindow->setFocus();
    else
        m_ui.txtSearchStr->setFocus();
}

void frmSearch::RunQuery() {
    QStringList arguments = Query.arguments;
    // Example: arguments {"0", "##"} with Criteria "XR" become {"0", "XR"}; every "##" inside an
    // argument is replaced, not only a whole argument.
    for (QString& argument : arguments) argument.replace(QStringLiteral("##"), Criteria);
    try {
        m_ui.model->setRecordSet(MainConnection().call(
            Query.procedure, QVariantList(arguments.begin(), arguments.end())));
    } catch (const db::DbError& e) {
        m_ui.model->clear();
        MsgBox(e.message(), vbCritical);
    }
    // Select follows the row count, so an empty result cannot be chosen.
    m_ui.cmdSelect->setEnabled(hasRows());
    // The list starts on its first row, as a freshly bound grid does; the search box keeps
    // what the user typed.
    if (hasRows()) setCurrentRowQuietly(0);
}

bool frmSearch::hasRows() const { return m_ui.model->rowCount() > 0; }

void frmSearch::setCurrentRowQuietly(int row) {
    // m_quietMove makes onCurrentCellChanged ignore this move, so the first row's text does not
    // overwrite what was typed.
    m_quietMove = true;
    m_ui.grdDispWindow->setCurrentIndex(m_ui.model->index(row, 0));
    m_quietMove = false;
}

void frmSearch::makeTopRowCurrent() {
    if (!hasRows()) return;
    // rowAt(0) is the row at the grid's top edge; -1, when no row lies there, becomes row 0.
    const int top = std::max(0, m_ui.grdDispWindow->rowAt(0));
    // Moving to the row the list already stands on is no move: nothing is written.
    m_ui.grdDispWindow->setCurrentIndex(m_ui.model->index(top, 0));
}

void frmSearch::onCurrentCellChanged() {
    if (m_quietMove) return;
    const QModelIndex current = m_ui.grdDispWindow->currentIndex();
    if (!current.isValid()) return;
    // Writing the box fires onSearchTextChanged, which reruns the query only while m_typedKey is
    // set.
    m_ui.txtSearchStr->setText(m_ui.model->index(current.row(), 0).data().toString());
}

void frmSearch::onSearchTextChanged(const QString& text) {
    // Only a text change that follows a key press in the box reruns the query; the flag is cleared
    // after each run.
    if (!m_typedKey) return;
    Criteria = text;
    RunQuery();
    m_typedKey = false;
}

bool frmSearch::searchBoxKey(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        // Down moves from the box to the grid's top visible row without choosing it.
        case Qt::Key_Down:
            makeTopRowCurrent();
            m_ui.grdDispWindow->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter picks the top visible row, which may differ from the highlighted one; with no
            // rows the key is swallowed and nothing happens.
            if (hasRows()) {
                makeTopRowCurrent();
                choose();
            }
            return true;
        default:
            break;
    }
    // Set before the text changes, so the textChanged this key causes reruns the query.
    m_typedKey = true;
    const QString upper = key->text().toUpper();
    // Keys whose text has no lower case, such as digits, Backspace or capitals, pass to the box
    // unchanged.
    if (upper == key->text()) return false;
    // Typed letters go into the box upper-cased.
    QKeyEvent upperKey(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                       key->count());
    // Example: "a" is resent to the box as "A". The filter sees that new event too, but its text
    // is already upper case, so it passes through.
    QCoreApplication::sendEvent(m_ui.txtSearchStr, &upperKey);
    return true;
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.txtSearchStr && event->type() == QEvent::KeyPress)
        return searchBoxKey(event);
    if (watched == m_ui.txtSearchStr && event->type() == QEvent::FocusIn) {
        // Deferred by a zero timer, so the text is selected after the focus-in has been fully
        // handled.
        QTimer::singleShot(0, m_ui.txtSearchStr, &QLineEdit::selectAll);
        return false;
    }
    if (watched == m_ui.grdDispWindow && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the grid chooses the current row, and the key is consumed even when Select is
        // disabled.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_ui.cmdSelect->isEnabled()) choose();
            return true;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

void frmSearch::choose() {
    const QModelIndex current = m_ui.grdDispWindow->currentIndex();
    if (!hasRows() || !current.isValid()) return;
    // The code comes from column 1 of the current row; column 0 is the text shown in the box.
    m_resultCode = m_ui.model->index(current.row(), 1).data().toString();
    m_valid = true;
    // unload closes the form; the caller then reads Valid and ResultCode.
    unload();
}

void frmSearch::cancel() {
    // Only the flag is cleared and ResultCode keeps its last value, so callers check Valid first.
    m_valid = false;
    unload();
}
