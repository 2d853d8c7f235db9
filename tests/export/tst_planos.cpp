// Query plans of the statements that read one owner's rows out of tables
// holding everyone's: the eight export queries (the owner is the user's
// sheet) and every list of the four hubs (a rock, a thin section, a mineral,
// a substance). None may walk a whole table of user rows: on a large
// database such a statement reads every other owner's rows too. Plans are
// read from SQLite's EXPLAIN QUERY PLAN on the shipped schema; the databases
// carry no statistics, so the plan does not depend on the rows.
#include "Apoio.h"
#include "ConsultasExportacao.h"
#include "Conexoes.h"
#include "Esquema.h"
#include "HubWindow.h"
#include "db/Database.h"
#include "frmMicro_Complementos.h"
#include "frmMineral_Complementos.h"
#include "frmRochas_Complementos.h"
#include "frmSubs_Complementos.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The connection a statement runs on, named so a data row can carry it.
db::Connection &conexao(const QString &nome)
{
    if (nome == QLatin1String("petrografia"))
        return cnPetrografia;
    if (nome == QLatin1String("recmin"))
        return cnRecMin;
    return cnPrincipal;
}

QString nomeDe(const db::Connection *cn)
{
    if (cn == &cnPetrografia)
        return QStringLiteral("petrografia");
    if (cn == &cnRecMin)
        return QStringLiteral("recmin");
    return QStringLiteral("principal");
}

// The plan's steps, one line each, indented by depth.
QStringList plano(db::Connection &cn, const QString &sql)
{
    db::Statement st = cn.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QHash<qint64, int> profundidade;
    QStringList linhas;
    while (st.next()) {
        const int nivel = profundidade.value(st.int64(1), -1) + 1;
        profundidade.insert(st.int64(0), nivel);
        linhas << QString(nivel * 2, u' ') + st.text(3);
    }
    return linhas;
}

// Every table of the connection's databases, upper case.
QSet<QString> tabelasDe(db::Connection &cn)
{
    QSet<QString> tabelas;
    db::Statement esquemas = cn.query(QStringLiteral("SELECT name FROM pragma_database_list"));
    QStringList nomes;
    while (esquemas.next())
        nomes << esquemas.text(0);
    for (const QString &e : nomes) {
        db::Statement st = cn.query(QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table'").arg(e));
        while (st.next())
            tabelas.insert(st.text(0).toUpper());
    }
    return tabelas;
}

// Lookups are the organisation's short coded lists (BB_*, BV_BB_*, PET_BB_*):
// every other table holds rows of many owners.
bool guardaDonos(const QString &tabela) { return !tabela.contains(QLatin1String("BB_")); }

// The tables each name of the statement may stand for: a table under its own
// name and under its alias ("FROM BV_ROCHAS r", "JOIN x.BB_COR AS BB_COR_1",
// ", BV_ROCHAS AS r"). Column lists match too and only add names that are
// no table.
QMultiHash<QString, QString> apelidos(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral(R"((?:\bFROM|\bJOIN|,)\s*(?:\w+\.)?(\w+)(?:\s+(?:AS\s+)?(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> palavras{"ON", "WHERE", "LEFT", "INNER", "CROSS", "JOIN", "USING", "ORDER",
                                        "GROUP", "NATURAL", "UNION", "LIMIT", "HAVING", "SELECT", "OUTER",
                                        "RIGHT", "FULL", "INDEXED", "NOT", "FROM", "AND", "OR"};
    QMultiHash<QString, QString> r;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString tabela = m.captured(1).toUpper();
        r.insert(tabela, tabela);
        const QString apelido = m.captured(2).toUpper();
        if (!apelido.isEmpty() && !palavras.contains(apelido))
            r.insert(apelido, tabela);
    }
    return r;
}

// The steps of the plan that walk a whole table of many owners' rows: a
// "SCAN" of such a table, with or without an index (an index walked from end
// to end reads every row just the same), named by its schema when attached
// ("SCAN petrografia.PET_MICRO_MINERAL"). A scan of a subquery's result or of
// a lookup is no such step.
QStringList varreduras(db::Connection &cn, const QString &sql)
{
    static const QRegularExpression scan(QStringLiteral(R"(^\s*SCAN (?:\w+\.)?(\w+))"));
    const QSet<QString> tabelas = tabelasDe(cn);
    const QMultiHash<QString, QString> nomes = apelidos(sql);
    QStringList r;
    for (const QString &passo : plano(cn, sql)) {
        const QRegularExpressionMatch m = scan.match(passo);
        if (!m.hasMatch())
            continue;
        const QString nome = m.captured(1).toUpper();
        QStringList candidatas = nomes.values(nome);
        if (candidatas.isEmpty())
            candidatas << nome;
        for (const QString &t : std::as_const(candidatas))
            if (tabelas.contains(t) && guardaDonos(t)) {
                r << passo.trimmed() + QStringLiteral(" (") + t + u')';
                break;
            }
    }
    return r;
}

// The export's view of the three databases: a query database with the
// sources attached under the names its statements use, and its functions.
struct ConexaoExportacao {
    QTemporaryDir dir;
    db::Connection cn;
    std::unique_ptr<db::Anexo> principal, recmin, petrografia;

    ConexaoExportacao()
    {
        cn.open(dir.filePath(QStringLiteral("Consultas.db")), true);
        exportacao::registraFuncoes(cn);
        principal = std::make_unique<db::Anexo>(cn, cnPrincipal, exportacao::kEsquemaPrincipal);
        recmin = std::make_unique<db::Anexo>(cn, cnRecMin, exportacao::kEsquemaRecMin);
        petrografia = std::make_unique<db::Anexo>(cn, cnPetrografia, exportacao::kEsquemaPetrografia);
    }
};

template <class Hub> void linhasDoHub(const QString &nome)
{
    Hub hub;
    for (int i = 0; i < hub.listas(); ++i) {
        const HubWindow::Painel &p = hub.painel(i);
        QTest::addRow("%s %s", qPrintable(nome), qPrintable(p.decl.nomeGrid))
            << nomeDe(p.lista.conexao) << p.decl.consulta;
    }
}

} // namespace

class TstPlanos : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;

private slots:
    void init() { pasta = std::make_unique<PastaTeste>(); }
    void cleanup() { pasta.reset(); }

    void leitorDePlanos_data();
    void leitorDePlanos();
    void bancoAntigoGanhaIndiceDoAfloramento();
    void exportacao_data();
    void exportacao();
    void listasDosHubs_data();
    void listasDosHubs();
};

// The reader itself: what it must flag and what it must let pass.
void TstPlanos::leitorDePlanos_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("tabelas");

    QTest::newRow("filtro sem índice") << "principal"
                                       << "SELECT * FROM BV_ROCHAS WHERE COTA = ?1" << QStringList{"BV_ROCHAS"};
    QTest::newRow("apelido") << "principal" << "SELECT r.COTA FROM BV_ROCHAS r WHERE r.COTA = ?1"
                             << QStringList{"BV_ROCHAS"};
    QTest::newRow("índice percorrido inteiro")
        << "principal" << "SELECT COD_AFLORAMENTO_TEMP FROM BV_ROCHAS ORDER BY COD_AFLORAMENTO_TEMP"
        << QStringList{"BV_ROCHAS"};
    QTest::newRow("apelido depois de vírgula")
        << "principal"
        << "SELECT l.AFLO_CAMPO FROM BV_BB_BASE_CARTOGRAFICA f, BV_ROCHAS AS r, BV_CADASTRO_LOCALIZACAO l "
           "WHERE r.COTA = ?1 AND l.COD_AFLORAMENTO_TEMP = r.COD_AFLORAMENTO_TEMP AND f.COD_FOLHA = l.COD_FOLHA"
        << QStringList{"BV_ROCHAS"};
    QTest::newRow("dentro de subconsulta")
        << "principal"
        << "SELECT * FROM (SELECT DISTINCT COTA FROM BV_ROCHAS) AS R, BV_CADASTRO_LOCALIZACAO L "
           "WHERE L.COD_AFLORAMENTO_TEMP = ?1"
        << QStringList{"BV_ROCHAS"};
    QTest::newRow("busca pela chave") << "principal" << "SELECT * FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"
                                      << QStringList{};
    QTest::newRow("busca por índice") << "principal"
                                      << "SELECT * FROM BV_ROCHAS AS x WHERE x.COD_AFLORAMENTO_TEMP = ?1"
                                      << QStringList{};
    QTest::newRow("tabela de códigos varrida")
        << "principal"
        << "SELECT r.COD_ROCHA_TEMP, t.DESC_ROCHA FROM BB_TIPOS_ROCHA t JOIN BV_ROCHAS r "
           "ON r.COD_TIPO_ROCHA = t.COD_ROCHA WHERE r.COD_AFLORAMENTO_TEMP = ?1 AND t.DESC_ROCHA LIKE 'G%'"
        << QStringList{};
    QTest::newRow("outro banco") << "petrografia" << "SELECT * FROM PET_MICRO_MINERAL WHERE NU_PERCENTUAL_MINERAL > ?1"
                                 << QStringList{"PET_MICRO_MINERAL"};
    QTest::newRow("banco anexado")
        << "exportação"
        << "SELECT m.COD_LAMINA FROM petrografia.PET_MICRO_MINERAL m JOIN principal.BV_CADASTRO_LOCALIZACAO l "
           "ON l.COD_AFLORAMENTO_TEMP = m.COD_NOME_MINERAL WHERE l.COD_FOLHA = ?1"
        << QStringList{"PET_MICRO_MINERAL"};
}

void TstPlanos::leitorDePlanos()
{
    QFETCH(QString, banco);
    QFETCH(QString, sql);
    QFETCH(QStringList, tabelas);
    ConexaoExportacao e;
    db::Connection &cn = banco == QStringLiteral("exportação") ? e.cn : conexao(banco);
    QStringList achadas;
    for (const QString &v : varreduras(cn, sql))
        achadas << v.section(u'(', -1).chopped(1);
    QVERIFY2(achadas == tabelas, qPrintable(plano(cn, sql).join(u'\n')));
}

// The fault the outcrop index mends: without it query 08 starts from every
// thin section or thin-section mineral of the database. A petrography database made before
// the index gains it at the start's upgrade, from the schema the program
// carries.
void TstPlanos::bancoAntigoGanhaIndiceDoAfloramento()
{
    const QString selecao = exportacao::consultas()[7].selecao;
    const auto indice = cnPetrografia.scalar(
        QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_index_info(m.name) i WHERE m.type = 'index' "
                       "AND m.tbl_name = 'PET_CADASTRO' AND i.name = 'COD_AFLORAMENTO'"));
    QVERIFY(indice);
    cnPetrografia.exec(QStringLiteral("DROP INDEX ") + indice->toString());
    gravaAssinatura(cnPetrografia, QStringLiteral("antes do índice"));
    {
        ConexaoExportacao e;
        QCOMPARE(varreduras(e.cn, selecao).size(), 1);
        const QString varredura = varreduras(e.cn, selecao).constFirst();
        QVERIFY2(varredura.endsWith(QLatin1String("(PET_MICRO_MINERAL)"))
                     || varredura.endsWith(QLatin1String("(PET_CADASTRO_LAMINA)")),
                 qPrintable(plano(e.cn, selecao).join(u'\n')));
    }
    QCOMPARE(atualizaEsquema(cnPetrografia, QStringLiteral("petrografia")),
             QStringList{QStringLiteral("index ") + indice->toString()});
    ConexaoExportacao e;
    QVERIFY2(varreduras(e.cn, selecao).isEmpty(), qPrintable(plano(e.cn, selecao).join(u'\n')));
}

void TstPlanos::exportacao_data()
{
    QTest::addColumn<int>("consulta");
    for (int i = 0; i < exportacao::kNumConsultas; ++i)
        QTest::newRow(qPrintable(exportacao::consultas()[size_t(i)].tabela)) << i;
}

void TstPlanos::exportacao()
{
    QFETCH(int, consulta);
    const exportacao::Consulta &c = exportacao::consultas()[size_t(consulta)];
    ConexaoExportacao e;
    const QStringList v = varreduras(e.cn, c.selecao);
    QVERIFY2(v.isEmpty(), qPrintable(v.join(u'\n') + QStringLiteral("\n--\n") + plano(e.cn, c.selecao).join(u'\n')));
}

void TstPlanos::listasDosHubs_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("sql");
    linhasDoHub<frmRochas_Complementos>(QStringLiteral("rocha"));
    linhasDoHub<frmMicro_Complementos>(QStringLiteral("lâmina"));
    linhasDoHub<frmMineral_Complementos>(QStringLiteral("mineral"));
    linhasDoHub<frmSubs_Complementos>(QStringLiteral("substância"));
}

void TstPlanos::listasDosHubs()
{
    QFETCH(QString, banco);
    QFETCH(QString, sql);
    QVERIFY(!sql.isEmpty());
    db::Connection &cn = conexao(banco);
    const QStringList v = varreduras(cn, sql);
    QVERIFY2(v.isEmpty(), qPrintable(v.join(u'\n') + QStringLiteral("\n--\n") + plano(cn, sql).join(u'\n')));
}

QTEST_MAIN(TstPlanos)
#include "tst_planos.moc"
