// The petrography road through the real windows, wired as the program wires
// them: the demo granite's rock record, "&Petrografia", the sample registered,
// its hand-specimen description with a mineral, its thin section (a polished
// section, which opens the microscopy lists without a classification), the
// microscopy hub with a texture added, reopened and deleted, and back down
// the chain to the rock window on its rock.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "Conexoes.h"
#include "Form.h"
#include "GanchosAfloramento.h"
#include "GanchosPetrografia.h"
#include "GanchosRocha.h"
#include "Grid.h"
#include "LookupCombo.h"
#include "MesoscopiaListas.h"
#include "RecordWindow.h"
#include "RegistroAfloramento.h"
#include "RegistroMicroscopia.h"
#include "RegistroPetrografia.h"
#include "RegistroRocha.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmClasPetro.h"
#include "frmGeologo.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Rochas.h"
#include "frmMicro_Complementos.h"
#include "frmMicro_Textura.h"
#include "frmRochas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace percurso_teste;

class TstPercursoPetrografia : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { encerraPercurso(); }
    void doGranitoAoMicroscopio();
};

void TstPercursoPetrografia::doGranitoAoMicroscopio()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    iniciaPercurso();
    // AR-0006's granite, through the outcrop window and its rock list.
    qint64 aflo = 0, granito = 0;
    frmIncluir_Rochas *rocha = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &granito);
    QVERIFY(rocha);
    SEM_CAIXAS(rec);

    // "&Petrografia": the register over the hidden rock window.
    clica(rocha->cmdPetro);
    frmIncluir_Petro *registro = Forms::loaded<frmIncluir_Petro>();
    QVERIFY(registro && registro->isVisible());
    QVERIFY(rocha->isHidden());
    QVERIFY(escolhe(registro->cbAmColetada, QStringLiteral("AR-0006-A (Granito)")));
    clica(registro->cmdSalvar);
    SEM_CAIXAS(rec);
    const qint64 amostra = frmIncluir_Petro::pk;
    QCOMPARE(cnPetrografia.scalar(QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM PET_CADASTRO WHERE COD_AMOSTRA = ?1"),
                                  {amostra})->toString(),
             QStringLiteral("AR-0006-A"));

    // "&Mesoscopia": the hand specimen with one mineral.
    clica(registro->cmdMesoscopia);
    frmIncluir_Meso *meso = Forms::loaded<frmIncluir_Meso>();
    QVERIFY(meso && meso->isVisible() && registro->isHidden());
    QTest::keyClicks(meso->txtTam, QStringLiteral("12,5"));
    for (LookupCombo *c : {meso->cbGImp, meso->cbIndTContato, meso->cbCorFresca, meso->cbGMax, meso->cbGMed,
                           meso->cbGMin, meso->cbConsist})
        c->setCurrentIndex(0);
    clica(meso->cmdSalvar);
    SEM_CAIXAS(rec);
    clica(meso->cmdMesoMineral);
    auto *minerais = Forms::loaded<frmIncluir_Meso_Mineral>();
    QVERIFY(minerais && minerais->isVisible() && meso->isHidden());
    clica(minerais->cmdIncluir);
    auto *mineral = Forms::loaded<frmMeso_Mineral>();
    QVERIFY(mineral && mineral->isVisible());
    QVERIFY(escolhe(mineral->combo, QStringLiteral("Quartzo")));
    clica(mineral->cmdSalvar);
    clica(mineral->cmdSair);
    QCOMPARE(linhas(minerais->grid).size(), 1);
    QVERIFY(linhas(minerais->grid)[0].endsWith(QStringLiteral("|Quartzo")));
    clica(minerais->cmdSair);
    QVERIFY(meso->isVisible());
    clica(meso->cmdSair);
    QVERIFY(registro->isVisible());
    SEM_CAIXAS(rec);

    // "&Microscopia": the thin section beside the register, a polished one.
    clica(registro->cmdClasPetro);
    frmClasPetro *lamina = Forms::loaded<frmClasPetro>();
    QVERIFY(lamina && lamina->isVisible() && registro->isVisible());
    QVERIFY(escolhe(lamina->cbNPetrografo, QStringLiteral("Ana Paula Ferreira")));
    QVERIFY(escolhe(lamina->cbTSecao, QStringLiteral("Seção polida")));
    QVERIFY(escolhe(lamina->cbArmSecao, QStringLiteral("Escritório Central")));
    QTest::keyClicks(lamina->txtNumLabLam_Char, QStringLiteral("ABC"));
    QTest::keyClicks(lamina->txtNumLabLam_Num, QStringLiteral("123"));
    clica(lamina->cmdSalvar);
    SEM_CAIXAS(rec);
    const qint64 codLamina = frmClasPetro::pk;
    QVERIFY(codLamina > 0);
    QCOMPARE(lamina->txtNumCampoLam->text().left(7), QStringLiteral("2401-AR"));

    // "&Descrição Microscopica": the hub, every list open without a
    // classification; a texture added, reopened, then deleted.
    bool hubVisto = false, texturaVista = false, reaberta = false;
    QStringList texturas, texturasDepois;
    bool todasAbertas = true;
    QString titulo;
    quandoAberta<frmMicro_Complementos>([&](frmMicro_Complementos *h) {
        titulo = h->windowTitle();
        for (int i = 0; i < h->listas(); ++i)
            todasAbertas = todasAbertas && h->painel(i).grid->isEnabled();
        HubWindow::Painel &p = h->painel(frmMicro_Complementos::Texturas);
        quandoAberta<frmMicro_Textura>([&](frmMicro_Textura *t) {
            escolhe(t->cbTextura, t->cbTextura->itemText(t->cbTextura->count() - 1));
            clica(t->cmdSalvar);
            clica(t->cmdSair);
        }, &texturaVista);
        clica(p.cmdIncluir);
        texturas = linhas(p.grid);
        cliqueNaLinha(p.grid, 1);
        quandoAberta<frmMicro_Textura>([&](frmMicro_Textura *t) {
            reaberta = !t->emEdicao() && t->chaveAtual() > 0;
            clica(t->cmdSair);
        }, &reaberta);
        duploClique(p.grid, 1);
        cliqueNaLinha(p.grid, 1);
        clica(p.cmdExcluir);
        texturasDepois = linhas(p.grid);
        clica(h->cmdSair);
    }, &hubVisto);
    clica(lamina->cmdMicroscopia);
    QVERIFY(hubVisto);
    QVERIFY(texturaVista);
    QVERIFY(reaberta);
    SEM_CAIXAS(rec);
    QVERIFY(titulo.endsWith(lamina->txtNumCampoLam->text()));
    QVERIFY(todasAbertas);
    QCOMPARE(texturas.size(), 1);
    QVERIFY(texturasDepois.isEmpty());
    QCOMPARE(cnPetrografia.scalar(QStringLiteral("SELECT count(*) FROM PET_MICRO_TEXTURA WHERE COD_LAMINA = ?1"),
                                  {codLamina})->toInt(),
             0);

    // Back down the chain: the rock window on its rock.
    clica(lamina->cmdSair);
    QVERIFY(!Forms::isLoaded<frmClasPetro>());
    clica(registro->cmdSair);
    QVERIFY(!Forms::isLoaded<frmIncluir_Petro>());
    QVERIFY(rocha->isVisible());
    QCOMPARE(frmIncluir_Rochas::pk, granito);
    SEM_CAIXAS(rec);
}

BRELVO_TEST_MAIN(TstPercursoPetrografia)
#include "tst_percurso_petrografia.moc"
