/*
 * Keeps a name-to-factory map that each test file fills at static initialisation, and main picks
 * one entry by its first argument and runs it under Qt Test.
 */
#include "TestMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <map>
#include <vector>

namespace testmain {
namespace {

// A function-local static is built on first call, so registrations from other files' static
// initialisers never find it unbuilt.
std::map<QString, TestFactory>& registeredTests() {
    static std::map<QString, TestFactory> tests;
    return tests;
}

void printTestNames(const char* program) {
    std::fprintf(stderr, "Usage: %s TEST [Qt Test options]\nTests:\n", program);
    for (const auto& [name, create] : registeredTests())
        std::fprintf(stderr, "  %s\n", qPrintable(name));
}

}  // namespace

bool addTest(const char* sourceFile, TestFactory create) {
    // tests/charges/tst_chargeentry.cpp registers as tst_chargeentry; emplace keeps the first
    // factory and returns false for a repeated name.
    return registeredTests()
        .emplace(QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName(),
                 std::move(create))
        .second;
}

}  // namespace testmain

// As QTEST_MAIN does for one class: the application first, at 96 dpi, then the test object,
// then Qt Test with the arguments after the test's name.
int main(int argc, char** argv) {
    if (argc < 2) {
        testmain::printTestNames(argv[0]);
        return 2;
    }
    const auto found = testmain::registeredTests().find(QString::fromLocal8Bit(argv[1]));
    if (found == testmain::registeredTests().end()) {
        std::fprintf(stderr, "%s: no test named %s\n", argv[0], argv[1]);
        testmain::printTestNames(argv[0]);
        return 2;
    }
    // "tests_charges tst_chargeentry -v2" becomes {tests_charges, -v2}, so count is 2.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Declared after app, the test object is destroyed before it.
    const std::unique_ptr<QObject> test = found->second();
    return QTest::qExec(test.get(), count, arguments.data());
}
