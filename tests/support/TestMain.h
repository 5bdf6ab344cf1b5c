#pragma once

#include <QObject>
#include <functional>
#include <memory>

// The test files of one area build into one program. Each file registers its test class
// under the file's name, and the program runs the class its first argument names, in a
// process of its own:  tests_charges tst_chargeentry [Qt Test options]
namespace testmain {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// Registers the class of `sourceFile` (its __FILE__); the name is the file's base name.
bool addTest(const char* sourceFile, TestFactory create);

}  // namespace testmain

// Ends a test file in place of QTEST_MAIN.
#define PULMODESK_TEST_MAIN(TestClass)                         \
    [[maybe_unused]] static const bool registered##TestClass = \
        testmain::addTest(__FILE__, [] { return std::unique_ptr<QObject>(new TestClass); });
