#include <gtest/gtest.h>

#ifdef LB_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// Every test binary runs inside a Qt application object so that Qt services
// (locale, standard paths, event processing, widgets where linked) behave as
// in the program.
int main(int argc, char **argv)
{
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
