#pragma once

#include <QString>
#include <QVariantList>

#include "platform/database/Money.h"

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
        // The selling prices of the loaded item.
        struct Prices {
            Money SellingPriceIn;   // to in-patients
            Money SellingPriceOut;  // to out-patients
        };
        // A generic name of the hospital's item files.
        class GenericItem {
        public:
            // Loads the generic whose code is `code` (trimmed); with a location, only when an
            // item of that generic is kept there. True when found.
            bool Search(const QString& code, const QString& location = QString());
            QString GenericCode;
            QString GenericName;
            QString ClassificationName;

        private:
            friend class clsDrug;
            db::Connection* m_connection = nullptr;
        };

        // Loads the item whose code is `code` (trimmed); with a location, only when the item
        // is kept there. True when found; the members below then describe it. A database
        // failure raises db::DbError.
        bool SearchDrug(const QString& code, const QString& location = QString());
        bool Status = false;  // true: the item is inactive
        QString DrugCode;
        QString DrugName;
        Prices Invent;
        GenericItem generic;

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

// The stock-location condition of the item files: `itemColumn` is kept at :Location, or
// :Location is empty.
QString keptAtLocationSql(const QString& itemColumn);
