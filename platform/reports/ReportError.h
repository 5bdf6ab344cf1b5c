#pragma once

#include <QString>
#include <stdexcept>

namespace reports {

// Raised by the report engine: a template that cannot be found or read, a value that
// does not fit its parameter, a query that fails, an output that cannot be written.
// The report service shows the message; nothing is printed or shown half-done.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace reports
