// A damaged database file on every road that needs it, after the start's box
// that names it: the window that needs the file does not open, and one box
// names the file, says it is damaged and where its copies are. No text of
// the database layer reaches a box, and nothing is written to the file.

#include "ApoioPercurso.h"
#include "DanosBanco.h"
#include "Inicio.h"
#include "JanelaPrincipal.h"
#include "PastaPrograma.h"
#include "RegistroExportacao.h"
#include "frmExporta.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"
#include "frmLogin.h"
#include "frmRochas_AmostrasColetadas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace percurso_teste;

namespace {

// What the database layer says of a closed or damaged database: never for
// the user.
const char *const kTextosInternos[] = {"não está conectado", "não está aberta", "como rm", "como pet", "anexar",
                                       "Mensagem para suporte"};

} // namespace

class TstBancoDanificado : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        encerraPercurso();
        ganchosPrincipal() = GanchosPrincipal{};
    }
    void estradas_data();
    void estradas();
};

void TstBancoDanificado::estradas_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("estrada");
    const QList<std::pair<QString, QStringList>> estradas{
        {kArquivoPrincipal, {"login"}},
        {kArquivoRecMin, {"Ocorrência mineral", "Apagar afloramento", "Exportar"}},
        {kArquivoPetrografia,
         {"Petrografia da rocha", "Alterar afloramento", "Alterar amostra", "Excluir amostra", "Exportar"}},
    };
    for (const QString &dano : kDanosBanco)
        for (const auto &[arquivo, lista] : estradas)
            for (const QString &estrada : lista)
                QTest::addRow("%s, %s: %s", qPrintable(arquivo), qPrintable(dano), qPrintable(estrada))
                    << arquivo << dano << estrada;
}

void TstBancoDanificado::estradas()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, dano);
    QFETCH(QString, estrada);
    PastaTeste pasta(false, true);
    const QString caminho = pasta.caminho(QStringLiteral("bd/") + arquivo);
    QVERIFY(danificaBanco(caminho, dano));
    const QByteArray antes = resumoArquivo(caminho);
    const qint64 tamanho = QFileInfo(caminho).size();
    const QStringList arquivosAntes = QDir(pasta.caminho(QStringLiteral("bd"))).entryList(QDir::Files);
    const QString aviso = QStringLiteral("O banco de dados %1 está danificado e não pode ser usado. As cópias de segurança "
                                         "dos bancos de dados estão na pasta %2.")
                              .arg(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()),
                                   QDir::toNativeSeparators(QFileInfo(pasta.caminho(QStringLiteral("backup"))).absoluteFilePath()));
    MessageRecorder rec;
    iniciaPercurso();
    registraJanelasExportacao();

    if (estrada == QLatin1String("login")) {
        // The start's box, then the login's word at once: no login to type
        // into, no update over the file, every connection closed.
        PlataformaFalsa p;
        p.processos = {nomeArquivoZorv()};
        Main();
        QCOMPARE(rec.caixas.size(), 2);
        QVERIFY2(rec.caixas[0].texto.startsWith(kFraseConexao + QStringLiteral("\n\nMensagem para suporte:\nNº: ")),
                 qPrintable(rec.caixas[0].texto));
        rec.caixas.removeFirst();
        QVERIFY(!Forms::isLoaded<frmLogin>());
        QVERIFY(Forms::carregadas().isEmpty());
        QVERIFY(p.programasIniciados.isEmpty());
        QVERIFY(!cnPrincipal.isOpen() && !cnRecMin.isOpen() && !cnPetrografia.isOpen());
    } else {
        pasta.conecta(); // as the start connects: its one box names the file
        QCOMPARE(rec.caixas.size(), 1);
        QVERIFY(!(arquivo == kArquivoRecMin ? cnRecMin : cnPetrografia).isOpen());
        rec.limpa();
        qint64 aflo = 0, rocha = 0;
        if (estrada == QStringLiteral("Ocorrência mineral")) {
            frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
            QVERIFY(o);
            clica(o->cmdRecMin);
            QVERIFY(!Forms::isLoaded<frmIncluir_Recursos>());
            QVERIFY(Forms::isLoaded<frmAfloramento>() && !o->emEdicao());
        } else if (estrada == QLatin1String("Apagar afloramento")) {
            frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
            QVERIFY(o);
            clica(o->cmdDelete);
            QVERIFY(Forms::isLoaded<frmAfloramento>());
            QCOMPARE(frmAfloramento::pk, aflo);
            QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE "
                                                       "COD_AFLORAMENTO_TEMP = ?1"),
                                        {aflo})->toInt(),
                     1);
        } else if (estrada == QLatin1String("Alterar afloramento")) {
            frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
            QVERIFY(o);
            clica(o->cmdEdit);
            QVERIFY(o->emEdicao());
            clica(o->cmdSalvar);
            QVERIFY(Forms::isLoaded<frmAfloramento>() && o->emEdicao()); // still editing
        } else if (estrada == QLatin1String("Petrografia da rocha")) {
            frmIncluir_Rochas *r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha);
            QVERIFY(r);
            clica(r->cmdPetro);
            QVERIFY(!Forms::isLoaded<frmIncluir_Petro>());
            QVERIFY(r->isVisible());
        } else if (estrada.endsWith(QLatin1String(" amostra"))) {
            // The granite's sample, whose register row lives in petrography.
            QVERIFY(abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha));
            const auto amostra = cnPrincipal.scalar(
                QStringLiteral("SELECT min(COD_AMOSTRA_TEMP) FROM BV_AMOSTRAS_COLETADAS WHERE COD_ROCHA_TEMP = ?1"), {rocha});
            QVERIFY(amostra && amostra->toLongLong() > 0);
            frmRochas_AmostrasColetadas::pk = amostra->toLongLong();
            frmRochas_AmostrasColetadas::acao = -1;
            frmRochas_AmostrasColetadas &a = Forms::get<frmRochas_AmostrasColetadas>();
            a.mostra();
            if (estrada.startsWith(QLatin1String("Alterar"))) {
                clica(a.cmdEdit);
                QVERIFY(a.emEdicao());
                clica(a.cmdSalvar);
                QVERIFY(a.emEdicao());
            } else {
                clica(a.cmdDelete); // no question first
            }
            QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"),
                                        {*amostra})->toInt(),
                     1);
        } else if (estrada == QLatin1String("Exportar")) {
            QVERIFY(ganchosPrincipal().mostraExporta);
            ganchosPrincipal().mostraExporta(nullptr);
            QVERIFY(!Forms::isLoaded<frmExporta>());
        } else {
            QFAIL("estrada sem passos");
        }
    }

    QCOMPARE(rec.textos(), QStringList{aviso});
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Erro);
    QCOMPARE(rec.caixas[0].titulo, kTituloBrelvo);
    for (const char *interno : kTextosInternos)
        QVERIFY2(!rec.caixas[0].texto.contains(QString::fromUtf8(interno)), interno);

    // Nothing wrote to it, nor left a journal beside it.
    Forms::descartaTodas();
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    QCOMPARE(QFileInfo(caminho).size(), tamanho);
    QCOMPARE(resumoArquivo(caminho), antes);
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("bd"))).entryList(QDir::Files), arquivosAntes);
}

QTEST_MAIN(TstBancoDanificado)
#include "tst_banco_danificado.moc"
