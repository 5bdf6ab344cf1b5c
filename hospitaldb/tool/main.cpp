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
#include "services/reports/OpdPassword.h"

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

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
        << "  pulmodesk-db --help                        this text\n";
    stream.flush();
}

int usage() {
    writeUsage(err());
    return 2;
}

// Where a command's options begin (its folder, names and values come before), and the options
// it knows; every other argument that begins with "--" is refused.
int firstOptionOf(const QString& command) {
    if (command == QLatin1String("adduser")) return 6;
    if (command == QLatin1String("generate")) return 3;
    return -1;
}

bool knowsOption(const QString& command, const QString& option) {
    if (command == QLatin1String("adduser")) return option == QLatin1String("--admin");
    if (command == QLatin1String("generate")) return hospitaldb::sizeOptionNames().contains(option);
    return false;
}

bool onlyKnownOptions(const QStringList& a) {
    const QString command = a.value(1);
    const int firstOption = firstOptionOf(command);
    for (int i = 1; i < a.size(); ++i) {
        if (!a.at(i).startsWith(QLatin1String("--"))) continue;
        if (firstOption < 0 || i < firstOption || !knowsOption(command, a.at(i))) return false;
    }
    return true;
}

QString readPassword() {
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (password.isEmpty())
        throw db::DbError(QStringLiteral("No password was given on standard input."));
    return password;
}

QString cell(const QVariant& v) {
    QString text = db::textOf(v);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

int call(const QStringList& a) {
    db::Connection connection(a.at(2));
    QVariantList args;
    for (int i = 4; i < a.size(); ++i) args << a.at(i);
    const db::RecordSet rs = connection.call(a.at(3), args);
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
    QString password = qEnvironmentVariable("PULMODESK_DEMO_PASSWORD");
    if (password.isEmpty()) password = QStringLiteral("demo");
    db::Connection connection(dir);
    for (const QString& user : hospitaldb::demoUsers())
        hospitaldb::setPassword(connection, user, password);
    setOpdPassword(connection, password);
    out() << "Demo log-in: user " << hospitaldb::demoUsers().constFirst() << ", password "
          << password << '\n';
}

int run(const QStringList& a) {
    if (a.contains(QStringLiteral("--help"))) {
        writeUsage(out());
        return 0;
    }
    if (a.size() < 3 || !onlyKnownOptions(a)) return usage();
    const QString command = a.at(1);
    const QString dir = a.at(2);
    if (command == QLatin1String("init")) {
        hospitaldb::createDatabases(dir);
        out() << "Created the hospital databases in " << dir << '\n';
        return 0;
    }
    if (command == QLatin1String("demo")) {
        hospitaldb::createDatabases(dir);
        hospitaldb::loadDemoData(dir);
        {
            db::Connection connection(dir);
            hospitaldb::analyzeDatabases(connection);
        }
        out() << "Created the demo hospital in " << dir << '\n';
        setDemoLogIn(dir);
        return 0;
    }
    if (command == QLatin1String("adduser") && a.size() >= 6) {
        db::Connection connection(dir);
        hospitaldb::addUser(connection, a.at(3), a.at(4), a.at(5), readPassword(),
                            a.size() > 6 && a.at(6) == QLatin1String("--admin"));
        out() << "Added user " << a.at(3) << '\n';
        return 0;
    }
    if (command == QLatin1String("passwd") && a.size() >= 4) {
        db::Connection connection(dir);
        hospitaldb::setPassword(connection, a.at(3), readPassword());
        out() << "Password set for " << a.at(3) << '\n';
        return 0;
    }
    if (command == QLatin1String("opdpassword")) {
        db::Connection connection(dir);
        setOpdPassword(connection, readPassword());
        out() << "The user-log password is set.\n";
        return 0;
    }
    if (command == QLatin1String("call") && a.size() >= 4) return call(a);
    if (command == QLatin1String("generate")) {
        hospitaldb::createGeneratedHospital(dir, hospitaldb::sizesFromOptions(a.mid(3)));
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
