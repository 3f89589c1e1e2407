// Window tests need an application object; one lives for the whole test run. Closing a
// window must not end it: the program itself ends only through its shutdown routine.
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[16] = "zentavo_test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
