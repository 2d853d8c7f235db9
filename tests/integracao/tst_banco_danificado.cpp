// A damaged database file on every road that needs it, after the start's box
// that names it: the window that needs the file does not open, and one box
// names the file, says it is damaged and where its copies are. No text of
// the database layer reaches a box, and nothing is written to the file.
// The same when the damage is a data page the start does not read, met
// after the start by a window's load or save.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "DanosBanco.h"
#include "Declaracoes.h"
#include "Inicio.h"
#include "JanelaPrincipal.h"
#include "PastaPrograma.h"
#include "RegistroExportacao.h"
#include "frmExporta.h"
#include "ConsultasExportacao.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"
#include "frmLogin.h"
#include "frmRochas_AmostrasColetadas.h"
#include "CopiasSeguranca.h"
#include "Mensagens.h"
#include "frmIncluir_Substancia.h"
#include "frmSubstancia.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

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
    void danoAposInicio_data();
    void danoAposInicio();
    void abridoresAposDano_data();
    void abridoresAposDano();
    void danoNoArquivoCerto_data();
    void danoNoArquivoCerto();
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

namespace {

QString avisoDanificado(const PastaTeste &pasta, const QString &arquivo)
{
    return kMsgBancoDanificado.arg(
        QDir::toNativeSeparators(QFileInfo(pasta.caminho(QStringLiteral("bd/") + arquivo)).absoluteFilePath()),
        QDir::toNativeSeparators(QFileInfo(pasta.caminho(QStringLiteral("backup"))).absoluteFilePath()));
}

// The road of a damage ends when its box has come and what it closes is
// gone (events run meanwhile, as the program's loop runs them).
bool estradaTerminou(const MessageRecorder &rec)
{
    return passeio::espera([&] { return !rec.caixas.isEmpty() && !errosSilenciados(); }, 10000);
}

// Nothing but the road's events: what may still come does.
void assenta()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

db::Connection &conexaoDe(const QString &arquivo)
{
    return arquivo == kArquivoPrincipal ? cnPrincipal : arquivo == kArquivoRecMin ? cnRecMin : cnPetrografia;
}

// The windows on screen, by name.
QStringList visiveis()
{
    QStringList l;
    for (Form *f : Forms::carregadas())
        if (f->isVisible())
            l << f->nome();
    l.sort();
    return l;
}

} // namespace

void TstBancoDanificado::danoAposInicio_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("estrada");
    // A table each road reads; the save's own table for a save.
    QTest::newRow("recmin: Ocorrência mineral") << kArquivoRecMin << "RM_RECURSOSMINERAIS" << "Ocorrência mineral";
    QTest::newRow("recmin: gravar recurso") << kArquivoRecMin << "RM_RECURSOSMINERAIS" << "Gravar recurso";
    // As a disk fails: the page the window read before is still held.
    QTest::newRow("recmin: gravar recurso, página lida antes") << kArquivoRecMin << "RM_RECURSOSMINERAIS"
                                                                << "Gravar recurso, disco";
    QTest::newRow("recmin: Substâncias") << kArquivoRecMin << "RM_RECMIN_SUBSTMIN" << "Substâncias";
    // Cells that point at the page header: without a check of each page's
    // cells SQLite reads them as a row of nothing.
    QTest::newRow("recmin: Ocorrência mineral, células") << kArquivoRecMin << "RM_RECURSOSMINERAIS"
                                                         << "Ocorrência mineral, células";
    QTest::newRow("recmin: gravar recurso, células") << kArquivoRecMin << "RM_RECURSOSMINERAIS"
                                                     << "Gravar recurso, células";
    QTest::newRow("petrografia: gravar petrografia") << kArquivoPetrografia << "PET_CADASTRO" << "Gravar petrografia";
    QTest::newRow("petrografia: gravar amostra") << kArquivoPetrografia << "PET_CADASTRO" << "Gravar amostra";
    QTest::newRow("brelvo: Rochas") << kArquivoPrincipal << "BV_ROCHAS" << "Rochas";
    QTest::newRow("brelvo: gravar rocha") << kArquivoPrincipal << "BV_ROCHAS" << "Gravar rocha";
    QTest::newRow("brelvo: gravar afloramento") << kArquivoPrincipal << "BV_CADASTRO_LOCALIZACAO" << "Gravar afloramento";
}

void TstBancoDanificado::danoAposInicio()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, tabela);
    QFETCH(QString, estrada);
    PastaTeste pasta(true, true);
    const QString caminho = pasta.caminho(QStringLiteral("bd/") + arquivo);
    const QString aviso = avisoDanificado(pasta, arquivo);
    MessageRecorder rec;
    iniciaPercurso();
    qint64 aflo = 0, rocha = 0;

    // The windows open on sound files; the page goes bad after that.
    frmAfloramento *o = nullptr;
    frmIncluir_Rochas *r = nullptr;
    RecordWindow *gravar = nullptr; // the record window whose save meets it
    QString fechada;                // the window that met it: gone afterwards
    QStringList ficam;              // windows still on screen afterwards
    std::function<void()> passo;
    std::function<void()> digitar; // what the user types before the save
    const bool disco = estrada.endsWith(QStringLiteral(", disco"));
    if (disco)
        estrada.chop(7);
    const bool celulas = estrada.endsWith(QStringLiteral(", células"));
    if (celulas)
        estrada.chop(9);
    if (estrada == QStringLiteral("Ocorrência mineral") || estrada == QStringLiteral("Gravar recurso")
        || estrada == QStringLiteral("Substâncias")) {
        o = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(o);
        o->mostra();
        if (estrada == QStringLiteral("Ocorrência mineral")) {
            passo = [o] { clica(o->cmdRecMin); };
            fechada = QStringLiteral("frmIncluir_Recursos");
            ficam << o->nome();
        } else {
            clica(o->cmdRecMin);
            auto *rec = Forms::loaded<frmIncluir_Recursos>();
            QVERIFY(rec && rec->isVisible());
            if (estrada == QStringLiteral("Gravar recurso")) {
                gravar = rec;
                fechada = rec->nome();
                ficam << o->nome();
            } else {
                passo = [rec] { clica(rec->cmdSubst); };
                fechada = QStringLiteral("frmSubstancia");
                ficam << rec->nome();
            }
        }
    } else if (estrada == QStringLiteral("Gravar petrografia")) {
        // A sample of the rock registered: the save first looks for its row.
        r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha);
        QVERIFY(r);
        clica(r->cmdPetro);
        auto *pe = Forms::loaded<frmIncluir_Petro>();
        QVERIFY(pe && pe->isVisible());
        QVERIFY(pe->cbAmColetada->count() > 1);
        pe->cbAmColetada->setCurrentIndex(1);
        gravar = pe;
        fechada = pe->nome();
        ficam << r->nome();
    } else if (estrada == QStringLiteral("Gravar amostra")) {
        // The sample's save writes its register row in petrography too: the
        // sample window stays, in edit mode, as with a file damaged at start.
        QVERIFY(abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha));
        const auto amostra = cnPrincipal.scalar(
            QStringLiteral("SELECT min(COD_AMOSTRA_TEMP) FROM BV_AMOSTRAS_COLETADAS WHERE COD_ROCHA_TEMP = ?1"), {rocha});
        QVERIFY(amostra && amostra->toLongLong() > 0);
        frmRochas_AmostrasColetadas::pk = amostra->toLongLong();
        frmRochas_AmostrasColetadas::acao = -1;
        frmRochas_AmostrasColetadas &a = Forms::get<frmRochas_AmostrasColetadas>();
        a.mostra();
        gravar = &a;
        ficam << a.nome();
        // A new letter: the register's copy of the number is written too.
        digitar = [&a] { redigita(a.txtLetra, QStringLiteral("C")); };
    } else if (estrada == QStringLiteral("Rochas")) {
        o = abreAfloramentoDemo(QStringLiteral("AR-0006"), &aflo);
        QVERIFY(o);
        o->mostra();
        passo = [o] { clica(o->cmdRochas); };
        fechada = QStringLiteral("frmRochas");
        ficam << o->nome();
    } else if (estrada == QStringLiteral("Gravar rocha")) {
        r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha);
        QVERIFY(r);
        gravar = r;
        fechada = r->nome();
        // The rock list, rebuilt from the same table, goes too.
        ficam << QStringLiteral("frmAfloramento");
    } else if (estrada == QStringLiteral("Gravar afloramento")) {
        o = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(o);
        o->mostra();
        gravar = o;
        fechada = o->nome();
    } else {
        QFAIL("estrada sem passos");
    }
    if (gravar) {
        QVERIFY(passeio::poeEmEdicao(gravar));
        if (digitar)
            digitar();
        passo = [gravar] { clica(gravar->cmdSalvar); };
    }
    if (estrada == QStringLiteral("Gravar amostra")) {
        // An untouched save writes nothing: a new letter renumbers the
        // register row.
        static_cast<frmRochas_AmostrasColetadas *>(gravar)->txtLetra->setText(QStringLiteral("Z"));
    }
    SEM_CAIXAS(rec);
    assenta();

    QVERIFY(celulas ? danificaCelulas(caminho, tabela) : danificaPaginas(caminho, {tabela}, !disco));
    const QByteArray danificado = resumoArquivo(caminho);
    passo();
    QVERIFY2(estradaTerminou(rec), "nenhuma caixa");
    assenta();
    // One box, the start's for a damaged file; the window that met it
    // gone (never shown, when it met it loading); the others as they were.
    QCOMPARE(rec.textos().join(QStringLiteral(" | ")), aviso);
    QCOMPARE(rec.caixas[0].icone, MsgIcone::Erro);
    QCOMPARE(rec.caixas[0].titulo, kTituloBrelvo);
    QVERIFY2(fechada.isEmpty() || !Forms::porNome(fechada), qPrintable(visiveis().join(QLatin1Char(','))));
    if (gravar && fechada.isEmpty())
        QVERIFY(gravar->emEdicao()); // what was typed stays
    for (const QString &f : ficam)
        QVERIFY2(Forms::FormVisivel(f), qPrintable(f + QStringLiteral(" fechada; à vista: ") + visiveis().join(QLatin1Char(','))));

    // For the rest of the session: the same road again, one box again.
    rec.limpa();
    if (!gravar) {
        passo();
        QVERIFY(estradaTerminou(rec));
        assenta();
        QCOMPARE(rec.textos(), QStringList{aviso});
        QVERIFY(!Forms::porNome(fechada));
    } else if (fechada.isEmpty()) {
        clica(gravar->cmdSalvar);
        QVERIFY(estradaTerminou(rec));
        assenta();
        QCOMPARE(rec.textos(), QStringList{aviso});
    }
    QCOMPARE(bancoUtilizavel(conexaoDe(arquivo)), false);

    // Nothing was written to it; "Sair" copies it as a damaged file.
    Forms::descartaTodas();
    assenta();
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    QCOMPARE(resumoArquivo(caminho), danificado);
    QVERIFY(!QFileInfo::exists(caminho + QStringLiteral("-journal")));
    QDir().mkpath(pasta.caminho(QStringLiteral("backup")));
    const ResultadoCopia copia = copiaBanco(caminho, pasta.caminho(QStringLiteral("backup")), QStringLiteral("13122026_120000"));
    QVERIFY2(copia.feita && copia.danificada, qPrintable(QStringLiteral("%1 %2 %3").arg(copia.numero).arg(copia.motivo, copia.origem)));
    QVERIFY(copia.nome.endsWith(kSufixoDanificado + QStringLiteral(".bak")));
}

namespace {

// The window a road starts from, opened on sound files.
Form *abrePartida(const QString &partida)
{
    qint64 aflo = 0, rocha = 0;
    if (partida == QStringLiteral("afloramento") || partida == QStringLiteral("recurso")) {
        frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        if (!o)
            return nullptr;
        o->mostra();
        if (partida == QStringLiteral("afloramento"))
            return o;
        clica(o->cmdRecMin);
        return Forms::loaded<frmIncluir_Recursos>();
    }
    frmIncluir_Rochas *r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha);
    if (!r || partida == QStringLiteral("rocha"))
        return r;
    clica(r->cmdPetro);
    // Its sample registered: the analysis on show, its windows to open.
    frmIncluir_Petro *p = Forms::loaded<frmIncluir_Petro>();
    if (!p || p->cbAmColetada->count() < 2)
        return nullptr;
    p->cbAmColetada->setCurrentIndex(1);
    clica(p->cmdSalvar);
    return frmIncluir_Petro::pk > 0 ? p : nullptr;
}

// Every way the window opens another: its buttons that open one, and a
// double click on the first row of each of its lists.
QStringList abridores(Form *f)
{
    QStringList l;
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->window() == f && b->isVisibleTo(f) && b->isEnabled() && passeio::PasseioJanelas::abreJanela(b))
            l << b->objectName();
    for (Grid *g : f->findChildren<Grid *>())
        if (g->window() == f && g->isVisibleTo(f) && g->isEnabled() && g->rows() > 1)
            l << QStringLiteral("grid:") + g->objectName();
    return l;
}

void aciona(Form *f, const QString &abridor)
{
    if (abridor.startsWith(QStringLiteral("grid:"))) {
        for (Grid *g : f->findChildren<Grid *>(abridor.mid(5)))
            if (g->window() == f && g->rows() > 1) {
                passeio::duploClique(g, 1);
                return;
            }
        return;
    }
    for (QPushButton *b : f->findChildren<QPushButton *>(abridor))
        if (b->window() == f) {
            passeio::clica(b);
            return;
        }
}

QStringList tabelasDe(const QString &caminho)
{
    db::Connection cn;
    cn.open(caminho);
    QStringList l;
    db::Statement st = cn.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 1"));
    while (st.next())
        l << st.text(0);
    return l;
}


} // namespace

void TstBancoDanificado::abridoresAposDano_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("partida");
    QTest::newRow("brelvo, afloramento") << kArquivoPrincipal << "afloramento";
    QTest::newRow("brelvo, rocha") << kArquivoPrincipal << "rocha";
    QTest::newRow("recmin, afloramento") << kArquivoRecMin << "afloramento";
    QTest::newRow("recmin, recurso") << kArquivoRecMin << "recurso";
    QTest::newRow("petrografia, rocha") << kArquivoPetrografia << "rocha";
    QTest::newRow("petrografia, petrografia") << kArquivoPetrografia << "petrografia";
}

// Every table of the file damaged after the start, each opener of a window
// tried in a session of its own: a window of the damaged file never opens
// and one box says why; a window of another file opens without a box.
void TstBancoDanificado::abridoresAposDano()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, partida);
    QStringList lista;
    {
        PastaTeste pasta(true, true);
        MessageRecorder rec;
        iniciaPercurso();
        Form *f = abrePartida(partida);
        QVERIFY(f && f->isVisible());
        lista = abridores(f);
        encerraPercurso();
    }
    QVERIFY(!lista.isEmpty());
    int recusados = 0;
    for (const QString &abridor : lista) {
        PastaTeste pasta(true, true);
        const QString caminho = pasta.caminho(QStringLiteral("bd/") + arquivo);
        MessageRecorder rec;
        iniciaPercurso();
        Form *f = abrePartida(partida);
        QVERIFY(f && f->isVisible());
        assenta();
        SEM_CAIXAS(rec);
        QVERIFY(danificaPaginas(caminho, tabelasDe(caminho)));
        const QByteArray danificado = resumoArquivo(caminho);
        // Windows loaded before (a parent shown again is not a new one).
        QSet<Form *> antes;
        for (Form *j : Forms::carregadas())
            antes << j;

        // A window that comes modally is looked at and left at once.
        QStringList vieram;
        QTimer t;
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *m = qobject_cast<Form *>(QApplication::activeModalWidget());
            if (m && !antes.contains(m) && m->isVisible()) {
                vieram << m->nome();
                passeio::fecha(m);
            }
        });
        t.start();
        aciona(f, abridor);
        passeio::espera([&] { return !rec.caixas.isEmpty() && !errosSilenciados(); }, 3000);
        assenta();
        t.stop();
        for (Form *j : Forms::carregadas())
            if (j->isVisible() && !antes.contains(j))
                vieram << j->nome();
        const QString onde = abridor + QStringLiteral(": ") + vieram.join(QLatin1Char(',')) + QStringLiteral(" | ")
                             + rec.textos().join(QStringLiteral(" | "));
        if (rec.caixas.isEmpty()) {
            // Its load read nothing of the damaged file (another file's
            // window, or a new entry): it opens as on a sound file.
            QVERIFY2(!vieram.isEmpty(), qPrintable(onde));
        } else {
            ++recusados;
            QVERIFY2(rec.textos() == QStringList{avisoDanificado(pasta, arquivo)}, qPrintable(onde));
            QVERIFY2(vieram.isEmpty(), qPrintable(onde));
        }
        Forms::descartaTodas();
        assenta();
        encerraPercurso();
        FechaConexaoPrincipal();
        FechaConexaoRecMin();
        FechaConexaoPetrografia();
        QVERIFY2(resumoArquivo(caminho) == danificado, qPrintable(onde));
    }
    // The rock's own openers may read nothing of petrography at load.
    QVERIFY(recusados > 0 || partida == QStringLiteral("rocha"));
}

void TstBancoDanificado::danoNoArquivoCerto_data()
{
    QTest::addColumn<QString>("estrada");
    // Petrography's two register indexes swapped: the file passes
    // quick_check; the delete, run on the main connection with it attached,
    // meets a broken index.
    QTest::newRow("índices trocados: Excluir amostra") << "Excluir amostra";
    // The mineral-occurrence file replaced by text after the start: the
    // export attaches it by its path.
    QTest::newRow("texto: Exportar") << "Exportar";
}

// Damage met by a statement of another file's connection names the file the
// statement reads or writes: that one is refused for the session and its
// backup on "Sair" is a damaged file's; the healthy one goes on.
void TstBancoDanificado::danoNoArquivoCerto()
{
    QFETCH(QString, estrada);
    const bool exportar = estrada == QLatin1String("Exportar");
    const QString arquivo = exportar ? kArquivoRecMin : kArquivoPetrografia;
    PastaTeste pasta(false, true);
    const QString caminho = pasta.caminho(QStringLiteral("bd/") + arquivo);
    if (!exportar)
        QVERIFY(trocaRaizesIndices(caminho, QStringLiteral("IX_CADASTRO_ROCHA"), QStringLiteral("IX_CADASTRO_AFLORAMENTO")));
    MessageRecorder rec;
    pasta.conecta();
    SEM_CAIXAS(rec);
    iniciaPercurso();
    registraJanelasExportacao();
    const QString consultas = pasta.caminho(QStringLiteral("bd/") + kArquivoConsultas);
    QByteArray consultasAntes;
    QStringList antes, depois; // the boxes before and after the damaged file's
    if (exportar) {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("INSERT INTO RM_RECURSOSMINERAIS VALUES (1);\n");
        f.close();
        consultasAntes = resumoArquivo(consultas);
        frmExporta &e = Forms::get<frmExporta>();
        e.mostra();
        QStringList titulos;
        for (int i : {1, 6, 7}) { // 02, 07 and 08
            e.chk[i]->setChecked(true);
            titulos << exportacao::consultas()[i].titulo;
        }
        clica(e.cmdExporta);
        depois << frmExporta::kMsgNaoExportadas.arg(titulos.join(QLatin1Char('\n')));
    } else {
        qint64 aflo = 0, rocha = 0;
        // The gneiss's sample, registered in petrography.
        QVERIFY(abreRochaDemo(QStringLiteral("JS-0002"), QStringLiteral("Gnaisse"), &aflo, &rocha));
        const auto amostra = cnPrincipal.scalar(
            QStringLiteral("SELECT min(COD_AMOSTRA_TEMP) FROM BV_AMOSTRAS_COLETADAS WHERE COD_ROCHA_TEMP = ?1"), {rocha});
        QVERIFY(amostra && amostra->toLongLong() > 0);
        QVERIFY(cnPetrografia.scalar(QStringLiteral("SELECT 1 FROM PET_CADASTRO WHERE COD_AMOSTRA = ?1"), {*amostra}));
        // Its thin section taken away first: a described sample is never
        // deleted (the thin sections' table is not among the indexes swapped).
        cnPetrografia.exec(QStringLiteral("DELETE FROM PET_CADASTRO_LAMINA WHERE COD_AMOSTRA = ?1"), {*amostra});
        frmRochas_AmostrasColetadas::pk = amostra->toLongLong();
        frmRochas_AmostrasColetadas::acao = -1;
        frmRochas_AmostrasColetadas &a = Forms::get<frmRochas_AmostrasColetadas>();
        a.mostra();
        clica(a.cmdDelete);
        antes << frase::excluirItem; // answered yes
    }
    QVERIFY2(estradaTerminou(rec), "nenhuma caixa");
    assenta();
    QCOMPARE(rec.textos().join(QStringLiteral(" | ")),
             (antes + QStringList{avisoDanificado(pasta, arquivo)} + depois).join(QStringLiteral(" | ")));
    QCOMPARE(rec.caixas[antes.size()].icone, MsgIcone::Erro);
    // The damaged file is refused; the others still serve.
    QCOMPARE(bancoUtilizavel(conexaoDe(arquivo)), false);
    rec.limpa();
    QVERIFY(bancoUtilizavel(cnPrincipal));
    QVERIFY(bancoUtilizavel(exportar ? cnPetrografia : cnRecMin));
    SEM_CAIXAS(rec);
    if (exportar)
        QCOMPARE(resumoArquivo(consultas), consultasAntes); // all or nothing

    // "Sair": the blamed file's backup is a damaged file's, the others not.
    Forms::descartaTodas();
    assenta();
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    QDir().mkpath(pasta.caminho(QStringLiteral("backup")));
    QStringList danificadas, sas;
    for (const ResultadoCopia &r : fazCopiasSeguranca(pasta.caminho(), QDateTime(QDate(2026, 12, 13), QTime(12, 0)))) {
        if (r.danificada)
            danificadas << r.banco;
        else if (r.feita)
            sas << r.banco;
    }
    QCOMPARE(danificadas, QStringList{arquivo});
    QCOMPARE(sas.size(), 2); // and a text file gets no copy at all
}

BRELVO_TEST_MAIN(TstBancoDanificado)
#include "tst_banco_danificado.moc"
