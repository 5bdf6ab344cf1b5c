#pragma once

namespace db {

// Tells the C library to keep the heap that a query's rows leave behind instead of handing it
// back to the system after every result. A fetched result is thousands of small blocks taken
// and freed together; once the top of the heap has been returned, the next search of the same
// size faults every one of its pages in again, which made a 5,000-row search take twice as
// long as SQLite needs to step it. Called once at the start of the program (and of its
// benchmark, which must run as the program does). Up to 64 MB of freed heap is kept; blocks
// of 32 MB and more are still mapped apart and returned when freed. A filled report's text
// (a few MB for a month of a large hospital) stays in the heap too, so filling it again
// reuses the pages the last fill left.
void keepResultMemory();

}  // namespace db
