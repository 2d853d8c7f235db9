// The start of the real Zorv under a virtual display, with Zorv.ini pointing
// at a loopback update server and table-update service: a mandatory release
// goes through the real updater and back into the new Zorv, whose pending
// steps run under the splash before the refreshed user logs in; an optional
// release declined goes straight on; with both servers down the login comes
// up over the local tables. Checked on disk, in the databases, in the
// service's request log and in the record the test build of Zorv writes.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "ApoioTabelas.h"
#include "Atualizacoes.h"
#include "PassosAtualizacao.h"
#include "PastaPrograma.h"
#include "Senha.h"
#include "VariaveisTeste.h"
#include "ZorvAlheio.h"

#include <QRegularExpression>

namespace {

// The sheets of the shipped index, one INSERT a line as the service sends
// them (Windows-1252), and one sheet the service names.
QByteArray folhasDoServico(int *quantas)
{
    PastaTeste pasta(false);
    db::Connection cn;
    cn.open(pasta.caminho(QStringLiteral("bd/") + kArquivoPrincipal));
    const QStringList l = coluna(cn, QStringLiteral(
        "SELECT 'INSERT INTO bv_bb_base_cartografica (COD_FOLHA,COD_INTERNACIONAL,COD_ESCALA,LAT_SUL,LAT_NORTE,LNG_ESTE,"
        "LNG_OESTE,NOME_FOLHA) VALUES (' || quote(COD_FOLHA) || ',' || quote(COD_INTERNACIONAL) || ',' || quote(COD_ESCALA) "
        "|| ',' || quote(LAT_SUL) || ',' || quote(LAT_NORTE) || ',' || quote(LNG_ESTE) || ',' || quote(LNG_OESTE) || ',' "
        "|| quote(NOME_FOLHA) || ')' FROM BV_BB_BASE_CARTOGRAFICA ORDER BY COD_FOLHA"));
    *quantas = static_cast<int>(l.size());
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nUPDATE bv_bb_base_cartografica SET NOME_FOLHA = 'Rio Acima' "
                                                              "WHERE COD_FOLHA = 206232130\r\n"))
        .toLatin1();
}

// The table-update service's replies (Windows-1252, CR LF). RSANTOS exists
// only here; the demo's cost centre 2 and most of its rock types are
// missing, while its outcrops and rocks still use them.
void escreveTabelas(const QString &raiz, int *folhas)
{
    const auto escreve = [&](const char *nome, const QByteArray &linhas) {
        ServidorTeste::escreve(raiz, QString::fromLatin1(nome) + QStringLiteral(".txt"), linhas);
    };
    escreve("bv_usuarios",
            "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('RSANTOS', 'quartzito-42', 206232130)\r\n"
            "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('DEMO', 'demo', 206232130)\r\n");
    escreve("bb_geologo",
            "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (1, 'Ana Ribeiro', 'AR', 6)\r\n"
            "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (2, 'Jo\xe3o Silva', 'JS', 6)\r\n"
            "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (6, 'Rafael Santos', 'RS', 6)\r\n"
            "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (7, 'Concei\xe7\xe3o Lou"
            "ren\xe7o', 'CL', 8)\r\n");
    escreve("bb_centro_custo",
            "INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (1, 2401, 'Projeto "
            "Quadril\xe1tero Ferr\xed" "fero')\r\n"
            "INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (3, 2410, 'Projeto "
            "Caraj\xe1s')\r\n");
    escreve("pet_bb_petrografo",
            "INSERT INTO pet_bb_petrografo (COD_PETROGRAFO, DES_PETROGRAFO) VALUES (21, 'L\xfa" "cia Antunes')\r\n");
    escreve("bb_tipos_rocha",
            "INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA, CLASSE_ROCHA, SUBCLASSE_ROCHA, IND_FRAG) VALUES (101, "
            "'Granito', 1, 11, 'N')\r\n"
            "INSERT INTO bb_subst_mineral (COD_SUBSTMIN, DES_SUBSTMIN) VALUES (950, 'Diamante')\r\n"
            "INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA, CLASSE_ROCHA, SUBCLASSE_ROCHA, IND_FRAG) VALUES (990, "
            "'Itabirito dolom\xedtico', 2, NULL, 'N')\r\n");
    escreve("bv_bb_base_cartografica_insert", folhasDoServico(folhas));
}

// The six requests of the login's refresh, in their order.
QStringList seisPedidos()
{
    QStringList l;
    for (const char *t : {"bv_usuarios", "bb_geologo", "bb_centro_custo", "pet_bb_petrografo", "bb_tipos_rocha",
                          "bv_bb_base_cartografica_insert"})
        l << QStringLiteral("GET /zorv/tarvell.atualiza_tabela_access?p_tabela=%1 HTTP/1.1").arg(QLatin1String(t));
    return l;
}

QStringList linhas(const QString &arquivo, const QString &sql)
{
    db::Connection cn;
    cn.open(arquivo);
    return coluna(cn, sql);
}

// Rows of local data whose lookup row is gone, across the three databases.
QStringList orfaos(const Instalacao &inst)
{
    QStringList l;
    for (const QString &b : {kArquivoPrincipal, kArquivoRecMin, kArquivoPetrografia})
        for (const QString &o : linhas(inst.banco(b), QStringLiteral("SELECT \"table\" || ' -> ' || parent FROM "
                                                                     "pragma_foreign_key_check")))
            l << b + QStringLiteral(": ") + o;
    return l;
}

QByteArray impressaoBanco(const QString &arquivo)
{
    db::Connection cn;
    cn.open(arquivo);
    return impressao(cn);
}

const QString kRochas = QStringLiteral("SELECT COD_ROCHA || ':' || DESC_ROCHA FROM BB_TIPOS_ROCHA WHERE COD_ROCHA IN (101, 990) "
                                       "ORDER BY COD_ROCHA");

const QString kCentrosDosAfloramentos = QStringLiteral(
    "SELECT DISTINCT c.COD_CENTRO_CUSTO || ':' || c.DESCRICAO FROM BV_CADASTRO_LOCALIZACAO l JOIN BB_CENTRO_CUSTO c "
    "ON c.COD_CENTRO_CUSTO = l.COD_CENTRO_DE_CUSTO ORDER BY 1");

} // namespace

class TstPercursoAtualizacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void obrigatoriaAtualizaEEntra();
    void opcionalRecusadaSegue();
    void servidoresForaDoAr();

private:
    // Starts this folder's Zorv and waits for it to end. It leaves at once,
    // silently, while another program named like it runs (another test's):
    // then it is started again.
    qint64 executaZorv(const Instalacao &inst, const QProcessEnvironment &extra);
    // The environment of a start: the record, the updater's boxes, the
    // answers to Zorv's boxes and who logs in.
    QProcessEnvironment ambiente(const QString &cena, const QString &respostas = QString(),
                                 const QString &usuario = QString(), const QString &senha = QString()) const;
    // Both servers up, the service logging its requests, Zorv.ini at them.
    bool sobeServidores(ServidorAtualizacao &ftp, ServidorHttp &http);
    // What went wrong: the record and the programs' output.
    QString saida() const
    {
        if (!m_alheio.isEmpty())
            return m_alheio;
        return QString::fromUtf8(conteudoDe(m_dir->filePath(QStringLiteral("registro.txt")))) + QStringLiteral("\n---\n")
            + QString::fromLocal8Bit(conteudoDe(m_dir->filePath(QStringLiteral("saida.txt"))));
    }

    TelaVirtual m_tela;
    QTemporaryDir m_tabelas;
    std::unique_ptr<QTemporaryDir> m_dir; // per case: the record, the logs
    QString m_alheio;                     // a Zorv no test started, named
    int m_folhas = 0;
};

void TstPercursoAtualizacao::initTestCase()
{
    QVERIFY2(m_tela.inicia(), qPrintable(m_tela.erro()));
    escreveTabelas(m_tabelas.path(), &m_folhas);
    QVERIFY(m_folhas > 20000);
}

void TstPercursoAtualizacao::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_alheio.clear();
}

bool TstPercursoAtualizacao::sobeServidores(ServidorAtualizacao &ftp, ServidorHttp &http)
{
    ServidorHttp::Opcoes op;
    op.log = m_dir->filePath(QStringLiteral("pedidos.log"));
    if (!ftp.inicia() || !http.inicia(m_tabelas.path(), op)) {
        qWarning("servidores: %s %s", qPrintable(ftp.ftp.erro()), qPrintable(http.erro()));
        return false;
    }
    configuraServidores(ftp.ftp.porta(), http.url());
    return true;
}

QProcessEnvironment TstPercursoAtualizacao::ambiente(const QString &cena, const QString &respostas,
                                                     const QString &usuario, const QString &senha) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {variaveisTeste::kFalha, variaveisTeste::kCorte, variaveisTeste::kCapturasAtualizador,
                          variaveisTeste::kCapturas})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("DISPLAY"), m_tela.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(variaveisTeste::kRegistro), m_dir->filePath(QStringLiteral("registro.txt")));
    env.insert(QString::fromLatin1(variaveisTeste::kCaixas), m_dir->filePath(QStringLiteral("caixas_atualizador.txt")));
    env.insert(QString::fromLatin1(variaveisTeste::kRespostas), respostas);
    env.insert(QString::fromLatin1(variaveisTeste::kUsuario), usuario);
    env.insert(QString::fromLatin1(variaveisTeste::kSenha), senha);
    const QString capturas = qEnvironmentVariable("ZORV_CAPTURAS");
    if (!capturas.isEmpty())
        env.insert(QString::fromLatin1(variaveisTeste::kCapturas), QDir(capturas).filePath(QStringLiteral("percurso_%1_").arg(cena)));
    return env;
}

qint64 TstPercursoAtualizacao::executaZorv(const Instalacao &inst, const QProcessEnvironment &env)
{
    const QString registro = env.value(QString::fromLatin1(variaveisTeste::kRegistro));
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        // Another test's Zorv ends by itself; one of the user's own does not.
        QString alheio;
        aguarda([&] {
            alheio = zorv_alheio::zorvAlheio(inst.zorvEmExecucao());
            return !alheio.isEmpty() || !inst.outroZorv();
        }, 30000, "nenhum outro programa chamado Zorv em execução");
        if (!alheio.isEmpty()) {
            m_alheio = QStringLiteral("outro Zorv deste usuário em execução, não iniciado por um teste (%1): "
                                      "feche-o e repita o teste")
                           .arg(alheio);
            qWarning("%s", qPrintable(m_alheio));
            return 0;
        }
        QProcess zorv;
        zorv.setProcessEnvironment(env);
        zorv.setWorkingDirectory(inst.caminho());
        // A file, not a pipe: the updater and the Zorv it starts inherit it
        // and outlive this process.
        zorv.setStandardOutputFile(m_dir->filePath(QStringLiteral("saida.txt")), QIODevice::Append);
        zorv.setStandardErrorFile(m_dir->filePath(QStringLiteral("saida.txt")), QIODevice::Append);
        zorv.start(inst.caminho(nomeArquivoZorv()), {});
        if (!zorv.waitForStarted(prazoTeste(10000))) {
            qWarning("o Zorv não iniciou: %s", qPrintable(zorv.errorString()));
            return 0;
        }
        const qint64 pid = zorv.processId();
        if (!zorv.waitForFinished(prazoTeste(60000))) {
            qWarning("esperou %d ms pelo fim do Zorv (pid %lld)", prazoTeste(60000), pid);
            zorv.kill();
            zorv.waitForFinished();
            return 0;
        }
        if (zorv.exitStatus() != QProcess::NormalExit || zorv.exitCode() != 0) {
            qWarning("o Zorv terminou com falha (código %d)", zorv.exitCode());
            return 0;
        }
        if (!eventosDe(leRegistro(registro), pid).isEmpty())
            return pid;
        // It left at once as a second copy: again, once the other is gone.
    }
    qWarning("o Zorv saiu como segunda cópia em todas as tentativas");
    return 0;
}

void TstPercursoAtualizacao::obrigatoriaAtualizaEEntra()
{
    Instalacao inst;
    // Installed 4.21, whose step did not finish at its first start.
    inst.versoes(QStringLiteral("4.2:1:420;4.21:0:421"));
    QFile::remove(inst.caminho(QStringLiteral("changelog.txt")));
    ServidorAtualizacao ftp(QByteArrayLiteral("4.2.2\r\n"));
    ftp.zorv = conteudoDe(QStringLiteral(ZORV_REAL)) + QByteArrayLiteral("\nMARCA:4.2.2\n");
    ftp.atualizador = conteudoDe(QStringLiteral(ATUALIZADOR_REAL)) + QByteArrayLiteral("\nMARCA:atualizador 4.2.2\n");
    ServidorHttp http;
    QVERIFY(sobeServidores(ftp, http));
    // The outcrops' cost centres; the service's reply lacks the second.
    const QStringList centros{QStringLiteral("1:Projeto Quadrilátero Ferrífero"),
                              QStringLiteral("2:Projeto Serra do Espinhaço")};
    QCOMPARE(linhas(inst.banco(), kCentrosDosAfloramentos), centros);
    const int rochasAntes = linhas(inst.banco(), QStringLiteral("SELECT count(*) FROM BB_TIPOS_ROCHA")).value(0).toInt();

    const QProcessEnvironment env = ambiente(QStringLiteral("obrigatoria"), QStringLiteral("Ok"), QStringLiteral("RSANTOS"),
                                             QStringLiteral("quartzito-42"));
    const qint64 velho = executaZorv(inst, env);
    QVERIFY2(velho != 0, qPrintable(saida()));

    // The old Zorv gave the notice and left; the updater started the new one,
    // which ran to the end of its login.
    const QString registro = env.value(QString::fromLatin1(variaveisTeste::kRegistro));
    const auto novoTerminou = [&] {
        const QList<LinhaRegistro> l = leRegistro(registro);
        return std::any_of(l.cbegin(), l.cend(),
                           [&](const LinhaRegistro &r) { return r.pid != velho && r.evento == QLatin1String("fim"); });
    };
    bool outro = false;
    const bool terminou = aguarda([&] {
        outro = outro || inst.outroZorv();
        return novoTerminou();
    }, 45000, "o Zorv novo, iniciado pelo atualizador, chegar ao fim do login");
    if (!terminou && outro) {
        // Another test's Zorv ran when the updater restarted this one, which
        // then left at once as a second copy: the rest of the road is walked
        // from a start of our own.
        QWARN("outro Zorv em execução no reinício pelo atualizador: o Zorv novo é iniciado pelo teste");
        QVERIFY2(executaZorv(inst, env) != 0, qPrintable(saida()));
    } else {
        QVERIFY2(terminou, qPrintable(saida()));
    }
    QVERIFY(aguarda([&] { return inst.zorvEmExecucao().isEmpty(); }, 15000, "o fim do Zorv da instalação"));
    const QList<LinhaRegistro> reg = leRegistro(registro);
    const QList<qint64> pids = processosDoRegistro(reg);
    QCOMPARE(pids.size(), 2);
    QCOMPARE(pids.first(), velho);
    COMPARA_LINHAS(eventosDe(reg, velho), QStringList{linhaCaixa(MsgIcone::Nenhum, MsgBotoes::Ok, QStringLiteral("Zorv"),
                                                                  kMsgAtualizacaoObrigatoria)});
    QCOMPARE(QString::fromUtf8(conteudoDe(env.value(QString::fromLatin1(variaveisTeste::kCaixas)))),
             QStringLiteral("%1\t%2\t%3\n")
                 .arg(static_cast<int>(MsgIcone::Informacao))
                 .arg(kTituloBrelvo, QStringLiteral("Atualização concluída com sucesso.")));

    // The swap: the published program and change log, nothing left behind.
    QCOMPARE(conteudoDe(inst.caminho(nomeArquivoZorv())), ftp.zorv);
    QVERIFY(QFileInfo(inst.caminho(nomeArquivoZorv())).isExecutable());
    QVERIFY(conteudoDe(inst.caminho(QStringLiteral("changelog.txt"))).startsWith("4.2.2: manual novo"));
    // The steps: 4.21 fetched the updater and its manual, 4.2.2 its manual;
    // each is marked done.
    QCOMPARE(inst.versoes(), QStringLiteral("4.2:1:420;4.21:1:421;4.2.2:1:422"));
    const QString atualizador = inst.caminho(QStringLiteral("update_brelvo/") + nomeArquivoAtualizador());
    QCOMPARE(conteudoDe(atualizador), ftp.atualizador);
    QVERIFY(QFileInfo(atualizador).isExecutable());
    QCOMPARE(conteudoDe(inst.caminho(QStringLiteral("help/Manual_BRELVO.pdf"))), ftp.manual422);
    QStringList restos;
    for (const QString &sub : {QString(), QStringLiteral("help"), QStringLiteral("update_brelvo"), QStringLiteral("update_bd")})
        restos << QDir(inst.caminho(sub)).entryList({QStringLiteral("*.novo"), QStringLiteral("*_"), QStringLiteral("*.txt")},
                                                    QDir::Files);
    QCOMPARE(restos, QStringList{QStringLiteral("changelog.txt")});

    // The new Zorv: the splash with the steps' status lines, gone before
    // the login, which the refreshed user got through.
    const QStringList novo = eventosDe(reg, pids.last());
    QStringList status, janelas;
    for (const QString &e : novo) {
        if (e.startsWith(QLatin1String("status\t")))
            status << e.mid(7);
        else
            janelas << e;
    }
    COMPARA_LINHAS(janelas, (QStringList{QStringLiteral("janela\tfrmSplash"), QStringLiteral("oculta\tfrmSplash"),
                                         QStringLiteral("janela\tfrmLogin"), QStringLiteral("janela\tfrmMain"),
                                         QStringLiteral("oculta\tfrmLogin"), QStringLiteral("fim"),
                                         QStringLiteral("oculta\tfrmMain")}));
    // Every status line came while the splash was on screen.
    int primeiroStatus = -1, ultimoStatus = -1;
    for (int i = 0; i < novo.size(); ++i) {
        if (novo[i].startsWith(QLatin1String("status\t"))) {
            ultimoStatus = i;
            if (primeiroStatus < 0)
                primeiroStatus = i;
        }
    }
    QVERIFY2(novo.indexOf(QStringLiteral("janela\tfrmSplash")) < primeiroStatus, qPrintable(novo.join(QLatin1Char('\n'))));
    QVERIFY2(ultimoStatus < novo.indexOf(QStringLiteral("oculta\tfrmSplash")), qPrintable(novo.join(QLatin1Char('\n'))));
    // 4.21's two files with their progress, then the two steps' endings.
    QVERIFY2(status.size() >= 4, qPrintable(status.join(QLatin1Char('|'))));
    QCOMPARE(status.mid(status.size() - 2), (QStringList{kStatusConcluida421, kStatusConcluida422}));
    static const QRegularExpression progresso(QStringLiteral("^v\\.4\\.2\\.1 - Baixando arquivo ([12]) de 2 \\((\\d+)%\\)$"));
    int arquivo = 1, pct = -1;
    QList<int> finais;
    for (const QString &s : status.mid(0, status.size() - 2)) {
        const QRegularExpressionMatch m = progresso.match(s);
        QVERIFY2(m.hasMatch(), qPrintable(s));
        const int a = m.captured(1).toInt(), p = m.captured(2).toInt();
        if (a != arquivo) {
            QCOMPARE(a, arquivo + 1);
            finais << pct;
            arquivo = a;
            pct = -1;
        }
        QVERIFY2(p >= pct && p <= 100, qPrintable(s));
        pct = p;
    }
    finais << pct;
    QCOMPARE(finais, (QList<int>{100, 100}));

    // The refresh: exactly the six requests, their rows in the databases.
    QCOMPARE(http.pedidos(), seisPedidos());
    QCOMPARE(linhas(inst.banco(), QStringLiteral("SELECT usuario || ':' || cod_base FROM BV_USUARIOS ORDER BY usuario")),
             (QStringList{QStringLiteral("DEMO:206232130"), QStringLiteral("RSANTOS:206232130")}));
    const QString senha = linhas(inst.banco(), QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario = 'RSANTOS'")).value(0);
    QVERIFY(senha.startsWith(QLatin1String("pbkdf2-sha256$")));
    QVERIFY(confereSenha(QStringLiteral("quartzito-42"), senha));
    QVERIFY(!conteudoDe(inst.banco()).contains("quartzito-42"));
    QCOMPARE(linhas(inst.banco(), QStringLiteral("SELECT NOME FROM BB_GEOLOGO WHERE COD_GEOLOGO IN (2, 7) ORDER BY 1")),
             (QStringList{QStringLiteral("Conceição Lourenço"), QStringLiteral("João Silva")}));
    QCOMPARE(linhas(inst.banco(), QStringLiteral("SELECT DESCRICAO FROM BB_CENTRO_CUSTO WHERE COD_CENTRO_CUSTO = 3")),
             QStringList{QStringLiteral("Projeto Carajás")});
    QCOMPARE(linhas(inst.banco(kArquivoPetrografia), QStringLiteral("SELECT DES_PETROGRAFO FROM PET_BB_PETROGRAFO WHERE "
                                                                    "COD_PETROGRAFO = 21")),
             QStringList{QStringLiteral("Lúcia Antunes")});
    const QStringList rochas{QStringLiteral("101:Granito"), QStringLiteral("990:Itabirito dolomítico")};
    for (const QString &b : {kArquivoPrincipal, kArquivoRecMin, kArquivoPetrografia})
        QCOMPARE(linhas(inst.banco(b), kRochas), rochas);
    QCOMPARE(linhas(inst.banco(kArquivoRecMin), QStringLiteral("SELECT DES_SUBSTMIN FROM BB_SUBST_MINERAL WHERE COD_SUBSTMIN = 950")),
             QStringList{QStringLiteral("Diamante")});
    QVERIFY(linhas(inst.banco(), QStringLiteral("SELECT count(*) FROM BV_BB_BASE_CARTOGRAFICA")).value(0).toInt() >= m_folhas);
    QCOMPARE(linhas(inst.banco(), QStringLiteral("SELECT NOME_FOLHA FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_FOLHA = 206232130")),
             QStringList{QStringLiteral("Rio Acima")});
    // What the reply lacks but local data uses stays, the rest goes: no
    // outcrop lost its cost centre, no rock its type; nothing points nowhere.
    QCOMPARE(linhas(inst.banco(), kCentrosDosAfloramentos), centros);
    QVERIFY(linhas(inst.banco(), QStringLiteral("SELECT count(*) FROM BB_TIPOS_ROCHA")).value(0).toInt() < rochasAntes);
    QCOMPARE(orfaos(inst), QStringList());
    QCOMPARE(QDir(inst.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files), QStringList());
}

void TstPercursoAtualizacao::opcionalRecusadaSegue()
{
    // The updater's place holds a stand-in that leaves a mark if started.
    Instalacao inst(QByteArrayLiteral("#!/bin/sh\ntouch \"$(dirname \"$0\")/../atualizador_iniciado\"\n"));
    const QString versoes = inst.versoes();
    QCOMPARE(versoes, QStringLiteral("4.2:1:420;4.2.2:1:422"));
    const QByteArray programa = conteudoDe(inst.caminho(nomeArquivoZorv()));
    ServidorAtualizacao ftp(QByteArrayLiteral("4.3\n"));
    ftp.zorv = QByteArrayLiteral("programa 4.3 que não deve chegar\n");
    ServidorHttp http;
    QVERIFY(sobeServidores(ftp, http));

    const QProcessEnvironment env = ambiente(QStringLiteral("opcional"), QStringLiteral("Nao"), QStringLiteral("RSANTOS"),
                                             QStringLiteral("quartzito-42"));
    const qint64 pid = executaZorv(inst, env);
    QVERIFY2(pid != 0, qPrintable(saida()));

    const QList<LinhaRegistro> reg = leRegistro(env.value(QString::fromLatin1(variaveisTeste::kRegistro)));
    QCOMPARE(processosDoRegistro(reg), QList<qint64>{pid});
    // The offer declined: the waiting splash (empty status) until the
    // refresh is done, then the login, through which the refreshed user got.
    COMPARA_LINHAS(eventosDe(reg, pid), (QStringList{linhaCaixa(MsgIcone::Nenhum, MsgBotoes::SimNao, QStringLiteral("Zorv"),
                                     textoAtualizacaoOpcional(QStringLiteral("4.3"), QStringLiteral("4.2.2"))),
                          QStringLiteral("status\t"), QStringLiteral("janela\tfrmSplash"),
                          QStringLiteral("oculta\tfrmSplash"), QStringLiteral("janela\tfrmLogin"),
                          QStringLiteral("janela\tfrmMain"), QStringLiteral("oculta\tfrmLogin"), QStringLiteral("fim"),
                          QStringLiteral("oculta\tfrmMain")}));
    QCOMPARE(http.pedidos(), seisPedidos());

    // No updater, no flag changed, the program file as it was.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(inst.caminho(QStringLiteral("atualizador_iniciado"))));
    QCOMPARE(inst.versoes(), versoes);
    QCOMPARE(conteudoDe(inst.caminho(nomeArquivoZorv())), programa);
    QVERIFY(inst.zorvEmExecucao().isEmpty());
}

void TstPercursoAtualizacao::servidoresForaDoAr()
{
    Instalacao inst;
    // Both addresses answer nothing: nothing listens on either port.
    configuraServidores(portaFechada(), QStringLiteral("http://127.0.0.1:%1").arg(portaFechada()));
    QByteArray antes[3];
    const QString bancos[3] = {kArquivoPrincipal, kArquivoRecMin, kArquivoPetrografia};
    for (int i = 0; i < 3; ++i)
        antes[i] = impressaoBanco(inst.banco(bancos[i]));
    const QStringList arquivos = QDir(inst.caminho()).entryList(QDir::Files);

    const QProcessEnvironment env =
        ambiente(QStringLiteral("fora_do_ar"), QString(), QStringLiteral("DEMO"), QStringLiteral("demo"));
    const qint64 pid = executaZorv(inst, env);
    QVERIFY2(pid != 0, qPrintable(saida()));

    // Straight to the login, no box, no splash; the local user gets in.
    const QList<LinhaRegistro> reg = leRegistro(env.value(QString::fromLatin1(variaveisTeste::kRegistro)));
    COMPARA_LINHAS(eventosDe(reg, pid), (QStringList{QStringLiteral("janela\tfrmLogin"), QStringLiteral("janela\tfrmMain"),
                                               QStringLiteral("oculta\tfrmLogin"), QStringLiteral("fim"),
                          QStringLiteral("oculta\tfrmMain")}));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(impressaoBanco(inst.banco(bancos[i])) == antes[i], qPrintable(bancos[i]));
    QCOMPARE(QDir(inst.caminho()).entryList(QDir::Files), arquivos);
    QCOMPARE(QDir(inst.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files), QStringList());
}

BRELVO_TEST_MAIN(TstPercursoAtualizacao)
#include "tst_percurso_atualizacao.moc"
