// Another geologist's field work on a shared computer: logged in as GEOLOGO
// (sheet SF-23-X-A-II), the main search finds DEMO's AR-0001; its save is
// refused, and so are the deletes of the outcrop and of its iron-mine
// resource, before any question: every row of the three databases stays.
// DEMO, in its own sheet, still deletes AR-0001 with everything it holds.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "Inicio.h"
#include "PastaPrograma.h"
#include "RegrasAfloramento.h"
#include "RegrasRecurso.h"
#include "frmIncluir_Recursos.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QtTest>

using namespace percurso_teste;

namespace {

// Every table of the three databases with its row count, "table=n".
QStringList retrato()
{
    QStringList r;
    for (db::Connection *cn : {&cnPrincipal, &cnPetrografia, &cnRecMin}) {
        QStringList tabelas;
        db::Statement st = cn->query(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (st.next())
            tabelas << st.text(0);
        for (const QString &t : std::as_const(tabelas))
            r << t + QLatin1Char('=') + cn->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t))->toString();
    }
    return r;
}

qint64 conta(db::Connection &cn, const QString &sql) { return cn.scalar(sql)->toLongLong(); }

// What the demo's AR-0001 (outcrop 1) holds, "rocks/samples/structures/illustrations/resources/substances/complements".
QString deAr0001()
{
    QStringList n;
    for (const char *sql : {"SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = 1",
                            "SELECT count(*) FROM BV_AMOSTRAS_COLETADAS a JOIN BV_ROCHAS r"
                            " ON r.COD_ROCHA_TEMP = a.COD_ROCHA_TEMP WHERE r.COD_AFLORAMENTO_TEMP = 1",
                            "SELECT count(*) FROM BV_ATITUDE_ESTRUTURAS WHERE COD_AFLORAMENTO_TEMP = 1",
                            "SELECT count(*) FROM BV_ILUSTRACOES WHERE COD_AFLORAMENTO_TEMP = 1"})
        n << QString::number(conta(cnPrincipal, QString::fromLatin1(sql)));
    for (const char *sql : {"SELECT count(*) FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = 1",
                            "SELECT count(*) FROM RM_RECMIN_SUBSTMIN s JOIN RM_RECURSOSMINERAIS r"
                            " ON r.COD_REC_MIN = s.COD_REC_MIN WHERE r.COD_AFLO = 1",
                            "SELECT count(*) FROM RM_LAVRA_X_SUBS l JOIN RM_RECMIN_SUBSTMIN s"
                            " ON s.COD_RECMIN_SUBSTMIN = l.COD_RECMIN_SUBSTMIN JOIN RM_RECURSOSMINERAIS r"
                            " ON r.COD_REC_MIN = s.COD_REC_MIN WHERE r.COD_AFLO = 1"})
        n << QString::number(conta(cnRecMin, QString::fromLatin1(sql)));
    return n.join(QLatin1Char('/'));
}

// AR-0001 as the geologist left it in the field: besides its two rocks and
// its iron mine, a sample, a structure and an illustration.
void completaAr0001()
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA)"
                                    " SELECT min(COD_ROCHA_TEMP), 9, 'AR-0001-A' FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = 1"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ATITUDE_ESTRUTURAS (COD_AFLORAMENTO_TEMP, COD_ESTRUTURA, ANG_NORTE,"
                                    " MERGULHO_CAIMENTO) VALUES (1, 1, 110, 35)"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ILUSTRACOES (COD_AFLORAMENTO_TEMP, COD_TIPO_ILUSTRACAO,"
                                    " LEGENDA_ILUSTRACAO, NAME) VALUES (1, 1, 'Lajedo', 'serra_do_curral.jpg')"));
}

// Main, as main.cpp runs it, and a login; the main window, or nullptr.
frmMain *entra(const QString &usuario, const QString &senha)
{
    iniciaPercurso();
    Main();
    frmLogin *login = Forms::loaded<frmLogin>();
    if (!login)
        return nullptr;
    QTest::keyClicks(login->txtUserName, usuario);
    QTest::keyClicks(login->txtPassword, senha);
    clica(login->cmdOK);
    frmMain *m = Forms::loaded<frmMain>();
    return m && m->isVisible() ? m : nullptr;
}

// A double click on the main list's row of that field number, the
// responsible dialog confirmed as it comes; the outcrop window, or nullptr.
frmAfloramento *abreDaLista(frmMain *m, const QString &campo)
{
    const int linha = linhaCom(m->MSF_Afloramento, 1, campo);
    if (linha <= 0)
        return nullptr;
    bool aberta = false;
    quandoAberta<frmGeologo>([](frmGeologo *g) {
        clica(g->cmdOK);
        if (Forms::isLoaded<frmGeologo>())
            g->cmdCancel_Click();
    }, &aberta);
    duploClique(m->MSF_Afloramento, linha);
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    return aberta && a && a->isVisible() ? a : nullptr;
}

} // namespace

class TstPercursoOutraFolha : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { encerraPercurso(); }
    void geologoNaoApagaODemo();
    void demoApagaOSeu();
};

void TstPercursoOutraFolha::geologoNaoApagaODemo()
{
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    completaAr0001();
    frmMain *m = entra(QStringLiteral("geologo"), QStringLiteral("campo2026"));
    QVERIFY(m);
    SEM_CAIXAS(rec);
    QCOMPARE(strBaseUsuario, QStringLiteral("206232120"));
    QCOMPARE(linhaCom(m->MSF_Afloramento, 1, QStringLiteral("AR-0001")), 0); // not in GEOLOGO's own list

    // The main search finds DEMO's AR-0001.
    QTest::keyClicks(m->txtPesqAflo, QStringLiteral("AR-0001"));
    clica(m->cmdPesquisar);
    SEM_CAIXAS(rec);
    frmAfloramento *a = abreDaLista(m, QStringLiteral("AR-0001"));
    QVERIFY(a);
    SEM_CAIXAS(rec);
    QCOMPARE(frmAfloramento::pk, qint64(1));
    QCOMPARE(a->txtBaseCart->text(), QStringLiteral("SF-23-X-A-III"));
    const QStringList antes = retrato();
    QCOMPARE(deAr0001(), QStringLiteral("2/1/1/1/1/2/1"));

    // "&Alterar", "&Confirmar": refused, as the save always was.
    clica(a->cmdEdit);
    clica(a->cmdOK);
    QCOMPARE(rec.textos(), QStringList{kMsgOutroUsuario});
    rec.limpa();
    clica(a->cmdCancel);
    QVERIFY(!a->emEdicao());
    SEM_CAIXAS(rec);

    // "A&pagar": refused before the question, with the reason.
    clica(a->cmdDelete);
    QCOMPARE(rec.textos(), QStringList{kMsgExcluirOutraFolha});
    QCOMPARE(rec.caixas[0].botoes, MsgBotoes::Ok);
    rec.limpa();
    QVERIFY(a->isVisible());
    QCOMPARE(frmAfloramento::pk, qint64(1));
    QCOMPARE(a->txtCodBrelvo->text(), QStringLiteral("AR-0001"));

    // Its iron mine: the resource's "A&pagar" refused the same way.
    clica(a->cmdRecMin);
    frmIncluir_Recursos *r = Forms::loaded<frmIncluir_Recursos>();
    QVERIFY(r && r->isVisible());
    QCOMPARE(frmIncluir_Recursos::pk, qint64(1));
    clica(r->cmdDelete);
    QCOMPARE(rec.textos(), QStringList{msgRecurso::excluirOutraFolha});
    QCOMPARE(rec.caixas[0].botoes, MsgBotoes::Ok);
    rec.limpa();
    QVERIFY(r->isVisible() && !r->emEdicao());
    QCOMPARE(frmIncluir_Recursos::pk, qint64(1));
    clica(r->cmdSair);
    QVERIFY(a->isVisible());
    clica(a->cmdSair);
    SEM_CAIXAS(rec);

    // Every row of the three databases kept.
    QCOMPARE(retrato(), antes);
    QCOMPARE(deAr0001(), QStringLiteral("2/1/1/1/1/2/1"));
}

void TstPercursoOutraFolha::demoApagaOSeu()
{
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    completaAr0001();
    frmMain *m = entra(QStringLiteral("demo"), QStringLiteral("demo"));
    QVERIFY(m);
    SEM_CAIXAS(rec);
    frmAfloramento *a = abreDaLista(m, QStringLiteral("AR-0001"));
    QVERIFY(a);
    SEM_CAIXAS(rec);
    QCOMPARE(deAr0001(), QStringLiteral("2/1/1/1/1/2/1"));
    const qint64 outrasRochas = conta(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP <> 1"));

    clica(a->cmdDelete);
    QCOMPARE(rec.textos(), QStringList{frmAfloramento::kPerguntaExcluir});
    QCOMPARE(rec.caixas[0].botoes, MsgBotoes::OkCancelar);
    QVERIFY(!Forms::isLoaded<frmAfloramento>());
    QVERIFY(m->isVisible());
    QCOMPARE(linhaCom(m->MSF_Afloramento, 1, QStringLiteral("AR-0001")), 0);
    QCOMPARE(conta(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = 1")),
             qint64(0));
    // Its rocks, sample, structure, illustration, resource, substances and their complements went with it.
    QCOMPARE(deAr0001(), QStringLiteral("0/0/0/0/0/0/0"));
    QCOMPARE(conta(cnRecMin, QStringLiteral("SELECT count(*) FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = 1")), qint64(0));
    QCOMPARE(conta(cnRecMin, QStringLiteral("SELECT count(*) FROM RM_LAVRA_X_SUBS WHERE COD_RECMIN_SUBSTMIN IN (1, 2)")),
             qint64(0));
    QCOMPARE(conta(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP <> 1")),
             outrasRochas);
}

BRELVO_TEST_MAIN(TstPercursoOutraFolha)
#include "tst_percurso_outra_folha.moc"
