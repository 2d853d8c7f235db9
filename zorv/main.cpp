#include "Inicio.h"
#include <QApplication>
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Main();
    return 0;
}
