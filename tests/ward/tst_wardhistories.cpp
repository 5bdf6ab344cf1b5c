// Generated histories of O'BRIEN's askings of one item at the ward, as the ward's programs, the
// pharmacy's and the emergency room's leave them: one to four askings at different moments (some
// only a little over a minute apart), each with its rows in both request files or in one (deleted
// or never written), its quantity in each file as asked, NULL or '', its letters any the programs
// write, its dates in the forms the date reader takes, with and without request numbers, its
// request number or item in some askings with a tab, a line break or a no-break space around it,
// and another department's asking of the same item to the pharmacy beside them (among the askings
// to the pharmacy, sometimes the emergency room's of the same request within a minute of one of
// the department's, whose log-book row names no department, as the department's own log-book row
// sometimes does). Between the windows' roads the ward changes a row: re-dates it by 30 seconds or
// two minutes or writes its moment in another form, swaps it with another row of its file, deletes
// it and writes another request's or asking's row under its number, or blanks its requesting
// department. The history knows which asking each row is wherever the ward moves it. Through the
// roads (the department's charge, a line's result and its cancellation; the inbox's print flag
// and Revoke; the pharmacy status window's Revoke), no row of another asking, request or
// admission changes, what each road says is true of its asking's own rows, and a row a road
// showed or a line kept is never left with a letter its road did not give it; a save refused
// after the ward's change goes through once the request is chosen again. Named shapes beside
// them: a charged line's row moved onto the moment of another line of the slip; two rows the
// window showed that swap numbers, each still pending and of the request; the inbox acting after
// a row was moved or swapped; a listed pharmacy line whose row now holds the emergency room's
// asking of the same number, item and moment.
#include <QSet>
#include <QTest>
#include <array>
#include <optional>
#include <random>
#include <string_view>

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "tests/support/TestMain.h"
#include "tests/ward/WardRowsFixture.h"

using namespace wardrows;

namespace {

// A requesting department that names none: NULL, '' or blanks.
const QStringList kNoDepartment = {"~", "", "  "};
// The white space the ward's and the pharmacy's programs leave around a number.
const QStringList kWhiteSpace = {QStringLiteral("\t"),     QStringLiteral("\r"),
                                 QStringLiteral("\n"),     QStringLiteral("\r\n"),
                                 QStringLiteral("\u00A0"), QStringLiteral(" \t "),
                                 QStringLiteral("\u00A0 ")};

// `text` with that white space written out, for a message.
QString visibly(QString text) {
    return text.replace(u'\t', QLatin1String("\\t"))
        .replace(u'\r', QLatin1String("\\r"))
        .replace(u'\n', QLatin1String("\\n"))
        .replace(QChar(0x00A0), QLatin1String("\\xa0"));
}

// One asking of the department's: its row of each file ("N3", "L5"; empty when the file holds
// none) and its moment.
struct Asking {
    QString communication, logBook;
    QDateTime at;
    bool toTheSecond = false;  // another asking is within three minutes: its dates name seconds
};

struct History {
    QStringList rows;  // in writeWardRow's form
    QList<Asking> askings;
    bool oneRequest = true;  // the department's askings share one request number
    // Another department's askings of the request within a minute of one of the department's.
    QList<QDateTime> othersNear;
    QString shown() const {
        QStringList visible;
        for (const QString& row : rows) visible << visibly(row);
        return visible.join(QLatin1Char('\n'));
    }
    int askingOf(const QString& row) const {
        for (int k = 0; k < askings.size(); ++k)
            if (askings[k].communication == row || askings[k].logBook == row) return k;
        return -1;
    }
};

// The forms in which the ward's programs write a request date; a day alone names no time.
struct DateForm {
    const char* format;
    bool dayAlone;
    bool withSeconds() const {
        return std::string_view(format).find("ss") != std::string_view::npos;
    }
};
constexpr DateForm kDateForms[] = {{"yyyy-MM-dd HH:mm:ss", false},
                                   {"yyyy-MM-dd HH:mm", false},
                                   {"yyyy-MM-dd HH:mm:ss.zzz", false},
                                   {"yyyy-MM-ddTHH:mm:ss", false},
                                   {"yyyy/MM/dd HH:mm:ss", false},
                                   {"M/d/yyyy h:mm:ss AP", false},
                                   {"M/d/yyyy h:mm AP", false},
                                   {"MM/dd/yyyy hh:mm:ss ap", false},
                                   {"M/d/yyyy H:mm:ss", false},
                                   {"M/d/yyyy h:mmAP", false},
                                   {"M/d/yyyy  h:mm AP", false},
                                   {"yyyy-MM-dd", true},
                                   {"M/d/yyyy", true}};

// What a request date written in one of the forms names: a day, with its time unless it is a day
// alone.
struct WrittenMoment {
    QDate day;
    QDateTime at;  // invalid for a day alone
};
WrittenMoment writtenMoment(const QString& text) {
    for (const DateForm& form : kDateForms) {
        if (form.dayAlone) {
            const QDate day = QDate::fromString(text, QLatin1String(form.format));
            if (day.isValid()) return {day, {}};
        } else if (const QDateTime at = QDateTime::fromString(text, QLatin1String(form.format));
                   at.isValid()) {
            return {at.date(), at};
        }
    }
    return {};
}

// Whether two request dates name one asking: two times no more than a minute apart, or a day
// alone and a date of its day.
bool oneMoment(const QString& date, const QString& otherDate) {
    const WrittenMoment one = writtenMoment(date), other = writtenMoment(otherDate);
    if (!one.day.isValid() || !other.day.isValid()) return false;
    if (one.at.isValid() && other.at.isValid()) return std::abs(one.at.secsTo(other.at)) <= 60;
    return one.day == other.day;
}

const QStringList kPendingLetters = {"", "~", " "};
const QStringList kEveryLetter = {"", "~", " ", "W", "C", "1", "X", "R"};

// Makes histories from one seed: the same histories at every run.
class HistoryMaker {
public:
    explicit HistoryMaker(quint32 seed) : random(seed) {}

    // A history of the department's own request of its ABG (`toPharmacy` false), or of its
    // askings of a medicine to the pharmacy or the central supply.
    History make(bool toPharmacy) {
        History history;
        const int askings = 1 + below(4);
        const int numbering = below(3);  // none, one number for all, a number each
        history.oneRequest = numbering != 2;
        const QString serving = !toPharmacy     ? QStringLiteral("PA")
                                : below(4) == 0 ? QStringLiteral("CS")
                                                : QStringLiteral("PH");
        const QString item = toPharmacy ? QStringLiteral("100001") : QStringLiteral("P003");
        const QString revenue = toPharmacy ? QStringLiteral("PH") : QStringLiteral("PA");
        // The department's rows are most often pending, the pharmacy's in any state.
        const QStringList letters =
            toPharmacy ? kEveryLetter : kPendingLetters + kPendingLetters + kEveryLetter;
        const QList<QDateTime> moments = askingMoments(askings);
        // The emergency room's asking of the same item to the pharmacy, at one of the
        // department's moments or another; in some pharmacy histories also its asking of the
        // same request within a minute of one of the department's.
        std::optional<QDateTime> sameItem;
        if (below(10) < 7)
            sameItem = below(2) == 0 ? moments[below(askings)] : askingMoments(1, moments).first();
        int nearAsking = -1;
        if (toPharmacy && below(2) == 0) {
            nearAsking = below(askings);
            const int apart = 1 + below(60);
            history.othersNear << moments[nearAsking].addSecs(below(2) == 0 ? apart : -apart);
        }
        QList<QDateTime> every = moments + history.othersNear;  // each asking's, once
        if (sameItem && !every.contains(*sameItem)) every << *sameItem;
        const auto number = [&](int k) {
            if (numbering == 0) return QStringList{"", "~", "  "}.at(below(3));
            return QString::number(toPharmacy ? 50010 : 50001) +
                   (numbering == 2 ? QString::number(k) : QString());
        };
        // What the rows of one asking (-1 another department's) write alike: the request number
        // of the department's asking `numberOf`, the moment, the department asked, and whether
        // another program left white space around the request number or the item.
        struct AskingRows {
            int asking, numberOf;
            QDateTime at;
            QString to;
            bool spacedNumber = false, spacedItem = false;
        };
        const auto askingRows = [&](int asking, int numberOf, const QDateTime& at,
                                    const QString& to) {
            const int spaced = below(8);
            return AskingRows{
                asking, numberOf, at, to, spaced == 0 || spaced == 2, spaced == 1 || spaced == 2};
        };
        const auto rowOf = [&](const AskingRows& a, const QString& letter, const QString& quantity,
                               const QString& asker) {
            return QStringList{QString::number(a.asking),
                               letter,
                               spacedIf(a.spacedNumber, number(a.numberOf)),
                               quantity,
                               dateText(a.at, every),
                               QString(),
                               QStringLiteral("01"),
                               a.to,
                               spacedIf(a.spacedItem, item),
                               revenue,
                               asker}
                .join(u'|');
        };
        QStringList communication, logBook;  // each file's rows, numbered by their asking
        for (int k = 0; k < askings; ++k) {
            const AskingRows rows = askingRows(k, k, moments[k], serving);
            const int written =
                below(10);  // in both files, the communication file only, the log book only
            const QString quantity = QString::number(1 + below(3));
            const auto asked = [&] {
                const int q = below(10);
                return q < 6 ? quantity : q < 8 ? QStringLiteral("~") : QString();
            };
            const QString asker = toPharmacy ? QStringLiteral("PA") : QStringLiteral("NS");
            // A log-book row of the department's to the pharmacy may name no department.
            const QString logBookAsker = toPharmacy && below(4) == 0 ? pick(kNoDepartment) : asker;
            if (written < 8) communication << rowOf(rows, pick(letters), asked(), asker);
            if (written < 6 || written >= 8)
                logBook << rowOf(rows, pick(letters), asked(), logBookAsker);
            history.askings.append(
                {QString(), QString(), moments[k], closeToAnother(moments[k], every)});
        }
        if (sameItem) {
            const AskingRows rows = askingRows(-1, 0, *sameItem, QStringLiteral("PH"));
            for (QStringList* file : {&communication, &logBook})
                *file << rowOf(rows, pick(kEveryLetter), QString::number(1 + below(3)),
                               QStringLiteral("ER"));
        }
        // Its communication-file row names the emergency room, its log-book row no department.
        if (nearAsking >= 0) {
            const AskingRows rows = askingRows(-1, nearAsking, history.othersNear.first(), serving);
            const QString quantity = QString::number(1 + below(3));
            communication << rowOf(rows, pick(kEveryLetter), quantity, QStringLiteral("ER"));
            logBook << rowOf(rows, pick(kEveryLetter), quantity, pick(kNoDepartment));
        }
        numberRows(history, communication, u'N');
        numberRows(history, logBook, u'L');
        return history;
    }

    int below(int n) { return int(random() % quint32(n)); }
    template <typename T>
    const T& pick(const QList<T>& among) {
        return among.at(below(int(among.size())));
    }

    // `at` in one of the forms that name its seconds.
    QString toTheSecond(const QDateTime& at) {
        for (;;) {
            const DateForm& form = kDateForms[below(int(std::size(kDateForms)))];
            if (form.withSeconds()) return at.toString(QLatin1String(form.format));
        }
    }

private:
    // Moments at least three minutes apart from each other and from `others`; in some histories
    // the department asked again a little over a minute after an asking (61 s to three minutes).
    QList<QDateTime> askingMoments(int count, const QList<QDateTime>& others = {}) {
        const bool askedAgainSoon = others.isEmpty() && below(3) == 0;
        const int apart = askedAgainSoon ? 61 : 180;
        QList<QDateTime> moments;
        while (moments.size() < count) {
            const QDateTime at =
                askedAgainSoon && !moments.isEmpty() && below(3) > 0
                    ? pick(moments).addSecs((below(2) == 0 ? 1 : -1) * (61 + below(120)))
                    : QDateTime(QDate(2026, 12, 10).addDays(below(4)),
                                QTime(0, 0).addSecs(below(24 * 3600)));
            const auto awayFrom = [&](const QList<QDateTime>& taken) {
                return std::all_of(taken.cbegin(), taken.cend(), [&](const QDateTime& o) {
                    return std::abs(o.secsTo(at)) >= apart;
                });
            };
            if (awayFrom(others) && awayFrom(moments)) moments << at;
        }
        return moments;
    }

    // Whether another of `moments` is within three minutes of `at`.
    static bool closeToAnother(const QDateTime& at, const QList<QDateTime>& moments) {
        return std::any_of(moments.cbegin(), moments.cend(), [&](const QDateTime& o) {
            return o != at && std::abs(o.secsTo(at)) < 180;
        });
    }

    // `at` (one of `moments`, every asking's once) in one of the forms: a day alone only when no
    // other asking is of its day (a day alone agrees with any time of its day), a form without
    // seconds only when no other asking is within three minutes (the minute it names may be 59 s
    // before the asking).
    QString dateText(const QDateTime& at, const QList<QDateTime>& moments) {
        const bool dayOfItsOwn =
            std::count_if(moments.cbegin(), moments.cend(),
                          [&](const QDateTime& o) { return o.date() == at.date(); }) == 1;
        const bool close = closeToAnother(at, moments);
        for (;;) {
            const DateForm& form = kDateForms[below(int(std::size(kDateForms)))];
            if (form.dayAlone ? !dayOfItsOwn : close && !form.withSeconds()) continue;
            return at.toString(QLatin1String(form.format));
        }
    }

    // Gives each row of one file its number, in an order of the file's own, and tells the
    // history which asking's row it is.
    void numberRows(History& history, QStringList& rows, QChar file) {
        std::shuffle(rows.begin(), rows.end(), random);
        for (int n = 0; n < rows.size(); ++n) {
            const QString name = file + QString::number(n + 1);
            const int asking = rows[n].section(u'|', 0, 0).toInt();
            history.rows << name + u'|' + rows[n].section(u'|', 1);
            if (asking < 0) continue;
            (file == u'N' ? history.askings[asking].communication
                          : history.askings[asking].logBook) = name;
        }
    }

    // `value` as another program writes it when `spaced`: with a tab, a line break or a no-break
    // space (and blanks) before it, after it or both. NULL stays NULL.
    QString spacedIf(bool spaced, const QString& value) {
        if (!spaced || value == QLatin1String("~")) return value;
        const int where = below(3);  // before, after, both
        return (where != 1 ? pick(kWhiteSpace) : QString()) + value +
               (where != 0 ? pick(kWhiteSpace) : QString());
    }

    std::mt19937 random;
};

// A row's status letter as the model holds it ("~" NULL), read without its blanks.
QString letterOf(const QMap<QString, QString>& rows, const QString& row) {
    const QString letter = rows.value(row).section(u'|', 0, 0);
    return letter == QLatin1String("~") ? QString() : letter.trimmed();
}

bool processed(const QString& letter) {
    return letter == QLatin1String("1") || letter == QLatin1String("X");
}

// The rows of both files whose print flag is set.
QSet<QString> printedRows(db::Connection& c) {
    QSet<QString> printed;
    for (db::RecordSet rs = c.open(
             QStringLiteral("SELECT 'N' || (NurseLineID - :First) FROM "
                            "STATION.tbNurseCommunicationFile WHERE TRIM(PrintedFlag) = :Printed "
                            "UNION ALL SELECT 'L' || (NurseLineID - :First) FROM "
                            "STATION.tbNurseLogBook WHERE TRIM(PrintedFlag) = :Printed"),
             QVariantMap{{QStringLiteral("First"), kFirstRow},
                         {QStringLiteral("Printed"), QStringLiteral("P")}});
         !rs.eof(); rs.moveNext())
        printed.insert(rs.text(0));
    return printed;
}

// Both files as the demo holds them but O'BRIEN's rows, kept aside once for each history to
// start from: the ward's changes of a history reach other admissions' rows too.
void keepDemoFiles(db::Connection& c) {
    for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
        c.execute(QStringLiteral("CREATE TEMP TABLE Demo%1 AS SELECT * FROM STATION.%1")
                      .arg(QLatin1String(file)));
}
void restoreDemoFiles(db::Connection& c) {
    for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"}) {
        c.execute(QStringLiteral("DELETE FROM STATION.%1").arg(QLatin1String(file)));
        c.execute(QStringLiteral("INSERT INTO STATION.%1 SELECT * FROM temp.Demo%1")
                      .arg(QLatin1String(file)));
    }
}

// Writes a row of a history as writeWardRow does, a requesting department "~" stored as NULL.
void writeHistoryRow(db::Connection& c, const QString& row) {
    writeWardRow(c, row);
    if (row.section(u'|', 10, 10) != QLatin1String("~")) return;
    const QString name = row.section(u'|', 0, 0);
    c.execute(QStringLiteral("UPDATE STATION.%1 SET RequestingDeptID = NULL WHERE NurseLineID = ?")
                  .arg(wardFileOf(name)),
              {lineOfRow(name)});
}

// What the ward does to a row between two roads.
enum class WardChange {
    Later30s,   // its date moved by 30 seconds
    Later2Min,  // its date moved by two minutes
    OtherForm,  // its moment written in another form
    Swapped,    // it and another row of its file exchange their numbers
    Reused,     // deleted, and another request's or asking's row written under its number
    NoAsker     // its requesting department NULL, '' or blanks
};
const QList<WardChange> kEveryChange = {WardChange::Later30s,  WardChange::Later2Min,
                                        WardChange::OtherForm, WardChange::Swapped,
                                        WardChange::Reused,    WardChange::NoAsker};

// Whether the row is still the one a window showed, naming the moment it showed.
bool stillTheRowShown(WardChange change) {
    return change == WardChange::OtherForm || change == WardChange::NoAsker;
}

// A history written into the hospital, the ward's changes to it, and what every row of both
// files should hold: its status and slip, and whether it is printed.
class Ward {
public:
    Ward(db::Connection& connection, History written, HistoryMaker& maker)
        : history(std::move(written)), c(connection), maker(maker) {
        db::Transaction writing(c);
        restoreDemoFiles(c);
        for (const QString& row : history.rows) writeHistoryRow(c, row);
        writing.commit();
        for (const QString& row : history.rows)
            fields.insert(row.section(u'|', 0, 0), row.split(u'|'));
        expected = wardRows(c, WardRowScope::Every);
        printed = printedRows(c);
    }

    History history;
    QMap<QString, QString> expected;
    QSet<QString> printed;

    QString letter(const QString& row) const { return letterOf(expected, row); }
    bool pending(const QString& row) const { return !row.isEmpty() && pendingLetter(letter(row)); }

    // The asking's log-book row when it pairs with its communication-file row by their moments.
    QString twinOf(int k) const {
        const Asking& asking = history.askings[k];
        if (asking.communication.isEmpty() || asking.logBook.isEmpty()) return {};
        return oneMoment(dateOf(asking.communication), dateOf(asking.logBook)) ? asking.logBook
                                                                               : QString();
    }

    void mark(const QStringList& rows, const QString& status, const QString& slip = {}) {
        for (const QString& row : rows)
            if (!row.isEmpty()) expected = withRows(expected, {row}, status, slip);
    }

    // The rows that differ from the model, for a message; empty when every row agrees.
    QString differences() const {
        const QMap<QString, QString> now = wardRows(c, WardRowScope::Every);
        const QSet<QString> printedNow = printedRows(c);
        QStringList differ;
        QStringList names = now.keys() + expected.keys();
        names.removeDuplicates();
        for (const QString& row : std::as_const(names)) {
            if (now.value(row) != expected.value(row))
                differ << QStringLiteral("%1 %2, not %3")
                              .arg(row, now.value(row, QStringLiteral("none")),
                                   expected.value(row, QStringLiteral("none")));
            if (printedNow.contains(row) != printed.contains(row))
                differ << row + (printedNow.contains(row) ? QStringLiteral(" printed")
                                                          : QStringLiteral(" not printed"));
        }
        return differ.join(QStringLiteral("; "));
    }
    QString shown() const {
        return history.shown() + QStringLiteral("\nthe ward: ") + visibly(changes);
    }

    // The request date the row holds now, as written.
    QString dateOf(const QString& row) const { return fields.value(row).value(4); }

    // The ward makes one of `among` to `row` (one of the askings' rows), the first of a random
    // order that can be made to it (Reused always can), a swap with one of `partners`: the change
    // made. A re-date moves a time alone, never to another day or within a minute of another
    // asking's and, with `keepPair`, never more than a minute from its own asking's other row.
    // `row` is taken by value: the askings' names it may come from change as the ward moves rows.
    WardChange makeOneOf(QList<WardChange> among, const QString row,
                         const QStringList& partners = {}, bool keepPair = false) {
        // The ward's program writes its change at one save.
        db::Transaction save(c);
        for (;;) {
            const WardChange change = among.takeAt(maker.below(int(among.size())));
            if (make(change, row, partners, keepPair) || among.isEmpty()) {
                save.commit();
                return change;
            }
        }
    }

    // Every row of the same file as `row` but it.
    QStringList otherRowsOfItsFile(const QString& row) const {
        QStringList rows;
        for (const QString& other : expected.keys())
            if (other != row && other.at(0) == row.at(0)) rows << other;
        return rows;
    }

private:
    bool make(WardChange change, const QString& row, const QStringList& partners, bool keepPair) {
        switch (change) {
            case WardChange::Later30s:
                return redate(row, 30, keepPair);
            case WardChange::Later2Min:
                return redate(row, 120, keepPair);
            case WardChange::OtherForm:
                return writeOtherForm(row);
            case WardChange::Swapped:
                if (partners.isEmpty()) return false;
                swap(row, pickPartner(partners));
                return true;
            case WardChange::Reused:
                reuse(row);
                return true;
            case WardChange::NoAsker: {
                const QVariant blank = QList<QVariant>{QVariant(QMetaType::fromType<QString>()),
                                                       QStringLiteral(""), QStringLiteral(" ")}
                                           .at(maker.below(3));
                setColumn(row, "RequestingDeptID", blank);
                changes += row + QStringLiteral(" requested by '%1'; ").arg(blank.toString());
                return true;
            }
        }
        return false;
    }

    void setColumn(const QString& row, const char* column, const QVariant& value) {
        c.execute(QStringLiteral("UPDATE STATION.%1 SET %2 = :Value WHERE NurseLineID = :Line")
                      .arg(wardFileOf(row), QLatin1String(column)),
                  QVariantMap{{QStringLiteral("Value"), value},
                              {QStringLiteral("Line"), lineOfRow(row)}});
    }
    void setDate(const QString& row, const QString& text) {
        redateWardRow(c, row, text);
        changes += QStringLiteral("%1 dated '%2' (was '%3'); ").arg(row, text, dateOf(row));
        fields[row][4] = text;
    }

    // The row's time moved by `seconds`, earlier or later, written to the second; never to
    // another day or within a minute of another asking's, another department's among them (two
    // minutes of one whose minute may stand for its time).
    bool redate(const QString& row, int seconds, bool keepPair) {
        const WrittenMoment named = writtenMoment(dateOf(row));
        if (!named.at.isValid()) return false;
        const int k = history.askingOf(row);
        const int sign = maker.below(2) == 0 ? 1 : -1;
        for (const int direction : {sign, -sign}) {
            const QDateTime at = named.at.addSecs(direction * seconds);
            bool clear = at.date() == named.day;
            for (int o = 0; o < history.askings.size(); ++o)
                if (o != k &&
                    std::abs(history.askings[o].at.secsTo(at)) <=
                        (history.askings[o].toTheSecond ? 60 : 119) &&
                    history.askings[o].at.isValid())
                    clear = false;
            for (const QDateTime& other : history.othersNear)
                if (std::abs(other.secsTo(at)) <= 60) clear = false;
            const QString text = maker.toTheSecond(at);
            const Asking& asking = history.askings[k];
            const QString other =
                row == asking.communication ? asking.logBook : asking.communication;
            if (!clear || (keepPair && !oneMoment(text, dateOf(other)))) continue;
            setDate(row, text);
            return true;
        }
        return false;
    }

    bool writeOtherForm(const QString& row) {
        const WrittenMoment named = writtenMoment(dateOf(row));
        QStringList texts;
        for (const DateForm& form : kDateForms) {
            if (form.dayAlone != !named.at.isValid()) continue;
            if (!form.dayAlone && named.at.time().second() != 0 && !form.withSeconds()) continue;
            const QString text = form.dayAlone ? named.day.toString(QLatin1String(form.format))
                                               : named.at.toString(QLatin1String(form.format));
            if (text != dateOf(row)) texts << text;
        }
        if (texts.isEmpty()) return false;
        setDate(row, maker.pick(texts));
        return true;
    }

    // One of `partners`, O'BRIEN's rows more often than other admissions'.
    QString pickPartner(const QStringList& partners) {
        QStringList own;
        for (const QString& row : partners)
            if (!row.contains(u'-')) own << row;
        return maker.below(3) > 0 && !own.isEmpty() ? maker.pick(own) : maker.pick(partners);
    }

    void swap(const QString& row, const QString& other) {
        swapWardRows(c, row, other);
        const QStringList rowFields = fields.take(row), otherFields = fields.take(other);
        if (!rowFields.isEmpty()) fields.insert(other, rowFields);
        if (!otherFields.isEmpty()) fields.insert(row, otherFields);
        for (Asking& asking : history.askings)
            for (QString* name : {&asking.communication, &asking.logBook})
                *name = *name == row ? other : *name == other ? row : *name;
        changes += QStringLiteral("%1 and %2 swapped; ").arg(row, other);
        takeAsWritten({row, other});
    }

    // The row deleted and, under its number, a pending row of another request of the admission,
    // of another admission's request, or of another asking of its request at another day.
    void reuse(const QString& row) {
        QStringList written = fields.take(row);
        c.execute(
            QStringLiteral("DELETE FROM STATION.%1 WHERE NurseLineID = :Line").arg(wardFileOf(row)),
            QVariantMap{{QStringLiteral("Line"), lineOfRow(row)}});
        for (Asking& asking : history.askings)
            for (QString* name : {&asking.communication, &asking.logBook})
                if (*name == row) name->clear();
        written[0] = row;
        written[1] = written[5] = QString();
        const int kind = maker.below(3);
        const QDateTime elsewhere(QDate(2026, 12, 5), QTime(0, 0).addSecs(maker.below(24 * 3600)));
        if (kind == 0) written[2] = QStringLiteral("50099");
        if (kind == 2) written[4] = maker.toTheSecond(elsewhere);
        writeHistoryRow(c, written.join(u'|'));
        if (kind == 1) {
            c.execute(QStringLiteral("UPDATE STATION.%1 SET IdNum = :IdNum, HospNum = :HospNum "
                                     "WHERE NurseLineID = :Line")
                          .arg(wardFileOf(row)),
                      QVariantMap{{QStringLiteral("IdNum"), QStringLiteral("260003")},
                                  {QStringLiteral("HospNum"), QStringLiteral("100005")},
                                  {QStringLiteral("Line"), lineOfRow(row)}});
        } else {
            fields.insert(row, written);
            Asking asking{{}, {}, kind == 2 ? elsewhere : QDateTime()};
            (row.startsWith(u'N') ? asking.communication : asking.logBook) = row;
            history.askings.append(asking);
        }
        changes += QStringLiteral("%1 written anew as %2%3; ")
                       .arg(row, written.join(u'|'),
                            kind == 1 ? QStringLiteral(" of admission 260003") : QString());
        takeAsWritten({row});
    }

    // The model takes the rows the ward wrote as they are now.
    void takeAsWritten(const QStringList& rows) {
        const QMap<QString, QString> now = wardRows(c, WardRowScope::Every);
        const QSet<QString> printedNow = printedRows(c);
        for (const QString& row : rows) {
            expected.insert(row, now.value(row));
            if (printedNow.contains(row))
                printed.insert(row);
            else
                printed.remove(row);
        }
    }

    db::Connection& c;
    HistoryMaker& maker;
    QMap<QString, QStringList> fields;  // O'BRIEN's rows as written now, in writeWardRow's form
    QString changes;
};

// What a road did wrong to a history, for a message.
QString failure(int h, const QString& what, const Ward& ward) {
    return QStringLiteral("history %1, %2:\n%3\ndiffering: %4")
        .arg(h)
        .arg(what, ward.shown(), ward.differences());
}

// The department's request chosen in charge entry: the window's lines, and the askings the
// history says it lists, each whose communication-file row is pending, by the moment that row
// names, with its twin while the twin is pending. The user types a quantity where the ward wrote
// none.
struct ChosenRequest {
    ChargePosting charge;
    QList<int> listed;         // the askings, in the order the window should list them
    QStringList shown, asked;  // each line "N1+L2": as the window shows it, as it should
    QStringList shownRows;     // the rows the window should show
};
ChosenRequest chooseTheRequest(db::Connection& c, const Ward& ward) {
    ChosenRequest chosen{chargeAsShown(c, {}), {}, {}, {}, {}};
    for (ChargeGridRow& line : chosen.charge.lines)
        if (line[ChargeColumn::Quantity].trimmed().toDouble() <= 0)
            line[ChargeColumn::Quantity] = QStringLiteral("1");
    for (const WardRequestRows& rows : std::as_const(chosen.charge.WardRows))
        chosen.shown << rowName(rows.communicationLineID) +
                            (rows.logBookLineID
                                 ? QStringLiteral("+L%1").arg(rows.logBookLineID - kFirstRow)
                                 : QString());
    const QList<Asking>& askings = ward.history.askings;
    for (int k = 0; k < askings.size(); ++k)
        if (ward.pending(askings[k].communication)) chosen.listed << k;
    const auto listedBy = [&](int k) {
        const QString row = askings[k].communication;
        const WrittenMoment named = writtenMoment(ward.dateOf(row));
        return std::tuple(named.day,
                          named.at.isValid() ? named.at.time().msecsSinceStartOfDay() : -1,
                          lineOfRow(row));
    };
    std::sort(chosen.listed.begin(), chosen.listed.end(),
              [&](int a, int b) { return listedBy(a) < listedBy(b); });
    for (int k : std::as_const(chosen.listed)) {
        const QString twin = ward.twinOf(k);
        chosen.asked << askings[k].communication + (ward.pending(twin) ? u'+' + twin : QString());
        chosen.shownRows << chosen.asked.last().split(u'+');
    }
    return chosen;
}

constexpr int kHistories = 160;

const QString k2215 = QStringLiteral("2026-12-13 22:15:00");
const QString k2230 = QStringLiteral("2026-12-13 22:30:00");

// Two askings of the department's ABG under one request number, a quarter of an hour apart.
const QStringList kTwoAskings = {"N1||50001|1|" + k2215 + "|", "L1||50001|1|" + k2215 + "|",
                                 "N2||50001|1|" + k2230 + "|", "L2||50001|1|" + k2230 + "|"};

}  // namespace

class TestWardHistories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() {
        hospital.reset();
        Clock::setWorkstationClock({});
    }
    void theDepartmentsChargeTakesEachAskingsOwnRows();
    void theInboxTakesEachAskingsOwnRows();
    void thePharmacyRevokeTakesEachAskingsOwnRows();
    // Named shapes of the ward's changes where whose row it is turns on more than the row.
    void aRowMovedOntoAnotherLinesMomentStaysItsLines_data();
    void aRowMovedOntoAnotherLinesMomentStaysItsLines();
    void shownRowsThatSwappedNumbersRefuseTheSave_data();
    void shownRowsThatSwappedNumbersRefuseTheSave();
    void theInboxTakesTheTwinsPairedWhenItActs_data();
    void theInboxTakesTheTwinsPairedWhenItActs();
    void theListedLineIsNeverTheEmergencyRoomsRow_data();
    void theListedLineIsNeverTheEmergencyRoomsRow();

private:
    // The demo hospital whose ward files each history starts from.
    db::Connection& hospitalOfHistories() {
        db::Connection& c = hospital.with({});
        keepDemoFiles(c);
        return c;
    }

    WardHospital hospital;
};

// Each history charged as the window shows it, then each line resulted (even histories) or
// cancelled (odd ones): the window lists each asking whose communication-file row is pending with
// its pending log-book row, the charge stamps those rows, and each line's result or cancellation
// marks them; no other row changes. In some histories the ward changes a row the window showed
// after the window read it: the save is refused whole unless the row still names the moment
// shown, and the user then chooses the request again: the window lists the askings as their rows
// pair now, and that save goes through. In others it changes a row a charged line keeps before
// that line's result or cancellation, which still marks its asking's rows wherever they are.
void TestWardHistories::theDepartmentsChargeTakesEachAskingsOwnRows() {
    HistoryMaker maker(20261217);
    db::Connection& c = hospitalOfHistories();
    for (int h = 0; h < kHistories; ++h) {
        Ward ward(c, maker.make(false), maker);
        const auto failure = [&](const QString& what) { return ::failure(h, what, ward); };
        ChosenRequest chosen = chooseTheRequest(c, ward);
        QVERIFY2(chosen.shown == chosen.asked,
                 qPrintable(failure(QStringLiteral("shown ") + chosen.shown.join(u' '))));
        if (chosen.listed.isEmpty()) continue;

        // No change, a change before the save, or after the charge.
        const int changeWhen = std::array{0, 1, 1, 2, 2}[maker.below(5)];
        if (changeWhen == 1) {
            const QString row = maker.pick(chosen.shownRows);
            const WardChange change =
                ward.makeOneOf(kEveryChange, row, ward.otherRowsOfItsFile(row));
            if (!stillTheRowShown(change)) {
                const int requestLines = c.open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA."
                                                               "tbPulmoMaster"))
                                             .value(0)
                                             .toInt();
                QString refusal;
                try {
                    postCharge(c, chosen.charge);
                } catch (const WardRequestNoLongerPending& e) {
                    refusal = e.message();
                }
                QVERIFY2(
                    refusal.contains(QLatin1String("Nothing was saved.")) &&
                        (row.startsWith(u'N') || refusal.contains(QLatin1String("log-book line"))),
                    qPrintable(failure(QStringLiteral("saved, or refused with: ") + refusal)));
                QVERIFY2(ward.differences().isEmpty(), qPrintable(failure("refused")));
                QCOMPARE(c.open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster"))
                             .value(0)
                             .toInt(),
                         requestLines);
                chosen = chooseTheRequest(c, ward);
                QVERIFY2(chosen.shown == chosen.asked,
                         qPrintable(failure(QStringLiteral("chosen again, shown ") +
                                            chosen.shown.join(u' '))));
                if (chosen.listed.isEmpty()) continue;
            }
        }
        const ChargePosting& charge = chosen.charge;
        const QList<int>& listed = chosen.listed;  // each line's asking, in the order posted

        const QString slip = WardHospital::chargeFirstTime(c, charge);
        if (QTest::currentTestFailed()) return;
        QHash<int, bool> stampedLogBook;  // by asking: whether its charge stamped its log-book row
        for (int k : listed) {
            const Asking& asking = ward.history.askings[k];
            stampedLogBook[k] = ward.pending(ward.twinOf(k));
            ward.mark({asking.communication, stampedLogBook[k] ? asking.logBook : QString()},
                      QStringLiteral("X"), slip);
        }
        QVERIFY2(ward.differences().isEmpty(), qPrintable(failure(QStringLiteral("charged"))));

        const QStringList lines = requestLinesOf(c, slip);
        QCOMPARE(lines.size(), listed.size());
        const int changeBefore = changeWhen == 2 ? maker.below(int(lines.size())) : -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (i == changeBefore) {
                // A row a line not done yet keeps, most often of a line that keeps both; never
                // the communication-file row of another asking of the request on this slip (the
                // line keeps that number's asking).
                QList<int> notDone = listed.mid(i), keepingBoth;
                for (int k : std::as_const(notDone))
                    if (stampedLogBook[k]) keepingBoth << k;
                const int k = maker.pick(
                    keepingBoth.isEmpty() || maker.below(4) == 0 ? notDone : keepingBoth);
                const Asking& asking = ward.history.askings[k];
                const QString row = stampedLogBook[k] && maker.below(2) == 0 ? asking.logBook
                                                                             : asking.communication;
                QStringList partners = ward.otherRowsOfItsFile(row), otherLinesRows;
                for (int other : listed) {
                    const Asking& kept = ward.history.askings[other];
                    if (row.startsWith(u'N') && ward.history.oneRequest)
                        partners.removeAll(kept.communication);
                    if (other != k && row.startsWith(u'L') && stampedLogBook[other])
                        otherLinesRows << kept.logBook;
                }
                ward.makeOneOf(
                    kEveryChange, row,
                    otherLinesRows.isEmpty() || maker.below(2) ? partners : otherLinesRows);
                QVERIFY2(ward.differences().isEmpty(), qPrintable(failure("the ward's change")));
            }
            const Asking& own = ward.history.askings[listed[i]];
            const QStringList rows = {own.communication,
                                      stampedLogBook[listed[i]] ? own.logBook : QString()};
            if (h % 2 == 0) {
                hospital.result(lines[i], QStringLiteral("P003"));
                ward.mark(rows, QStringLiteral("W"));
            } else {
                QCOMPARE(hospital.cancel(lines[i]), QStringLiteral("Data Successfully Revoked."));
                ward.mark(rows, QStringLiteral("R"));
            }
            QVERIFY2(ward.differences().isEmpty(),
                     qPrintable(failure(QStringLiteral("%1 of line %2")
                                            .arg(h % 2 == 0 ? QStringLiteral("result")
                                                            : QStringLiteral("cancellation"))
                                            .arg(i + 1))));
        }
    }
}

// The inbox lists the admission while an asking's communication-file row is pending; after it
// read the list, the ward may change a row of an asking. The print flag (even histories) then
// flags each pending communication-file row and the pending log-book row that names its moment,
// the Revoke of the request (odd ones) revokes them, or is refused with nothing changed where no
// row is pending any more; no other row changes.
void TestWardHistories::theInboxTakesEachAskingsOwnRows() {
    HistoryMaker maker(1412);
    db::Connection& c = hospitalOfHistories();
    for (int h = 0; h < kHistories; ++h) {
        Ward ward(c, maker.make(false), maker);
        const auto anyPending = [&] {
            return std::any_of(
                ward.history.askings.cbegin(), ward.history.askings.cend(),
                [&](const Asking& asking) { return ward.pending(asking.communication); });
        };
        QCOMPARE(inboxLists(c, QStringLiteral("260002")), anyPending());
        if (maker.below(3) > 0) {
            const Asking& asking = maker.pick(ward.history.askings);
            const QString row =
                asking.logBook.isEmpty() || (!asking.communication.isEmpty() && maker.below(2))
                    ? asking.communication
                    : asking.logBook;
            ward.makeOneOf(kEveryChange, row, ward.otherRowsOfItsFile(row));
        }
        const bool print = h % 2 == 0;
        const bool refused = !print && !anyPending();
        for (int k = 0; k < ward.history.askings.size(); ++k) {
            const QString row = ward.history.askings[k].communication;
            if (!ward.pending(row)) continue;
            QStringList rows = {row};
            if (const QString twin = ward.twinOf(k); ward.pending(twin)) rows << twin;
            for (const QString& flagged : std::as_const(rows))
                if (print) ward.printed.insert(flagged);
            if (!print) ward.mark(rows, QStringLiteral("R"));
        }
        if (print)
            markRequestFormPrinted(c, QStringLiteral("260002"), false);
        else if (refused)
            QVERIFY_THROWS_EXCEPTION(
                db::DbError, revokeWardRequest(c, QStringLiteral("01"), QStringLiteral("260002")));
        else
            revokeWardRequest(c, QStringLiteral("01"), QStringLiteral("260002"));
        QVERIFY2(ward.differences().isEmpty(),
                 qPrintable(failure(
                     h, print ? QStringLiteral("print flag") : QStringLiteral("Revoke"), ward)));
    }
}

// Each listed line of the department's to the pharmacy or the central supply revoked in turn:
// refused as processed only when a row of its own asking is processed or paid, as already revoked
// when its row is revoked here, else its asking's rows revoked in both files; no other row changes.
// Its log-book row is its own asking's whether it names the department or none; an asking of the
// same request by the emergency room within a minute keeps its rows, those of the log book naming
// no department among them, when the department's asking has no log-book row.
// In some histories the ward changes a row of the line after the list was read: a listed row that
// no longer names the moment shown, or no longer holds the line, is not revoked and nothing
// changes; a log-book row moved within its asking's minute, swapped, blanked of its requesting
// department, or written in another form is still the line's twin.
void TestWardHistories::thePharmacyRevokeTakesEachAskingsOwnRows() {
    HistoryMaker maker(1217);
    db::Connection& c = hospitalOfHistories();
    for (int h = 0; h < kHistories; ++h) {
        Ward ward(c, maker.make(true), maker);
        QList<int> order;
        for (int k = 0; k < ward.history.askings.size(); ++k)
            if (!ward.history.askings[k].communication.isEmpty()) order << k;
        std::shuffle(order.begin(), order.end(), std::mt19937(h));
        const int changeAt = maker.below(3) > 0 ? maker.below(int(order.size()) + 1) : -1;
        for (int i = 0; i < order.size(); ++i) {
            const int k = order[i];
            const qint64 line = lineOfRow(ward.history.askings[k].communication);
            QVERIFY(statusListShows(c, line));
            const ListedRequestLine listed = listedNow(c, line);
            bool listedRowChanged = false;
            if (i == changeAt) {
                const Asking& asking = ward.history.askings[k];
                if (asking.logBook.isEmpty() || maker.below(2) == 0) {
                    listedRowChanged = !stillTheRowShown(ward.makeOneOf(
                        {WardChange::Later30s, WardChange::Later2Min, WardChange::OtherForm,
                         WardChange::Swapped, WardChange::Reused},
                        asking.communication, ward.otherRowsOfItsFile(asking.communication)));
                } else {
                    ward.makeOneOf({WardChange::Later30s, WardChange::OtherForm,
                                    WardChange::Swapped, WardChange::Reused, WardChange::NoAsker},
                                   asking.logBook, ward.otherRowsOfItsFile(asking.logBook), true);
                }
            }
            const Asking& asking = ward.history.askings[k];
            const QString own = ward.letter(asking.communication);
            const QString twin = ward.twinOf(k);
            RevocationOutcome outcome = RevocationOutcome::Revoked;
            if (listedRowChanged)
                outcome = RevocationOutcome::NotRevoked;
            else if (processed(own))
                outcome = RevocationOutcome::Processed;
            else if (own == QLatin1String("R"))
                outcome = RevocationOutcome::AlreadyRevoked;
            else if (!twin.isEmpty() && processed(ward.letter(twin)))
                outcome = RevocationOutcome::Processed;
            else
                ward.mark({asking.communication, twin}, QStringLiteral("R"));
            const RevocationOutcome said = revokeRequestedLine(c, listed);
            QVERIFY2(said == outcome && ward.differences().isEmpty(),
                     qPrintable(failure(h,
                                        QStringLiteral("Revoke of %1 answered %2, not %3")
                                            .arg(rowName(line))
                                            .arg(int(said))
                                            .arg(int(outcome)),
                                        ward)));
        }
    }
}

void TestWardHistories::aRowMovedOntoAnotherLinesMomentStaysItsLines_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("date");
    for (const char* road : {"result", "cancellation"})
        for (const char* moved : {"N1", "L1"})
            for (const char* date : {"12/13/2026 10:30PM", "2026-12-13 22:30:20"})
                QTest::addRow("%s: %s moved to '%s'", road, moved, date) << road << moved << date;
}

// Both askings charged on one slip; then the ward moves a row of the first onto the second's
// minute. The first line's rows are still its own two (the other line keeps its rows), whichever
// line is done first, and the second line's are its own.
void TestWardHistories::aRowMovedOntoAnotherLinesMomentStaysItsLines() {
    QFETCH(QString, road);
    QFETCH(QString, moved);
    QFETCH(QString, date);
    for (const bool secondFirst : {false, true}) {
        db::Connection& c = hospital.with(kTwoAskings);
        const QString slip = WardHospital::chargeFirstTime(c, chargeAsShown(c, {}));
        if (QTest::currentTestFailed()) return;
        redateWardRow(c, moved, date);
        QMap<QString, QString> expected = wardRows(c, WardRowScope::Every);
        QStringList lines = requestLinesOf(c, slip);  // the 22:15 asking's first
        QCOMPARE(lines.size(), 2);
        QList<QStringList> own = {{"N1", "L1"}, {"N2", "L2"}};
        if (secondFirst) {
            std::swap(lines[0], lines[1]);
            std::swap(own[0], own[1]);
        }
        for (int i = 0; i < 2; ++i) {
            if (road == QLatin1String("result")) {
                hospital.result(lines[i], QStringLiteral("P003"));
                expected = withRows(expected, own[i], QStringLiteral("W"));
            } else {
                QCOMPARE(hospital.cancel(lines[i]), QStringLiteral("Data Successfully Revoked."));
                expected = withRows(expected, own[i], QStringLiteral("R"));
            }
            QCOMPARE(wardRows(c, WardRowScope::Every), expected);
        }
    }
}

void TestWardHistories::shownRowsThatSwappedNumbersRefuseTheSave_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("swapped");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the two twins")
        << kTwoAskings << QStringList{"L1", "L2"}
        << "log-book lines of lines 1 (request 50001) and 2 (request 50001) were charged, "
           "changed or revoked";
    QTest::newRow("the two communication-file rows")
        << kTwoAskings << QStringList{"N1", "N2"}
        << "ward requests of lines 1 (request 50001) and 2 (request 50001) were changed at the "
           "ward";
    QTest::newRow("a twin and a log-book row the window did not show")
        << kTwoAskings + QStringList{"L3||50001|1|2026-12-13 22:45:00|"} << QStringList{"L1", "L3"}
        << "log-book line of line 1 (request 50001) was charged, changed or revoked";
}

// The window read both askings with their twins; then the ward writes two rows of one file again
// with their numbers swapped. Each row is still pending and of the request, but no longer at the
// moment the window showed under its number: the save is refused whole, naming each line, and
// nothing is stamped or charged.
void TestWardHistories::shownRowsThatSwappedNumbersRefuseTheSave() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, swapped);
    QFETCH(QString, refusal);
    db::Connection& c = hospital.with(rows);
    const ChargePosting charge = chargeAsShown(c, {});
    QCOMPARE(charge.WardRows.size(), 2);
    swapWardRows(c, swapped[0], swapped[1]);
    const QMap<QString, QString> before = wardRows(c, WardRowScope::Every);
    try {
        postCharge(c, charge);
        QFAIL("The save was not refused.");
    } catch (const WardRequestNoLongerPending& e) {
        QVERIFY2(e.message().contains(refusal) &&
                     e.message().contains(QLatin1String("Nothing was saved.")),
                 qPrintable(e.message()));
    }
    QCOMPARE(wardRows(c, WardRowScope::Every), before);
    QCOMPARE(c.open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster WHERE "
                                   "TRIM(IDNum) = :IdNum"),
                    QVariantMap{{QStringLiteral("IdNum"), QStringLiteral("260002")}})
                 .value(0)
                 .toInt(),
             0);
}

void TestWardHistories::theInboxTakesTheTwinsPairedWhenItActs_data() {
    QTest::addColumn<bool>("print");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("to");  // the date it is given, or the row it swaps numbers with
    QTest::addColumn<QStringList>("taken");  // the rows the print flag or the Revoke takes
    const QStringList withAnotherRequest = kTwoAskings + QStringList{"L9||50002|1|" + k2215 + "|"};
    for (const bool print : {true, false}) {
        const char* road = print ? "print flag" : "Revoke";
        QTest::addRow("%s: a twin in another form of its moment", road)
            << print << kTwoAskings << "L1"
            << "12/13/2026 10:15 PM" << QStringList{"N1", "L1", "N2", "L2"};
        // More than a minute from its communication-file row, the log-book row is no asking's
        // twin when the inbox acts.
        QTest::addRow("%s: a twin moved two minutes", road)
            << print << kTwoAskings << "L1"
            << "2026-12-13 22:17:00" << QStringList{"N1", "N2", "L2"};
        // The twin's content now under L9, another request's under L1.
        QTest::addRow("%s: a twin swapped with another request's row", road)
            << print << withAnotherRequest << "L1"
            << "L9" << QStringList{"N1", "L9", "N2", "L2"};
    }
}

// After the inbox listed the request the ward changes a row; the print flag and the Revoke then
// take each pending communication-file row and its twin as the rows pair when they act: its own
// asking's row wherever its number now is, none when it names another moment, and never
// another request's row.
void TestWardHistories::theInboxTakesTheTwinsPairedWhenItActs() {
    QFETCH(bool, print);
    QFETCH(QStringList, rows);
    QFETCH(QString, moved);
    QFETCH(QString, to);
    QFETCH(QStringList, taken);
    db::Connection& c = hospital.with(rows);
    QVERIFY(inboxLists(c, QStringLiteral("260002")));
    if (to.startsWith(u'L'))
        swapWardRows(c, moved, to);
    else
        redateWardRow(c, moved, to);
    const QMap<QString, QString> before = wardRows(c, WardRowScope::Every);
    if (!print) {
        revokeWardRequest(c, QStringLiteral("01"), QStringLiteral("260002"));
        QCOMPARE(wardRows(c, WardRowScope::Every), withRows(before, taken, QStringLiteral("R")));
        return;
    }
    const QSet<QString> printedBefore = printedRows(c);
    markRequestFormPrinted(c, QStringLiteral("260002"), false);
    QCOMPARE(printedRows(c), printedBefore + QSet<QString>(taken.cbegin(), taken.cend()));
    QCOMPARE(wardRows(c, WardRowScope::Every), before);
}

void TestWardHistories::theListedLineIsNeverTheEmergencyRoomsRow_data() {
    QTest::addColumn<QStringList>("swapped");  // two rows whose numbers the ward swaps, if any
    QTest::addColumn<RevocationOutcome>("outcome");
    QTest::addColumn<QStringList>("revoked");
    QTest::newRow("nothing changed")
        << QStringList() << RevocationOutcome::Revoked << QStringList{"N1", "L1"};
    QTest::newRow("the listed row swapped with the emergency room's")
        << QStringList{"N1", "N2"} << RevocationOutcome::NotRevoked << QStringList();
    QTest::newRow("its twin swapped with the emergency room's")
        << QStringList{"L1", "L2"} << RevocationOutcome::Revoked << QStringList{"N1", "L2"};
}

// The department and the emergency room asked the pharmacy for one item under one request number
// at one moment. After the list was read, the ward swaps the numbers of their rows of one file:
// the listed number now holding the emergency room's row (every value the list showed alike but
// the department that asked) is not revoked, and nothing changes; the department's log-book row
// under the emergency room's number is still the line's twin.
void TestWardHistories::theListedLineIsNeverTheEmergencyRoomsRow() {
    QFETCH(QStringList, swapped);
    QFETCH(RevocationOutcome, outcome);
    QFETCH(QStringList, revoked);
    const QString medicine = QStringLiteral("50010|3|2026-12-13 16:20:00||01|PH|100001|PH");
    db::Connection& c = hospital.with({"N1||" + medicine, "L1||" + medicine,
                                       "N2||" + medicine + "|ER", "L2||" + medicine + "|ER"});
    const qint64 line = lineOfRow(QStringLiteral("N1"));
    QVERIFY(statusListShows(c, line));
    const ListedRequestLine listed = listedNow(c, line);
    if (!swapped.isEmpty()) swapWardRows(c, swapped[0], swapped[1]);
    const QMap<QString, QString> before = wardRows(c, WardRowScope::Every);
    QCOMPARE(revokeRequestedLine(c, listed), outcome);
    QCOMPARE(wardRows(c, WardRowScope::Every), withRows(before, revoked, QStringLiteral("R")));
}

PULMODESK_TEST_MAIN(TestWardHistories)
#include "tst_wardhistories.moc"
