#pragma once

#include <QLatin1StringView>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace db {

// The value of one ":Name" of a statement, given in place where the statement is run:
// {{"HospNum", hospNum}, {"Now", now}}. The name is a literal of the program's own, so it is
// read as Latin-1 and never copied.
struct NamedValue {
    template <qsizetype Size>
    NamedValue(const char (&literal)[Size], QVariant given)
        : name(literal, Size - 1), value(std::move(given)) {}
    QLatin1StringView name;
    QVariant value;
};

using NamedValueList = std::initializer_list<NamedValue>;

}  // namespace db
