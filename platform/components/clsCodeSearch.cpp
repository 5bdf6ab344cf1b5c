/*
 * Runs a code-search look-up and copies the found entry into its mode's record field.
 * SearchListing first tries the typed key as an exact code through the mode's record query.
 * Failing that, it shows the shared pick-list window modally and, for modes with a record query,
 * re-reads the picked code's full row. takeRecord maps that row's columns onto the mode's struct.
 * Cancelled tells the caller whether the list was closed without a choice.
 */
#include "platform/components/clsCodeSearch.h"

#include "platform/components/CodeSearchModes.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/RecordSet.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"

Money clsCodeSearch::ExamEntry::rate(const QString& rateClass) const {
    // Only one letter counts, after trimming and upper-casing: " b " gives RateB, while "AB" or ""
    // give a default Money.
    const QString letter = rateClass.trimmed().toUpper();
    if (letter.size() != 1) return {};
    switch (letter.at(0).toLatin1()) {
        case 'A':
            return RateA;
        case 'B':
            return RateB;
        case 'C':
            return RateC;
        case 'D':
            return RateD;
        case 'E':
            return RateE;
        case 'F':
            return RateF;
        case 'G':
            return RateG;
        case 'H':
            return RateH;
        default:
            return {};
    }
}

void clsCodeSearch::Initialize_Classes() { m_initialised = true; }

bool clsCodeSearch::SearchListing(const QString& key, int mode) {
    const CodeSearchMode list = codeSearchMode(mode, OtherSectionID.trimmed());
    // OtherSectionID is trimmed before it limits the section queries. An unknown mode or a missing
    // connection shows a message and counts as cancelled.
    if (list.mode < 0 || !Connection) {
        MsgBox(QStringLiteral("This code list is not available."), vbExclamation);
        Cancelled = true;
        return false;
    }
    Cancelled = false;
    // An exact code match skips the window entirely. Modes without a record query (0 and 13)
    // always open the list.
    if (!list.recordSql.isEmpty() && !key.trimmed().isEmpty() && findByCode(list, key.trimmed()))
        return true;

    frmCodeSearchList& window = FormRegistry::instance().get<frmCodeSearchList>();
    window.setList(list, Connection, key);
    window.showModal();
    // The choice is read after showModal returns. An empty result means the window was closed
    // without a choice.
    const QStringList picked = window.pickedValues();
    Cancelled = picked.isEmpty();
    if (Cancelled) return false;
    // If the record query no longer finds a picked code, the result is false with Cancelled left
    // false.
    switch (mode) {
        // Modes 0 and 13 fill their record straight from the list columns, in the order of their
        // SELECT.
        case 0:
            AddressRecord = {picked.value(0), picked.value(1), picked.value(2)};
            return true;
        case 13:
            CivilStatusRecord = {picked.value(0), picked.value(1)};
            return true;
        default:
            // The list shows a few columns; the record is read whole by the picked code.
            return findByCode(list, picked.value(0));
    }
}

bool clsCodeSearch::findByCode(const CodeSearchMode& list, const QString& code) {
    // The mode's binds are copied, so :Code is added without changing the list. For example, mode
    // 25 in section X binds Section=X and Code=the key.
    QVariantMap binds = list.binds;
    binds.insert(QStringLiteral("Code"), code);
    const db::RecordSet record = Connection->open(list.recordSql, binds);
    // An empty result leaves the mode's record as it was.
    if (record.isEmpty()) return false;
    takeRecord(list.mode, record);
    return true;
}

void clsCodeSearch::takeRecord(int mode, const db::RecordSet& r) {
    // Rate columns go through Money::fromVariant; text columns are read with the record set's
    // text().
    const auto money = [&r](const char* column) {
        return Money::fromVariant(r.value(QLatin1String(column)));
    };
    switch (mode) {
        case 1:
            DoctorRecord = {r.text(QStringLiteral("DoctorID")), r.text(QStringLiteral("LastName")),
                            r.text(QStringLiteral("FirstName")),
                            r.text(QStringLiteral("MiddleName"))};
            break;
        case 16:
            DosageRecord = {r.text(QStringLiteral("DosageID")), r.text(QStringLiteral("Dosage")),
                            r.text(QStringLiteral("Frequency"))};
            break;
        case 21:
            OtherRevenueRecord = {r.text(QStringLiteral("OtherRevenueID")),
                                  r.text(QStringLiteral("OtherRevenue")), money("RateA"),
                                  r.text(QStringLiteral("FixRate"))};
            break;
        case 25:
            ZORExamRecord = {r.text(QStringLiteral("ZorExamID")),
                             r.text(QStringLiteral("ZorExam")),
                             money("RateA"),
                             money("RateB"),
                             money("RateC"),
                             money("RateD"),
                             money("RateE"),
                             money("RateF"),
                             money("RateG"),
                             money("RateH"),
                             money("Outpatient"),
                             r.text(QStringLiteral("FixRate"))};
            break;
        // Modes 0 and 13 never get here, since they have no record query to call findByCode with.
        default:
            break;
    }
}
