#pragma once
// The road the manual's pictures are taken on: the real windows of the
// program, opened on the demo data the way a user opens them (login, the
// main list, an outcrop, its rocks, petrography, microscopy, its mineral
// occurrence, the export). Shared by the picture tool and its check.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// One picture of the manual: its file (help/capturas/<arquivo>) and the
// window it shows (the window class's name).
struct Captura {
    QString arquivo;
    QString janela;
};

// Every picture of the manual the road takes, in the order it takes them.
const QList<Captura> &capturasDoRoteiro();
// The pictures for review the road takes besides (revisao/<arquivo>): every
// record window, list and hub on the way, each opened as a user opens it.
const QList<Captura> &capturasDeRevisao();

struct ResultadoRoteiro {
    QStringList tiradas;  // pictures taken (the manual's and the review's)
    QStringList falhas;   // one line per picture whose window did not open
    QStringList caixas;   // message boxes raised on the way (answered OK)
};

// Walks the road. Needs the program folder set to a demo folder and the
// three shared connections open; registers the modules' windows as the
// program does. `foto` is called with each window on screen, as the user
// sees it. Every window is unloaded at the end.
// `visita`, when given, is called with each record window the review opens
// on a stored row, on screen, after its pictures and before it is left (a
// test checks the framework's contracts there; whatever it changes it must
// undo, and it may leave the window unloaded).
ResultadoRoteiro percorreRoteiro(const std::function<void(const QString &arquivo, QWidget *janela)> &foto,
                                 const std::function<void(QWidget *registro)> &visita = {});
