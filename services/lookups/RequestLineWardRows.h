#pragma once

#include <QtGlobal>

namespace db {
class Connection;
}

// The ward's rows a charged request line of the department stands for: the communication-file
// row and the log-book row its posting stamped with its charge slip (or the department's own
// log-book line), each 0 when there is none or when it is no longer charged ("X") or resulted
// ("W"): the ward or another program revoked it since. A request number asked again is charged on
// another slip, so each asking's result and cancellation reach its own rows, whatever its
// request number holds (NULL and '' included).
struct RequestLineWardRows {
    qint64 communicationLineID = 0;
    qint64 logBookLineID = 0;
};

RequestLineWardRows requestLineWardRows(db::Connection& connection, qint64 requestNum);
