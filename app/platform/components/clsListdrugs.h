#pragma once

#include <QString>

namespace db {
class Connection;
}

// The item-list component: the hospital's medicines and supplies, listed by brand name.
class clsListdrugs {
public:
    virtual ~clsListdrugs() = default;

    // Binds the list to the connection; false when the item files cannot be read.
    bool InitConnection(db::Connection* connection);
    db::Connection* connection() const { return m_connection; }
    // True for the list by generic name.
    virtual bool byGenericName() const { return false; }

protected:
    // A query that reads nothing but fails when the list's files are missing.
    virtual QString probeQuery() const;

private:
    db::Connection* m_connection = nullptr;
};
