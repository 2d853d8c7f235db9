// The program's first window when its frame was asked for at the start
// (anteveMolduraInicial, as main() does before the start routine): the
// window manager answered then, and at the show it answers late (held, as
// a busy machine holds it). The window is mapped at once, where it stays,
// centred by its frame, once the window manager takes it in; asked only at
// the show, it waited the whole bound and then came up a title bar off and
// moved once framed. Under openbox and metacity on Xvfb.
//
// The executable runs itself once per screen size on a display of its own.

#include "Colocacao.h"
#include "Form.h"
#include "MolduraDoGerenciador.h"
#include "QuadroX.h"
#include "TelaVirtual.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>
#include <csignal>

namespace {

// A dialog like the login: a fixed body, a button.
class frmPrimeira : public Form {
public:
    frmPrimeira() : Form(QStringLiteral("frmPrimeira"))
    {
        setBorda(Borda::Dialogo);
        auto *l = new QVBoxLayout(this);
        auto *corpo = new QWidget(this);
        corpo->setFixedSize(260, 120);
        l->addWidget(corpo);
        auto *barra = new QHBoxLayout;
        barra->addStretch();
        barra->addWidget(new QPushButton(QStringLiteral("OK"), this));
        l->addLayout(barra);
        l->setSizeConstraint(QLayout::SetFixedSize);
    }
};

} // namespace

class TstMolduraInicial : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciador(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        Forms::setFimDoPrograma([] {});
    }
    void primeiraSemEsperarNaHora();
};

void TstMolduraInicial::primeiraSemEsperarNaHora()
{
    const pid_t wm = pid_t(na_tela::pidGerenciador());
    QVERIFY(wm > 0);
    const QList<QWidget *> antes = QApplication::topLevelWidgets();
    anteveMolduraInicial();
    // Its stand-in: the one top-level widget it made. The window manager's
    // answer to the start's request is there before the show.
    QWidget *sonda = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!antes.contains(w))
            sonda = w;
    QVERIFY2(sonda && sonda->windowHandle(), "nenhuma moldura pedida no início");
    QVERIFY(aguarda([&] { return moldura::prevista(sonda->windowHandle()).has_value(); }, 10000,
                    "a resposta do gerenciador ao pedido do início"));

    // From here the window manager answers late: held until after the show.
    paraGerenciador(wm);
    auto continua = qScopeGuard([wm] { ::kill(wm, SIGCONT); });
    frmPrimeira &f = Forms::get<frmPrimeira>();
    f.centraNaTela();
    f.mostra();
    ::kill(wm, SIGCONT);

    // The window's corner while the X server shows it (a window manager may
    // frame it out of sight before it places the frame).
    bool emQuadro = false;
    const QString vistos = cantosAoMostrar(f.windowHandle(), prazoTeste(2000), &emQuadro);
    QVERIFY(emQuadro);
    QVERIFY2(!vistos.isEmpty() && !vistos.contains(QStringLiteral("→")), qPrintable(vistos));
    const QRect quadro = quadroNoServidor(f.windowHandle());
    // Centred by its frame.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(qAbs(quadro.center().x() - area.center().x()) <= 1 && qAbs(quadro.center().y() - area.center().y()) <= 1,
             qPrintable(QStringLiteral("quadro %1,%2 %3x%4").arg(quadro.x()).arg(quadro.y()).arg(quadro.width()).arg(quadro.height())));
}

int main(int argc, char **argv) { return na_tela::principal<TstMolduraInicial>(argc, argv, 300000, "moldura inicial"); }
#include "tst_moldura_inicial_xvfb.moc"
