#pragma once
// Windows of the shapes the keyboard tests open (a window with an input, the
// main window's maximised one), and where the program says the keyboard is.

#include "Form.h"
#include "PrazoTeste.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace janelas_de_teclado {

class frmCaixa : public Form {
public:
    QLineEdit *txt;
    explicit frmCaixa(const QString &nome) : Form(nome)
    {
        auto *l = new QVBoxLayout(this);
        txt = new QLineEdit(this);
        l->addWidget(txt);
    }
};

// The main window's shape: a sizable border, maximised from the start.
class frmMaxima : public frmCaixa {
public:
    frmMaxima() : frmCaixa(QStringLiteral("frmMaxima"))
    {
        setBorda(Borda::Redimensionavel);
        resize(640, 480);
        setWindowState(Qt::WindowMaximized);
    }
};

inline QString nomeDoFoco()
{
    const QWindow *j = QGuiApplication::focusWindow();
    const QWidget *w = QApplication::focusWidget();
    return QStringLiteral("janela %1, controle %2")
        .arg(j ? j->objectName() : QStringLiteral("nenhuma"),
             w ? w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className())
               : QStringLiteral("nenhum"));
}

// Whether the program hears, within `prazoMs` (stretched with the load),
// that `janela` has the keyboard.
inline bool tecladoEm(const QWidget *janela, int prazoMs = 5000)
{
    return QTest::qWaitFor([&] { return janela && QGuiApplication::focusWindow() == janela->windowHandle(); },
                           prazoTeste(prazoMs));
}

} // namespace janelas_de_teclado
