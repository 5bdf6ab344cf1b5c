#pragma once

struct sqlite3;

namespace db {

// Gives a connection's SQLite handle the program's own SQL functions (its attached files share
// them):
// - READ_MOMENT(text): the moment a date-time text names as momentKey writes it
//   ("yyyy-MM-dd HH:mm:ss.zzz", or "yyyy-MM-dd" for a day alone), NULL for a text the program
//   cannot read as one (NULL, blank or any other text included). The ward's request files hold
//   their request dates in the forms several programs write, so the lists and reports that
//   order or filter the ward's lines by their request date compare READ_MOMENT of it, never
//   the stored text.
// Only statements the program runs use them: no view or index of a hospital file names one, so
// every file stays readable by SQLite's own tools and the other programs of the hospital.
// Raises DbError when SQLite refuses a function.
void addSqlFunctions(sqlite3* handle);

}  // namespace db
