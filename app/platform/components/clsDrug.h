#pragma once

#include <QVariantList>

namespace db {
class Connection;
}

// The drug component: drug and supply data and the stock card, on the user's connection.
class clsDrug {
public:
    // Binds the component to the connection; false when its item files cannot be read.
    bool InitConnect(db::Connection* connection);
    db::Connection* connection() const { return m_connection; }

    // The component's item object.
    class DrugItem {
    public:
        // Appends one stock-card line from its positional values. A refused line raises
        // db::DbError, so the caller's posting rolls back.
        void AppendStockCard(const QVariantList& values);

    private:
        friend class clsDrug;
        db::Connection* m_connection = nullptr;
    };
    DrugItem Drug;

private:
    db::Connection* m_connection = nullptr;
};
