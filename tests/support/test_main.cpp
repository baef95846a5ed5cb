// Main of every test binary: a private run folder, a headless QApplication, then GoogleTest.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace ledgerly::test {
void setUpRunDir();
void tearDownRunDir();
}  // namespace ledgerly::test

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ledgerly::test::setUpRunDir();
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    ledgerly::test::tearDownRunDir();
    return result;
}
