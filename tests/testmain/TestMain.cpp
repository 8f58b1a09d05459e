#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test binary runs inside a QCoreApplication so that Qt services
// (locale, standard paths, event processing) behave as in the program.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
