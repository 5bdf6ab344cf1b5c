#pragma once

#include <QString>

namespace db {
class Connection;
}
struct CodeSearchMode;

// The item-list component: the hospital's medicines and supplies, listed by brand name.
// Its list is a pick list in which the user chooses an item by code or name.
class clsListdrugs {
public:
    virtual ~clsListdrugs() = default;

    // Binds the list to the connection; false when the item files cannot be read.
    bool InitConnection(db::Connection* connection);
    db::Connection* connection() const { return m_connection; }
    // True for the list by generic name.
    virtual bool byGenericName() const { return false; }

    QString ListTitle;        // the list window's title
    bool DrugsORCSR = false;  // kept for the callers that set it; the list does not read it
    bool generic = false;     // written and read back by the callers

    // Shows the list started from `text`, limited to the items kept at `location` when one
    // is given. The chosen item's code, or "" when the list was closed without a choice.
    // `flag` is taken for the callers that pass it; the list does not read it.
    QString ShowList(const QString& text, bool flag, const QString& location = QString());
    QString ShowList(const QString& text, const QString& location);

    // The list's query: binds :Text (the search text) and :Location.
    CodeSearchMode listQuery(const QString& location) const;

protected:
    // A query that reads nothing but fails when the list's files are missing.
    virtual QString probeQuery() const;
    // Columns and source of the list; the first column is the item code.
    virtual QString listSql() const;
    virtual QStringList listHeaders() const;

private:
    db::Connection* m_connection = nullptr;
};
