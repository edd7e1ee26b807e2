/*
 * Runs every Google Test in the program once the Firebird root is prepared and a QCoreApplication
 * exists.
 */
#include "common/db/FirebirdRoot.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    db::useUtf8FileNames();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
