// The rock complements road through the real windows, wired as the program
// wires them: a demo outcrop's sandstone, its rock record, "Complementos",
// a new rock sample with a petrographic analysis (after which the rock's
// "&Petrografia" gate passes), a ripple mark added and deleted from the hub,
// close and reopen. Every step goes through the controls a user touches.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "Conexoes.h"
#include "Form.h"
#include "GanchosAfloramento.h"
#include "GanchosRocha.h"
#include "Grid.h"
#include "ListaDetalhe.h"
#include "LookupCombo.h"
#include "RegistroAfloramento.h"
#include "RegistroRocha.h"
#include "RegrasRocha.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmGeologo.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_AnaliseAmostra.h"
#include "frmRochas_Complementos.h"
#include "frmRochas_MarcaOndulada.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace percurso_teste;

namespace {

// A record window's save, then its exit when the save left it open.
template <class F> void gravaESai(F *f)
{
    clica(f->cmdSalvar);
    if (Forms::loaded<F>())
        clica(f->cmdSair);
}

} // namespace

class TstPercursoRocha : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { encerraPercurso(); }
    void complementosDoArenito();
};

void TstPercursoRocha::complementosDoArenito()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    // The rock module alone: "&Petrografia" then says petrography is not in this build.
    Forms::setFimDoPrograma([] {});
    registraJanelasAfloramento();
    registraJanelasRocha();
    // AR-0005's sandstone, through the outcrop window and its rock list.
    qint64 aflo = 0, arenito = 0;
    frmIncluir_Rochas *rocha = abreRochaDemo(QStringLiteral("AR-0005"), QStringLiteral("Arenito"), &aflo, &arenito);
    QVERIFY(rocha);
    SEM_CAIXAS(rec);

    // Only a granulometric analysis so far: no way to petrography yet.
    clica(rocha->cmdPetro);
    QCOMPARE(rec.textos(), QStringList{msgRocha::semAmostraPetro});
    rec.limpa();

    // "Complementos": the hub over the rock record.
    bool hubVisto = false, amostraVista = false, analiseVista = false, marcaVista = false;
    QString titulo;
    QStringList amostras, analises, marcas, marcasDepois;
    bool sedimentoSemIncluir = false, fragmentariaFechada = false;
    quandoAberta<frmRochas_Complementos>([&](frmRochas_Complementos *h) {
        titulo = h->windowTitle();
        using H = frmRochas_Complementos;
        sedimentoSemIncluir = h->painel(H::Sedimento).grid->rows() == 2 && !h->painel(H::Sedimento).cmdIncluir->isEnabled();
        fragmentariaFechada = !h->painel(H::Fragmentaria).grid->isEnabled();

        // A new rock sample, letter C, with a petrographic analysis.
        quandoAberta<frmRochas_AmostrasColetadas>([&](frmRochas_AmostrasColetadas *a) {
            QVERIFY(escolhe(a->cbTipoAmostra, QStringLiteral("Rocha")));
            a->txtLetra->setFocus();
            QTest::keyClicks(a->txtLetra, QStringLiteral("c"));
            clica(a->cmdSalvar);
            quandoAberta<frmRochas_AnaliseAmostra>([&](frmRochas_AnaliseAmostra *n) {
                escolhe(n->cbTipo, QStringLiteral("Petrográfica"));
                gravaESai(n);
            }, &analiseVista);
            clica(a->analises->cmdIncluir);
            analises = linhas(a->analises->grid);
            clica(a->cmdSair);
        }, &amostraVista);
        clica(h->painel(H::Amostras).cmdIncluir);
        amostras = linhas(h->painel(H::Amostras).grid);

        // A ripple mark: 10 cm over 4 cm.
        quandoAberta<frmRochas_MarcaOndulada>([&](frmRochas_MarcaOndulada *m) {
            QTest::keyClicks(m->txtCompOnda, QStringLiteral("10"));
            QTest::keyClicks(m->txtAmplitude, QStringLiteral("4"));
            gravaESai(m);
        }, &marcaVista);
        clica(h->painel(H::MarcaOndulada).cmdIncluir);
        Grid *g = h->painel(H::MarcaOndulada).grid;
        marcas = linhas(g);
        // ... and deleted again from the hub.
        cliqueNaLinha(g, linhaCom(g, 2, QStringLiteral("10")));
        clica(h->painel(H::MarcaOndulada).cmdExcluir);
        marcasDepois = linhas(g);
        clica(h->cmdSair);
    }, &hubVisto);
    clica(rocha->cmdComplementos);
    QVERIFY(hubVisto);
    QVERIFY(amostraVista);
    QVERIFY2(analiseVista, qPrintable(rec.textos().join(" | ")));
    QVERIFY(marcaVista);
    SEM_CAIXAS(rec);
    QCOMPARE(titulo, QStringLiteral(" Afloramento Nº %1 - Rocha Nº %2").arg(aflo).arg(arenito));
    QVERIFY(sedimentoSemIncluir);
    QVERIFY(fragmentariaFechada);
    QCOMPARE(analises.size(), 1);
    QVERIFY(analises[0].endsWith(QStringLiteral("|Petrográfica")));
    QCOMPARE(amostras.size(), 2);
    QVERIFY2(amostras[1].endsWith(QStringLiteral("|Rocha|AR-0005-C")), qPrintable(amostras.join(',')));
    QCOMPARE(marcas.size(), 3);
    QVERIFY(marcas.last().endsWith(QStringLiteral("|10|4|2,5")));
    QCOMPARE(marcasDepois.size(), 2);
    QVERIFY(!Forms::isLoaded<frmRochas_Complementos>());
    QVERIFY(rocha->isVisible());

    // The gate now passes: petrography is the next module's to open.
    clica(rocha->cmdPetro);
    QCOMPARE(rec.textos(), QStringList{msgRocha::petrografiaIndisponivel});
    rec.limpa();

    // Reopened: what was stored is there.
    hubVisto = false;
    quandoAberta<frmRochas_Complementos>([&](frmRochas_Complementos *h) {
        amostras = linhas(h->painel(frmRochas_Complementos::Amostras).grid);
        marcas = linhas(h->painel(frmRochas_Complementos::MarcaOndulada).grid);
        h->close();
    }, &hubVisto);
    clica(rocha->cmdComplementos);
    QVERIFY(hubVisto);
    QCOMPARE(amostras.size(), 2);
    QCOMPARE(marcas, marcasDepois);
    SEM_CAIXAS(rec);
}

BRELVO_TEST_MAIN(TstPercursoRocha)
#include "tst_percurso_rocha.moc"
