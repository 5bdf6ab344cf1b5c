#pragma once

namespace db {
class Connection;
}

// The connection the shared look-ups run on, read at the moment of each call.

// The user component's connection (CurrentUser's SQLCONNECTION). Raises db::DbError when
// nobody is logged in.
db::Connection& userConnection();

// The program's main connection (the same object once start-up is through).
db::Connection& mainConnection();
