#include "db/FirebirdRoot.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    return 0;
}
