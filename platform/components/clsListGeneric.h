#pragma once

#include "platform/components/clsListdrugs.h"

// The item list by generic name, used where the hospital lists its items by generic.
class clsListGeneric : public clsListdrugs {
public:
    bool byGenericName() const override { return true; }

protected:
    QString probeQuery() const override;
    QString listSql() const override;
    QStringList listHeaders() const override;
};
