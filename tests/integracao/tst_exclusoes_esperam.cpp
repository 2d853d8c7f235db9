// A delete is a write like a save: while another user's program holds the
// file it waits under the wait's box, and goes through once the file is
// free; given up ("Cancelar" on the wait), nothing is deleted and every list
// on screen stays as it was, read. The real windows of the demo: the rock
// complements of AR-0006's granite, the analyses of sample JS-0002-A, the
// resource of AR-0001.
#include "AplicacaoDeTeste.h"
#include "ApoioEspera.h"
#include "ApoioPercurso.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_Complementos.h"
#include "RegrasRecurso.h"

#include <QPointer>
#include <QScopedValueRollback>

using namespace percurso_teste;

namespace {

qint64 conta(db::Connection &cn, const QString &sql)
{
    return cn.scalar(sql)->toLongLong();
}

// Every list of the hub as the user reads it.
QStringList listasDoHub(frmRochas_Complementos *h)
{
    QStringList l;
    for (int i = 0; i < h->listas(); ++i)
        l << (h->painel(i).grid->naoLida() ? QStringLiteral("(não lida)") : linhas(h->painel(i).grid).join(';'));
    return l;
}

} // namespace

class TstExclusoesEsperam : public QObject, CasoNaPasta {
    Q_OBJECT

private slots:
    void initTestCase() { iniciaPercurso(); }
    void init() { iniciaCaso(); }
    void cleanup() { encerraCaso(); }

    void exclusaoDoHub_data()
    {
        QTest::addColumn<bool>("desiste");
        QTest::newRow("desistida") << true;
        QTest::newRow("esperada") << false;
    }

    // The trash of the hub's "Mineral" list while brelvo.db is held.
    void exclusaoDoHub()
    {
        QFETCH(bool, desiste);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        qint64 aflo = 0, rocha = 0;
        QPointer<frmIncluir_Rochas> r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha);
        QVERIFY(r);
        const QString minerais =
            QStringLiteral("SELECT count(*) FROM BV_ROCHA_X_MINERAIS WHERE COD_ROCHA_TEMP = %1").arg(rocha);
        const qint64 mineraisAntes = conta(cnPrincipal, minerais);
        bool visto = false;
        int esperas = 0;
        QStringList antes, depois;
        quandoAberta<frmRochas_Complementos>([&](frmRochas_Complementos *h) {
            antes = listasDoHub(h);
            HubWindow::Painel &p = h->painel(frmRochas_Complementos::Minerais);
            cliqueNaLinha(p.grid, 1);
            {
                OutroUsuario outro(cnPrincipal.path());
                std::unique_ptr<CancelaEsperas> cancela;
                std::unique_ptr<SoltaNaEspera> solta;
                if (desiste)
                    cancela = std::make_unique<CancelaEsperas>();
                else
                    solta = std::make_unique<SoltaNaEspera>([&outro] { outro.solta(); });
                clica(p.cmdExcluir);
                processaAdiados();
                esperas = desiste ? cancela->vezes : int(solta->soltou);
            }
            depois = listasDoHub(h);
            visto = h->isVisible();
            clica(h->cmdSair);
        }, &visto);
        clica(r->cmdComplementos);
        QVERIFY(visto);
        QCOMPARE(esperas, 1);
        SEM_CAIXAS(*rec);
        QCOMPARE(conta(cnPrincipal, minerais), desiste ? mineraisAntes : mineraisAntes - 1);
        // Given up: every list as it was. Waited: the mineral list a row
        // shorter, the others as they were.
        QCOMPARE(depois.size(), antes.size());
        for (int i = 0; i < antes.size(); ++i) {
            if (!desiste && i == frmRochas_Complementos::Minerais)
                QCOMPARE(depois[i].count(';'), antes[i].count(';') - 1);
            else
                QCOMPARE(depois[i], antes[i]);
        }
    }

    // The trash of a sample's analyses waits as the hub's does.
    void exclusaoDeDetalheEspera()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        qint64 aflo = 0;
        QVERIFY(abreAfloramentoDemo(QStringLiteral("JS-0002"), &aflo));
        frmIncluir_Rochas::pk = 8;
        frmRochas_AmostrasColetadas::pk = 3;
        frmRochas_AmostrasColetadas::acao = -1;
        frmRochas_AmostrasColetadas *f = &Forms::get<frmRochas_AmostrasColetadas>();
        f->mostra();
        const QString analises = QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_ANALISES WHERE COD_AMOSTRA_TEMP = 3");
        QCOMPARE(conta(cnPrincipal, analises), 2);
        QCOMPARE(f->analises->grid->rows(), 3);
        cliqueNaLinha(f->analises->grid, 1);
        {
            OutroUsuario outro(cnPrincipal.path());
            SoltaNaEspera solta([&outro] { outro.solta(); });
            clica(f->analises->cmdExcluir);
            processaAdiados();
            QVERIFY2(solta.soltou, "a exclusão não esperou");
        }
        SEM_CAIXAS(*rec);
        QCOMPARE(conta(cnPrincipal, analises), 1);
        QCOMPARE(f->analises->grid->rows(), 2);
    }

    // The resource's "A&pagar": its check of the outcrop's sheet waits too,
    // then the question comes.
    void recursoApagarEspera()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        frmIncluir_Recursos *r = abreRecursoDemo(QStringLiteral("AR-0001"));
        QVERIFY(r);
        QVERIFY(frmIncluir_Recursos::pk > 0);
        const QString recurso = QStringLiteral("SELECT count(*) FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = %1")
                                    .arg(frmIncluir_Recursos::pk);
        QCOMPARE(conta(cnRecMin, recurso), 1);
        rec->responde(MsgResposta::Cancelar);
        {
            OutroUsuario outro(cnPrincipal.path());
            SoltaNaEspera solta([&outro] { outro.solta(); });
            clica(r->cmdDelete);
            processaAdiados();
            QVERIFY2(solta.soltou, "a conferência não esperou");
        }
        QCOMPARE(rec->textos(), QStringList{msgRecurso::perguntaExcluir});
        QCOMPARE(conta(cnRecMin, recurso), 1);
    }
};

BRELVO_TEST_MAIN(TstExclusoesEsperam)
#include "tst_exclusoes_esperam.moc"
