#pragma once
// The program's application: its notify is where Qt hands every event of
// the window thread to the program's code (Espera.h, EntradaDoQt). Both
// the program and the tests that run its windows make one of these.

#include <QApplication>

class AplicacaoComBorda : public QApplication {
public:
    AplicacaoComBorda(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receptor, QEvent *evento) override;
};
