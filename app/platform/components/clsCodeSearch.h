#pragma once

#include <QString>

namespace db {
class Connection;
}

// The code-search component: modal pick lists over the hospital's code tables.
class clsCodeSearch {
public:
    struct Address {
        QString ResultCode;  // zip code
        QString Town;
        QString Province;
    };
    struct CivilStatusEntry {
        QString ResultCode;  // civil-status code "0".."5"
        QString CivilStatus;
    };

    QString MTS_Server;
    QString CompanyName;
    bool SearchMode = false;
    db::Connection* Connection = nullptr;

    void Initialize_Classes();

    // Shows the pick list of `mode` with `key` as the first search text. True when the
    // user picked an entry; the mode's record then holds it.
    bool SearchListing(const QString& key, int mode);

    Address AddressRecord;               // mode 0
    CivilStatusEntry CivilStatusRecord;  // mode 13
    bool Cancelled = false;

private:
    bool m_initialised = false;
};
