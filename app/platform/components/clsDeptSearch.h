#pragma once

#include <QString>

namespace db {
class Connection;
}

// The department search component: the department's patient listings on the user's
// connection. Start-up initialises it with that connection, the hospital's name and the
// department's revenue code, and it keeps them for the whole run.
class clsDeptSearch {
public:
    void Initialize_Classes();
    bool initialised() const { return m_initialised; }

    db::Connection* InitConnection = nullptr;
    QString Hospital;   // hospital name, for the listings' titles
    QString RevenueID;  // department whose patients are listed

private:
    bool m_initialised = false;
};
