#pragma once

namespace db {

// Tells the C library to keep the heap that a query's rows leave behind instead of handing it
// back to the system after every result. A fetched result is thousands of small blocks taken
// and freed together; once the top of the heap has been returned, the next search of the same
// size faults every one of its pages in again, which made a 5,000-row search take twice as
// long as SQLite needs to step it. Called once at the start of the program (and of its
// benchmark, which must run as the program does). Every block comes from the heap, large ones
// too, and a trim of the heap keeps 256 MB of it: a filled report (its rows, groups and text:
// about 200 MB for a quarter of a hospital of 300,000 patients) reuses the pages the last one
// left instead of faulting each of them in afresh, which cost more than filling them, until
// releaseResultMemory() gives them back.
void keepResultMemory();

// Gives every free page of the heap back to the system, those below blocks still in use
// included (the heap's own trim only ever returns its top). Called when the last holder of a
// large result lets it go, as the report viewer does when it closes: the memory its report
// took (hundreds of MB for a month of a large hospital) is not kept for a report that may
// never come.
void releaseResultMemory();

}  // namespace db
