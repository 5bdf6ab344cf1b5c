// pulmodesk-db: sets up a data folder's hospital databases and runs catalogue
// procedures for support staff.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "hospitaldb/HospitalDatabase.h"
#include "hospitaldb/tool/GeneratedHospital.h"
#include "hospitaldb/tool/UserAccounts.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/SchemaUpgradeProgress.h"
#include "services/reports/OpdPassword.h"

namespace {

// The two streams are static, so every writer shares one buffer per stream; main flushes standard
// output before it writes an error, so the lines printed before a failure come before its message.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// An upgrade of an earlier folder, or a wait for another program's, takes seconds on a large
// hospital: say once that it runs, so the wait is not taken for a hang.
void sayWhenTheSchemaIsUpgraded() {
    // The flag lives in the mutable lambda, so one run prints the notice at most once: progress
    // (0, 3) prints it, while (1, 3) and (3, 3) print nothing. A call whose done already reaches
    // steps, such as a finished upgrade or (0, 0), stays silent.
    db::setSchemaUpgradeProgress([said = false](int done, int steps) mutable {
        if (said || done >= steps) return;
        said = true;
        err() << "pulmodesk-db: updating the hospital database to this version...\n";
        err().flush();
    });
}

// The size option names and both limits come from hospitaldb, so the help text follows whatever
// generate accepts. The explicit flush is needed because the streams are static and are not
// flushed by going out of scope.
void writeUsage(QTextStream& stream) {
    stream
        << "usage:\n"
           "  pulmodesk-db init DIR                      create empty hospital databases\n"
           "  pulmodesk-db demo DIR                      create them with the demo hospital\n"
           "  pulmodesk-db adduser DIR ID LAST FIRST [--admin]   add a user (password on stdin)\n"
           "  pulmodesk-db passwd DIR ID                 set a user's password (on stdin)\n"
           "  pulmodesk-db opdpassword DIR               set the user-log viewer's password (on "
           "stdin)\n"
           "  pulmodesk-db call DIR PROCEDURE [ARG...]   run a procedure, print its rows\n"
           "  pulmodesk-db generate DIR [--SIZE N...]    the demo hospital grown to hospital "
           "size;\n"
           "      sizes (the others in proportion to --patients): "
        << hospitaldb::sizeOptionNames().join(QLatin1Char(' ')) << '\n'
        << "      (patients at most " << hospitaldb::kMaxGeneratedPatients
        << ", the others at most " << hospitaldb::kMaxGeneratedSize << ")\n"
        << "  pulmodesk-db --help                        this text\n"
           "Every argument after PROCEDURE is one of its values. \"--\" ends the options: a\n"
           "folder or name that begins with \"-\" goes after it.\n";
    stream.flush();
}

int usage() {
    writeUsage(err());
    // Exit codes: 2 for a command line that cannot be run, 1 for a DbError caught in main, 0 for
    // success.
    return 2;
}

// A command line taken apart: the command, its operands (folder, names, procedure and values)
// and its options. Every argument that begins with "-" is an option, save after "--" and, for
// `call`, after the procedure's name, where every argument is one of its values.
struct CommandLine {
    QString command;
    QStringList operands;
    QStringList sizeOptions;  // generate: option and value pairs
    bool admin = false;       // adduser --admin
    bool help = false;
    bool valid = true;
};

// Only generate's size options are followed by a value, so "--patients" given with any other
// command makes the line invalid.
bool takesAValue(const QString& command, const QString& option) {
    return command == QLatin1String("generate") && hospitaldb::sizeOptionNames().contains(option);
}

// a.value(1) is empty when no command is given, and run then falls through to usage. "--help" as
// the command returns at once; anywhere later it only sets help and parsing goes on. For `call`,
// once the folder and procedure are operands, everything after is a value: `call D p -5 --` gives
// the operands D, p, -5, --. A size option at the end of the line gets no value, which leaves an
// odd count in sizeOptions.
CommandLine parseCommandLine(const QStringList& a) {
    CommandLine line;
    line.command = a.value(1);
    if (line.command == QLatin1String("--help")) {
        line.help = true;
        return line;
    }
    bool optionsEnded = false;
    for (int i = 2; i < a.size(); ++i) {
        const QString& arg = a.at(i);
        const bool procedureValue =
            line.command == QLatin1String("call") && line.operands.size() >= 2;
        if (optionsEnded || procedureValue || !arg.startsWith(QLatin1Char('-'))) {
            line.operands << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help")) {
            line.help = true;
        } else if (line.command == QLatin1String("adduser") && arg == QLatin1String("--admin")) {
            line.admin = true;
        } else if (takesAValue(line.command, arg)) {
            line.sizeOptions << arg;
            if (i + 1 < a.size()) line.sizeOptions << a.at(++i);
        } else {
            line.valid = false;
        }
    }
    return line;
}

// Only the first line of standard input is read. An empty line or end of input raises DbError,
// which main reports with exit code 1.
QString readPassword() {
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (password.isEmpty())
        throw db::DbError(QStringLiteral("No password was given on standard input."));
    return password;
}

// A tab or line break inside a value would shift the columns or split the row in the tab-separated
// output, so each becomes a space.
QString cell(const QVariant& v) {
    QString text = db::textOf(v);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Every value is passed to the procedure as a string. The output is one tab-separated line of
// column names, then one line per row. A procedure that returns no columns prints nothing and
// still succeeds.
int call(const QString& dir, const QString& procedure, const QStringList& values) {
    db::Connection connection(dir);
    QVariantList args;
    for (const QString& value : values) args << value;
    const db::RecordSet rs = connection.call(procedure, args);
    if (rs.columnCount() == 0) return 0;
    out() << rs.columns().join(QLatin1Char('\t')) << '\n';
    for (const auto& row : rs.rows()) {
        QStringList cells;
        for (const QVariant& v : row) cells << cell(v);
        out() << cells.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

// Gives the demo users and the user-log viewer the demo password (PULMODESK_DEMO_PASSWORD,
// else "demo") and says how to log in.
void setDemoLogIn(const QString& dir) {
    // setPassword raises for any demo user that does not exist, so this must run only after the
    // demo data is in the folder.
    QString password = qEnvironmentVariable("PULMODESK_DEMO_PASSWORD");
    if (password.isEmpty()) password = QStringLiteral("demo");
    db::Connection connection(dir);
    for (const QString& user : hospitaldb::demoUsers())
        hospitaldb::setPassword(connection, user, password);
    setOpdPassword(connection, password);
    out() << "Demo log-in: user " << hospitaldb::demoUsers().constFirst() << ", password "
          << password << '\n';
}

// help is checked before valid, so "--help" anywhere prints the usage to standard output and exits
// 0, even next to an unknown option. Each command requires its exact operand count; a wrong count
// reaches the usage call at the end.
int run(const QStringList& a) {
    const CommandLine line = parseCommandLine(a);
    if (line.help) {
        writeUsage(out());
        return 0;
    }
    if (!line.valid || line.operands.isEmpty()) return usage();
    const QString& command = line.command;
    const QStringList& operands = line.operands;
    const QString dir = operands.at(0);
    if (command == QLatin1String("init") && operands.size() == 1) {
        hospitaldb::createDatabases(dir);
        out() << "Created the hospital databases in " << dir << '\n';
        return 0;
    }
    if (command == QLatin1String("demo") && operands.size() == 1) {
        hospitaldb::createDatabases(dir);
        // The demo data is loaded before setDemoLogIn, because setPassword fails for demo users
        // that are not there yet.
        hospitaldb::loadDemoData(dir);
        out() << "Created the demo hospital in " << dir << '\n';
        setDemoLogIn(dir);
        return 0;
    }
    if (command == QLatin1String("adduser") && operands.size() == 4) {
        // The connection is opened before the password is read, so a folder that cannot be opened
        // fails before anything is taken from standard input.
        db::Connection connection(dir);
        hospitaldb::addUser(connection, operands.at(1), operands.at(2), operands.at(3),
                            readPassword(), line.admin);
        out() << "Added user " << operands.at(1) << '\n';
        return 0;
    }
    if (command == QLatin1String("passwd") && operands.size() == 2) {
        db::Connection connection(dir);
        hospitaldb::setPassword(connection, operands.at(1), readPassword());
        out() << "Password set for " << operands.at(1) << '\n';
        return 0;
    }
    if (command == QLatin1String("opdpassword") && operands.size() == 1) {
        db::Connection connection(dir);
        setOpdPassword(connection, readPassword());
        out() << "The user-log password is set.\n";
        return 0;
    }
    if (command == QLatin1String("call") && operands.size() >= 2)
        return call(dir, operands.at(1), operands.mid(2));
    if (command == QLatin1String("generate") && operands.size() == 1) {
        hospitaldb::createGeneratedHospital(dir, hospitaldb::sizesFromOptions(line.sizeOptions));
        out() << "Generated the hospital in " << dir << '\n';
        setDemoLogIn(dir);
        return 0;
    }
    return usage();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Files the tool creates (databases, their journals) are its owner's only.
    umask(0077);
    QCoreApplication app(argc, argv);
    // The progress callback is installed before run opens any connection, so an upgrade started by
    // the first connection already reports.
    sayWhenTheSchemaIsUpgraded();
    try {
        const int code = run(QCoreApplication::arguments());
        out().flush();
        return code;
    } catch (const db::DbError& e) {
        out().flush();
        err() << "pulmodesk-db: " << e.message() << '\n';
        err().flush();
        return 1;
    }
}
