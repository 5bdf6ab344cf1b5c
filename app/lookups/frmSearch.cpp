/*
 * A modal pick-list window. Before loading, the caller sets SearchCaption, Criteria, Query and
 * DisableSearch. onLoad runs the procedure in Query, with every "##" in its arguments replaced by
 * Criteria, and shows the rows in a RecordSetModel. Keys typed into the search box re-run the
 * query, and moving the grid's current row copies that row's column 0 into the box. choose stores
 * column 1 of the current row and sets m_valid; cancel clears m_valid; both then unload the
 * window.
 */
#include "app/lookups/frmSearch.h"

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

#include "app/ProgramContext.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"

namespace {

// Builds a font from a family, a point size (fractional sizes allowed) and bold and italic flags.
QFont makeFont(const QString& family, double points, bool bold, bool italic = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace

// All three labels share grid cell (0,0), so they are drawn on top of each other in the order they
// were added.
void frmSearch::buildTitleBand(QWidget* content) {
    auto* band = new QWidget(content);
    auto* stack = new QGridLayout(band);
    stack->setContentsMargins(0, 0, 0, 0);
    m_lblTitle = new QLabel(band);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setFont(makeFont(QStringLiteral("Tahoma"), 18, true));
    m_lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblTitle->setAutoFillBackground(true);
    // The dark text on the dark background forms the shadow beneath the white title added next.
    m_lblTitle->setStyleSheet(QStringLiteral("background-color: #1f3f7a; color: #0b1d3d; padding-right: 10px;"));
    m_lblTitle->setMinimumHeight(52);
    // The transparent title lies over the coloured one, a little up and left: a shadowed title.
    m_lblSTitle = new QLabel(band);
    m_lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    m_lblSTitle->setFont(makeFont(QStringLiteral("Tahoma"), 18, true));
    m_lblSTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblSTitle->setAttribute(Qt::WA_TranslucentBackground);
    m_lblSTitle->setStyleSheet(QStringLiteral("background: transparent; color: white; padding-right: 12px; "
                                              "padding-bottom: 2px;"));
    m_lblHospital = new QLabel(band);
    m_lblHospital->setObjectName(QStringLiteral("lblHospital"));
    m_lblHospital->setFont(makeFont(QStringLiteral("Arial"), 9.75, true, true));
    m_lblHospital->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_lblHospital->setStyleSheet(QStringLiteral("background: transparent; color: yellow; padding: 0 0 4px 8px;"));
    stack->addWidget(m_lblTitle, 0, 0);
    stack->addWidget(m_lblSTitle, 0, 0);
    stack->addWidget(m_lblHospital, 0, 0);
    // The cast to QVBoxLayout is not checked, so this must run after buildUi has given content its
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(content->layout())->addWidget(band);
}

void frmSearch::buildUi(QWidget* content) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(8400), twips(6870));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 6);
    buildTitleBand(content);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(8, 4, 8, 0);
    m_txtSearchStr = new QLineEdit(content);
    m_txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    m_txtSearchStr->setFont(makeFont(QStringLiteral("Arial"), 9, true));
    m_txtSearchStr->setStyleSheet(QStringLiteral("color: #00008b;"));
    m_chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), content);
    m_chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
    m_chkAutoSearch->setChecked(true);
    searchRow->addWidget(m_txtSearchStr, 1);
    searchRow->addWidget(m_chkAutoSearch);
    layout->addLayout(searchRow);

    m_fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), content);
    m_fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    auto* frameLayout = new QVBoxLayout(m_fraDispWinFrame);
    m_grdDispWindow = newRecordGrid(m_fraDispWinFrame, QStringLiteral("grdDispWindow"));
    m_grdDispWindow->verticalHeader()->setFixedWidth(twips(200));
    QFont headerFont = m_grdDispWindow->horizontalHeader()->font();
    headerFont.setBold(true);
    m_grdDispWindow->horizontalHeader()->setFont(headerFont);
    m_model = new RecordSetModel(m_grdDispWindow);
    m_grdDispWindow->setModel(m_model);
    frameLayout->addWidget(m_grdDispWindow);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(8, 0, 8, 0);
    frameRow->addWidget(m_fraDispWinFrame);
    layout->addLayout(frameRow, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    auto* helpPicture = new QLabel(content);
    helpPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(20, 20));
    m_lblHelpTip = new QLabel(QStringLiteral("Help Tip"), content);
    m_lblHelpTip->setObjectName(QStringLiteral("lblHelpTip"));
    m_cmdSelect = new QPushButton(QStringLiteral("&Select"), content);
    m_cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // With autoDefault off, neither button becomes the default on focus; Return is handled only in
    // eventFilter.
    m_cmdSelect->setAutoDefault(false);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), content);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    buttons->addWidget(helpPicture);
    buttons->addWidget(m_lblHelpTip);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdSelect);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons);

    connect(m_cmdSelect, &QPushButton::clicked, this, &frmSearch::choose);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmSearch::cancel);
    connect(m_txtSearchStr, &QLineEdit::textChanged, this, &frmSearch::onSearchTextChanged);
    // Moving the current row copies that row's text into the search box (see
    // onCurrentCellChanged).
    connect(m_grdDispWindow->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmSearch::onCurrentCellChanged);
    connect(m_grdDispWindow, &QTableView::doubleClicked, this, [this] {
        // Select is enabled only when the last query returned rows and searching is not disabled,
        // so a double-click on an empty or fixed list does nothing.
        if (m_cmdSelect->isEnabled()) choose();
    });
    // Both controls are filtered so that Return, Down and upper-casing are handled in one place
    // (eventFilter).
    m_txtSearchStr->installEventFilter(this);
    m_grdDispWindow->installEventFilter(this);
    KeyFilters::escapeCloses(this);
}

void frmSearch::onLoad() {
    // The result and the typed-key flag are reset on every load, so a reused window starts with no
    // valid pick.
    m_valid = false;
    m_typedKey = false;
    setWindowTitle(SearchCaption);
    m_lblTitle->setText(SearchCaption);
    m_lblSTitle->setText(SearchCaption);
    m_lblHospital->setText(Program().HospCompany);
    // Signals are blocked so that placing Criteria in the box does not reach onSearchTextChanged.
    m_txtSearchStr->blockSignals(true);
    m_txtSearchStr->setText(Criteria);
    m_txtSearchStr->blockSignals(false);
    // With searching disabled, no query runs and Select is disabled, so the window can only be
    // left without a pick.
    if (DisableSearch) {
        m_txtSearchStr->setEnabled(false);
        m_cmdSelect->setEnabled(false);
    } else {
        RunQuery();
    }
    m_grdDispWindow->setColumnWidth(0, twips(4150));
    m_grdDispWindow->setColumnWidth(1, twips(1500));
    // Centres the window on the available area of its screen; it stays where it is when it has no
    // screen.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (DisableSearch)
        m_grdDispWindow->setFocus();
    else
        m_txtSearchStr->setFocus();
}

void frmSearch::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    // Focus is restored each time the loaded window becomes active again.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !isLoaded()) return;
    if (DisableSearch)
        m_grdDispWindow->setFocus();
    else
        m_txtSearchStr->setFocus();
}

void frmSearch::RunQuery() {
    // A copy is edited so that the "##" markers in Query stay intact for later runs. For example,
    // with arguments {"##%", "X"} and Criteria "SM", the call receives {"SM%", "X"}.
    QStringList arguments = Query.arguments;
    for (QString& argument : arguments) argument.replace(QStringLiteral("##"), Criteria);
    try {
        m_model->setRecordSet(MainConnection().call(Query.procedure, QVariantList(arguments.begin(), arguments.end())));
    } catch (const db::DbError& e) {
        m_model->clear();
        MsgBox(e.message(), vbCritical);
    }
    // This runs after the try, so Select also follows a failed query.
    m_cmdSelect->setEnabled(hasRows());
    // The list starts on its first row, as a freshly bound grid does; the search box keeps
    // what the user typed.
    if (hasRows()) setCurrentRowQuietly(0);
}

bool frmSearch::hasRows() const { return m_model->rowCount() > 0; }

void frmSearch::setCurrentRowQuietly(int row) {
    // onCurrentCellChanged reads this flag and ignores moves made while it is set.
    m_quietMove = true;
    m_grdDispWindow->setCurrentIndex(m_model->index(row, 0));
    m_quietMove = false;
}

void frmSearch::makeTopRowCurrent() {
    if (!hasRows()) return;
    // rowAt(0) returns -1 when no row is at the top edge, and max turns that into row 0; otherwise
    // the top visible row is used.
    const int top = std::max(0, m_grdDispWindow->rowAt(0));
    // Moving to the row the list already stands on is no move: nothing is written.
    m_grdDispWindow->setCurrentIndex(m_model->index(top, 0));
}

void frmSearch::onCurrentCellChanged() {
    if (m_quietMove) return;
    const QModelIndex current = m_grdDispWindow->currentIndex();
    if (!current.isValid()) return;
    // Setting the text emits textChanged. onSearchTextChanged ignores it unless a key press has
    // just set m_typedKey.
    m_txtSearchStr->setText(m_model->index(current.row(), 0).data().toString());
}

void frmSearch::onSearchTextChanged(const QString& text) {
    // Only a text change that follows a key press re-runs the query; text set by code is ignored.
    if (!m_typedKey) return;
    Criteria = text;
    RunQuery();
    // The flag is cleared after the query, so the next change must again come from a key.
    m_typedKey = false;
}

bool frmSearch::searchBoxKey(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Down:
            // Down moves focus into the grid on its top visible row, and the key is consumed.
            makeTopRowCurrent();
            m_grdDispWindow->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return picks the top visible row, not necessarily the current one; with no rows it
            // is consumed and does nothing.
            if (hasRows()) {
                makeTopRowCurrent();
                choose();
            }
            return true;
        default:
            break;
    }
    // Any other key marks the next text change as typed by the user.
    m_typedKey = true;
    const QString upper = key->text().toUpper();
    // Text that is already upper-case, which includes digits, symbols and keys with no text, goes
    // to the box unchanged.
    if (upper == key->text()) return false;
    // Typed letters go into the box upper-cased.
    QKeyEvent upperKey(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(m_txtSearchStr, &upperKey);
    return true;
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtSearchStr && event->type() == QEvent::KeyPress) return searchBoxKey(event);
    if (watched == m_txtSearchStr && event->type() == QEvent::FocusIn) {
        // selectAll is queued so that it runs after the focus change has been processed, rather
        // than inside it.
        QTimer::singleShot(0, m_txtSearchStr, &QLineEdit::selectAll);
        return false;
    }
    if (watched == m_grdDispWindow && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // In the grid, Return picks the current row, but only while Select is enabled.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_cmdSelect->isEnabled()) choose();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmSearch::choose() {
    const QModelIndex current = m_grdDispWindow->currentIndex();
    // With no rows or no current cell, the window stays open and no result is set.
    if (!hasRows() || !current.isValid()) return;
    // Column 1 holds the code handed back to the caller; column 0 is the text shown in the search
    // box.
    m_resultCode = m_model->index(current.row(), 1).data().toString();
    m_valid = true;
    unload();
}

void frmSearch::cancel() {
    m_valid = false;
    unload();
}
