// Every record window the walk reaches, in every mode it has, on a laptop's
// screen under a real window manager (openbox or metacity on Xvfb at 1366 x 768 and at
// 1280 x 720): browsing a stored row, editing it ("&Alterar"), a new row (the
// list's or hub's add button, "&Novo"), and browsing again after each
// "Cancela&r". A mode swaps the button bar and shows or hides frames, so the
// window's size changes; after every change the frame (title bar included)
// and every visible button must lie on the screen. The thin-section register
// opened beside the petrographic register once widened past the screen's
// right edge on "Cancela&r", its "&Sair" out of reach. A window opened on a
// new row has the keyboard in its first input.
//
// The executable runs itself once per screen size on a display of its own;
// with BRELVO_FOTOS_TELAS set to a folder it leaves there a picture of the
// screen in each mode checked.

#include "ApoioPercurso.h"
#include "PasseioJanelas.h"
#include "QuadroX.h"
#include "RecordWindow.h"
#include "TecladoDasJanelas.h"
#include "TelaVirtual.h"
#include "frmClasPetro.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace percurso_teste;

namespace {

// The frame as the window manager drew it.
QRect quadroDe(const QWidget *w)
{
    const QWindow *j = w->windowHandle();
    return j ? j->frameGeometry() : w->frameGeometry();
}

// Waits until the window is framed and its frame has stopped moving (the
// window manager has answered the program's last move), as a user looks.
bool assentada(Form *f)
{
    QPointer<Form> p(f);
    QRect antes;
    QElapsedTimer parada;
    parada.start();
    return passeio::espera(
        [&] {
            if (!p || !p->isVisible())
                return true;
            const QRect q = quadroDe(p);
            if (q != antes) {
                antes = q;
                parada.restart();
            }
            return q != p->geometry() && parada.elapsed() >= 250;
        },
        10000);
}

// What lies off the screen: the frame, each visible button of the window.
QStringList foraDaTela(Form *f)
{
    QStringList fora;
    const QRect area = f->areaDaTela();
    const QRect q = quadroDe(f);
    if (!area.contains(q))
        fora << QStringLiteral("quadro %1,%2 %3x%4 fora da tela %5x%6")
                    .arg(q.x())
                    .arg(q.y())
                    .arg(q.width())
                    .arg(q.height())
                    .arg(area.width())
                    .arg(area.height());
    for (QPushButton *b : f->findChildren<QPushButton *>()) {
        if (b->window() != f || !b->isVisibleTo(f))
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        // In a window whose body scrolls a button is reached by scrolling.
        if (!f->rolando() && !area.contains(r))
            fora << QStringLiteral("%1 %2,%3 %4x%5").arg(b->objectName()).arg(r.x()).arg(r.y()).arg(r.width())
                        .arg(r.height());
    }
    return fora;
}

struct Falha {
    QString onde, oque;
};

// Puts each record window the walk visits through its modes and checks the
// screen after each.
class Modos {
    int m_fotos = 0;

public:
    QList<Falha> falhas;
    QMap<QString, QStringList> vistos; // window: the modes checked
    passeio::PasseioJanelas caminhos{[this](const passeio::Janela &j) { visita(j); }};

    void confere(Form *f, const QString &modo, const QString &estrada)
    {
        if (!f || !f->isVisible())
            return;
        if (!assentada(f))
            falhas << Falha{estrada, modo + QStringLiteral(": não se assentou na tela")};
        for (const QString &p : foraDaTela(f))
            falhas << Falha{estrada, modo + QStringLiteral(": ") + p
                                         + QStringLiteral(" (cliente %1,%2 %3x%4, mínimo %5x%6%7)")
                                               .arg(f->geometry().x())
                                               .arg(f->geometry().y())
                                               .arg(f->width())
                                               .arg(f->height())
                                               .arg(f->minimumWidth())
                                               .arg(f->minimumHeight())
                                               .arg(f->rolavel() ? QStringLiteral(", rola") : QString())};
        if (!vistos[f->nome()].contains(modo))
            vistos[f->nome()] << modo;
        fotografa(f, modo);
    }

    // With BRELVO_FOTOS_TELAS set to a folder, a picture of the screen in
    // each mode checked.
    void fotografa(Form *f, const QString &modo)
    {
        static const QString pasta = qEnvironmentVariable("BRELVO_FOTOS_TELAS");
        if (pasta.isEmpty())
            return;
        const QSize s = f->screen()->size();
        QString m = modo;
        m.remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('_'));
        f->screen()->grabWindow(0).save(QStringLiteral("%1/%2x%3_%4_%5_%6.png")
                                            .arg(pasta)
                                            .arg(s.width())
                                            .arg(s.height())
                                            .arg(f->nome())
                                            .arg(++m_fotos)
                                            .arg(m));
    }

    void confereTeclado(RecordWindow *r, const QString &estrada)
    {
        QPointer<RecordWindow> p(r);
        QWidget *primeira = primeiraEntrada(r);
        if (!primeira) {
            falhas << Falha{estrada, QStringLiteral("aberta num novo registro sem entrada")};
            return;
        }
        const bool ok = passeio::espera(
            [&] { return !p || (QGuiApplication::focusWindow() == p->windowHandle() && QApplication::focusWidget() == primeira); },
            10000);
        if (ok || !p)
            return;
        const QWidget *f = QApplication::focusWidget();
        const QWindow *j = QGuiApplication::focusWindow();
        falhas << Falha{estrada, QStringLiteral("novo registro: teclado em %1 (janela %2), não em %3")
                                     .arg(f ? f->objectName() : QStringLiteral("nenhum controle"),
                                          j ? j->objectName() : QStringLiteral("nenhuma"), primeira->objectName())};
    }

    void visita(const passeio::Janela &j)
    {
        const QString estrada = j.estrada();
        auto *r = dynamic_cast<RecordWindow *>(j.janela);
        if (!r) {
            confere(j.janela, QStringLiteral("aberta"), estrada);
            return;
        }
        QPointer<RecordWindow> p(r);
        if (r->emEdicao()) {
            // Opened on a new row: the user types at once, into its first
            // input (the keyboard once sat on "&Confirmar").
            confereTeclado(r, estrada);
            // A new row, then browsing what "Cancela&r" leaves; "&Novo" again.
            confere(r, QStringLiteral("novo"), estrada);
            passeio::cancelaEdicao(r);
            confere(p, QStringLiteral("Cancela&r do novo"), estrada);
            if (p && p->isVisible() && passeio::clica(p->cmdAdd) && p && p->emEdicao()) {
                confere(p, QStringLiteral("&Novo"), estrada);
                passeio::cancelaEdicao(p);
                confere(p, QStringLiteral("Cancela&r do novo"), estrada);
            }
            return;
        }
        confere(r, j.gravada ? QStringLiteral("navegação") : QStringLiteral("vazia"), estrada);
        if (!j.gravada)
            return;
        if (!r->cmdEdit->isVisible()) {
            vistos[r->nome()] << QStringLiteral("sem &Alterar");
            return;
        }
        if (!passeio::poeEmEdicao(r)) {
            falhas << Falha{estrada, QStringLiteral("\"&Alterar\" não pôs a janela em edição")};
            return;
        }
        confere(r, QStringLiteral("&Alterar"), estrada);
        passeio::cancelaEdicao(r);
        confere(p, QStringLiteral("Cancela&r da alteração"), estrada);
    }

    QString relatorio(const QStringList &faltam) const
    {
        QStringList t;
        if (!faltam.isEmpty())
            t << QStringLiteral("não abertas: ") + faltam.join(QLatin1Char(' '));
        for (const Falha &f : falhas)
            t << f.onde + QStringLiteral(": ") + f.oque;
        return t.join(QLatin1Char('\n'));
    }

    // The windows and modes, for the log.
    void informa(const char *onde) const
    {
        QStringList l;
        for (auto it = vistos.cbegin(); it != vistos.cend(); ++it)
            l << it.key() + QStringLiteral(" (") + it.value().join(QStringLiteral(", ")) + QLatin1Char(')');
        qInfo("modos vistos a partir de %s: %s", onde, qPrintable(l.join(QStringLiteral("; "))));
    }

    QStringList faltam(const QStringList &esperadas) const
    {
        QStringList f;
        for (const QString &n : esperadas)
            if (!vistos.contains(n))
                f << n;
        return f;
    }
};

} // namespace

// ---- on the virtual screen ------------------------------------------------

class TstTelasModos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { encerraPercurso(); }
    void afloramentoNovo();
    void caminhosDoAfloramento_data();
    void caminhosDoAfloramento();
    void laminaAoLadoDoRegistro();
    void recursoESubstancias();
};

void TstTelasModos::initTestCase()
{
    // On a loaded machine the window manager may still be starting.
    const QString erro = esperaGerenciador(30000);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

// The outcrop window of a stored outcrop, browsing and editing, then its
// "&Novo" (a new outcrop; its "Cancela&r" closes the window).
void TstTelasModos::afloramentoNovo()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    Modos modos;
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(QStringLiteral("AR-0006"), &aflo);
    QVERIFY(f);
    f->mostra();
    modos.caminhos.parte(f);
    QVERIFY(f->isVisible() && !f->emEdicao());
    bool geologo = false;
    quandoAberta<frmGeologo>([&](frmGeologo *g) {
        escolhe(g->cbGeologo, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
        clica(g->cmdOK);
        if (Forms::isLoaded<frmGeologo>())
            g->cmdCancel_Click();
    }, &geologo);
    clica(f->cmdAdd);
    QVERIFY(geologo);
    QVERIFY(Forms::loaded<frmAfloramento>() == f && f->emEdicao());
    modos.confere(f, QStringLiteral("novo"), QStringLiteral("frmAfloramento > cmdAdd > frmAfloramento"));
    const QStringList vistos = modos.vistos.value(QStringLiteral("frmAfloramento"));
    for (const char *m : {"navegação", "&Alterar", "Cancela&r da alteração", "novo"})
        QVERIFY2(vistos.contains(QString::fromUtf8(m)), m);
    modos.informa("o afloramento AR-0006");
    QVERIFY2(modos.falhas.isEmpty(), qPrintable(modos.relatorio({})));
}

void TstTelasModos::caminhosDoAfloramento_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("esperadas");
    QTest::newRow("JS-0002") << QStringLiteral("JS-0002")
                             << QStringList{QStringLiteral("frmIncluir_Rochas"), QStringLiteral("frmIncluir_Petro"),
                                            QStringLiteral("frmIncluir_Estruturas"),
                                            QStringLiteral("frmIncluir_Ilustracao"),
                                            QStringLiteral("frmRochas_AmostrasColetadas"),
                                            QStringLiteral("frmRochas_AnaliseAmostra")};
    QTest::newRow("AR-0002") << QStringLiteral("AR-0002")
                             << QStringList{QStringLiteral("frmIncluir_Contato"), QStringLiteral("frmIncluir_Recursos")};
}

// Every record window the outcrop window leads to.
void TstTelasModos::caminhosDoAfloramento()
{
    QFETCH(QString, campo);
    QFETCH(QStringList, esperadas);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    Modos modos;
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(campo, &aflo);
    QVERIFY(f);
    f->mostra();
    modos.caminhos.parte(f);
    modos.caminhos.explora(f);
    modos.informa(qPrintable(campo));
    const QStringList faltam = modos.faltam(esperadas);
    QVERIFY2(faltam.isEmpty() && modos.falhas.isEmpty(), qPrintable(modos.relatorio(faltam)));
}

// The road that showed the fault: AR-0006, its granite, "&Petrografia", the
// sample AR-0006-B saved, "Microscopia" (a new thin section beside the
// register), "Cancela&r"; then everything the section leads to.
void TstTelasModos::laminaAoLadoDoRegistro()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    Modos modos;
    qint64 aflo = 0, granito = 0;
    frmIncluir_Rochas *rocha = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &granito);
    QVERIFY(rocha);
    clica(rocha->cmdPetro);
    frmIncluir_Petro *registro = Forms::loaded<frmIncluir_Petro>();
    QVERIFY(registro && registro->isVisible());
    QVERIFY(escolhe(registro->cbAmColetada, QStringLiteral("AR-0006-B (Granito)")));
    clica(registro->cmdSalvar);
    QVERIFY(!registro->emEdicao());
    modos.caminhos.parte(registro);
    QVERIFY(modos.caminhos.abre(registro, QStringLiteral("cmdClasPetro"), [&] { clica(registro->cmdClasPetro); }));
    const QStringList lamina = modos.vistos.value(QStringLiteral("frmClasPetro"));
    QVERIFY2(lamina.contains(QStringLiteral("novo")) && lamina.contains(QStringLiteral("Cancela&r do novo")),
             qPrintable(lamina.join(QStringLiteral(", "))));
    modos.caminhos.explora(registro);
    modos.informa("o registro petrográfico");
    const QStringList faltam = modos.faltam({QStringLiteral("frmClasPetro"), QStringLiteral("frmIncluir_Meso")});
    QVERIFY2(faltam.isEmpty() && modos.falhas.isEmpty(), qPrintable(modos.relatorio(faltam)));
}

// A mineral resource and what it leads to: substances (beside their list),
// their complements' editors, the resource's other lists.
void TstTelasModos::recursoESubstancias()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    Modos modos;
    qint64 aflo = 0;
    frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
    QVERIFY(o);
    clica(o->cmdRecMin);
    frmIncluir_Recursos *r = Forms::loaded<frmIncluir_Recursos>();
    QVERIFY(r && r->isVisible());
    modos.confere(r, QStringLiteral("novo"), QStringLiteral("frmAfloramento > cmdRecMin > frmIncluir_Recursos"));
    QVERIFY(escolhe(r->cbStatus, QStringLiteral("Mina")));
    QVERIFY(escolhe(r->cbGrauImp, QStringLiteral("Jazida")));
    QVERIFY(escolhe(r->cbLocMina, QStringLiteral("Subterrânea")));
    QVERIFY(escolhe(r->cbSitMina, QStringLiteral("Inativa")));
    QVERIFY(escolhe(r->cbMinaInat, QStringLiteral("Paralisada")));
    QVERIFY(escolhe(r->cbSubstancia, QStringLiteral("Ouro")));
    QVERIFY(escolhe(r->cbTipoGenetico, QStringLiteral("Primário")));
    QVERIFY(escolhe(r->cbImportancia, QStringLiteral("Principal")));
    clica(r->cmdSalvar);
    QVERIFY(frmIncluir_Recursos::pk > 0);
    modos.caminhos.parte(r);
    modos.caminhos.explora(r);
    modos.informa("o recurso mineral");
    const QStringList faltam = modos.faltam({QStringLiteral("frmIncluir_Recursos"), QStringLiteral("frmIncluir_Substancia"),
                                             QStringLiteral("frmIncluir_Geom"), QStringLiteral("frmIncluir_Ganga")});
    QVERIFY2(faltam.isEmpty() && modos.falhas.isEmpty(), qPrintable(modos.relatorio(faltam)));
}

// ---- the screens ----------------------------------------------------------------

class TstTelasModosXvfb : public QObject {
    Q_OBJECT
private slots:
    void telas_data();
    void telas();
};

void TstTelasModosXvfb::telas_data() { na_tela::tamanhos(); }

void TstTelasModosXvfb::telas()
{
    QFETCH(QString, tamanho);
    const na_tela::Resultado r = na_tela::roda(tamanho, 900000, QStringLiteral("modos vistos"));
    if (r.falta)
        QSKIP(qPrintable(r.erro));
    QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
}

int main(int argc, char **argv) { return na_tela::principal<TstTelasModos, TstTelasModosXvfb>(argc, argv); }

#include "tst_telas_modos_xvfb.moc"
