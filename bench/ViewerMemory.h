#pragma once

#include <QString>

class QTextStream;

namespace db {
class Connection;
}

// The memory the program holds for the report viewer: the in-patient summary report of a
// month shown in a full-HD viewer (its first page, then its last) and the viewer closed,
// twice. Prints one line per opening: the pages, the resident memory before it opened, at its
// peak and after it closed, the heap still in use after it closed, and the time to the first
// page and to close.
void printViewerMemory(QTextStream& out, db::Connection& c, const QString& reportsFolder);
