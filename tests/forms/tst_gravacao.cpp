// The save of a record window's row as an object of its own, driven without
// a window: the window's part (what it read, what the user changed since)
// is handed over by hand, and other connections stand for the other user
// or program. The row lives in petrografia.db, its parent in brelvo.db (the
// register's shape): one row per parent, a number unique in the table, a
// companion row and a window's own row beside it.
#include "Apoio.h"
#include "Conexoes.h"
#include "GravacaoDeRegistro.h"
#include "Mensagens.h"

#include <QtTest>
#include <deque>
#include <memory>
#include <sqlite3.h>

namespace {

// The window's side: its declaration, its fields and what each input gives
// now (by column).
struct Janela {
    registro::Ficha ficha;
    std::deque<CampoDeRegistro> campos;
    QHash<QString, db::Value> tela;

    Janela()
    {
        ficha.conexao = &cnPetrografia;
        ficha.tabela = QStringLiteral("TT_FICHA");
        ficha.chave = QStringLiteral("COD");
        ficha.umPorPai = {QStringLiteral("COD_PAI"), QStringLiteral("a ficha"), QStringLiteral("este pai")};
        ficha.paiEmOutroBanco = {&cnPrincipal, QStringLiteral("TT_PAI"), QStringLiteral("COD"),
                                 [this] { return tela.value(QStringLiteral("COD_PAI")); }, QStringLiteral("o pai")};
        ficha.unicos = {{{QStringLiteral("NUM")}, QStringLiteral("o número"), QStringLiteral("esta ficha")}};
        for (const auto &[coluna, legenda] : {std::pair{"COD_PAI", "Pai"}, std::pair{"NOME", "Nome"},
                                              std::pair{"DIM", "Dimensão"}, std::pair{"NUM", "Número"}}) {
            CampoDeRegistro &c = campos.emplace_back();
            c.vinculo = &Vinculo::valor();
            c.coluna = QLatin1String(coluna);
            c.legenda = QString::fromUtf8(legenda);
            c.valor = [this, col = c.coluna] { return tela.value(col); };
        }
        tela = {{QStringLiteral("COD_PAI"), 1}, {QStringLiteral("NOME"), QStringLiteral("A")},
                {QStringLiteral("DIM"), 1.5}, {QStringLiteral("NUM"), QStringLiteral("N1")}};
    }

    // A new row: every field as its input gives it; the parent had no row
    // when the entry began.
    GravacaoDeRegistro::Entrada nova() const
    {
        GravacaoDeRegistro::Entrada e;
        e.inclusao = true;
        e.paiNoInicio = PaiNoInicio{tela.value(QStringLiteral("COD_PAI")), false};
        for (const CampoDeRegistro &c : campos) {
            CampoEntregue campo{&c, std::nullopt};
            campo.confirma();
            e.campos.push_back(campo);
        }
        e.confirma(ficha);
        return e;
    }

    // The stored row `chave` as the window read it, the columns in
    // `mudados` changed here since (the inputs give what `tela` holds).
    GravacaoDeRegistro::Entrada alteracao(qint64 chave, const QHash<QString, db::Value> &mudados)
    {
        LinhaLida lida;
        leRegistro(cnPetrografia, ficha, chave, lida);
        GravacaoDeRegistro::Entrada e;
        e.chave = chave;
        for (const CampoDeRegistro &c : campos) {
            const db::Value v = lida.valor(c.coluna);
            tela[c.coluna] = mudados.value(c.coluna, v);
            CampoEntregue campo{&c, v, CampoLido{v, QString(), false, {}}, {}};
            if (mudados.contains(c.coluna))
                campo.intocado.reset();
            campo.confirma();
            e.campos.push_back(campo);
        }
        e.confirma(ficha);
        return e;
    }
};

QString linha(qint64 cod)
{
    const auto v = cnPetrografia.scalar(
        QStringLiteral("SELECT quote(COD_PAI)||'|'||quote(NOME)||'|'||quote(DIM)||'|'||quote(NUM) FROM TT_FICHA WHERE COD = ?1"),
        {cod});
    return v ? v->toString() : QString();
}

// Everything the save may write, as text.
QString gravado()
{
    QStringList l;
    for (const char *sql : {"SELECT group_concat(COD||':'||quote(COD_PAI)||'|'||quote(NOME)||'|'||quote(DIM)||'|'||quote(NUM), ';') "
                            "FROM TT_FICHA",
                            "SELECT group_concat(COD_FICHA||':'||TEXTO, ';') FROM TT_HIST",
                            "SELECT group_concat(COD_FICHA||':'||INCLUSAO, ';') FROM TT_EXTRA"})
        l << cnPetrografia.scalar(QLatin1String(sql))->toString();
    l << cnPrincipal.scalar(QStringLiteral("SELECT group_concat(COD, ';') FROM TT_PAI"))->toString();
    return l.join(QLatin1String(" / "));
}

bool anexado(db::Connection &cn)
{
    db::Statement st = cn.query(QStringLiteral("PRAGMA database_list"));
    while (st.next())
        if (st.text(1) == QLatin1String("pai_registro"))
            return true;
    return false;
}

using Desfecho = GravacaoDeRegistro::Desfecho;

} // namespace

class TstGravacao : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;
    db::Connection outroPrincipal, outroPetrografia;

    db::Connection &outro(const QString &arquivo)
    {
        return arquivo == QLatin1String("brelvo.db") ? outroPrincipal : outroPetrografia;
    }

private slots:
    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        rec = std::make_unique<MessageRecorder>();
        cnPrincipal.execScript(QStringLiteral("CREATE TABLE TT_PAI (COD INTEGER PRIMARY KEY AUTOINCREMENT, NOME TEXT);"
                                              "INSERT INTO TT_PAI VALUES (1, 'P1'), (2, 'P2');"));
        cnPetrografia.execScript(QStringLiteral(
            "CREATE TABLE TT_FICHA (COD INTEGER PRIMARY KEY AUTOINCREMENT, COD_PAI INTEGER, NOME TEXT, DIM REAL,"
            "  NUM TEXT UNIQUE);"
            "CREATE TABLE TT_HIST (COD_FICHA INTEGER, TEXTO TEXT);"
            "CREATE TABLE TT_EXTRA (COD_FICHA INTEGER, INCLUSAO INTEGER);"));
        outroPrincipal.open(pasta->caminho(QStringLiteral("bd/brelvo.db")));
        outroPetrografia.open(pasta->caminho(QStringLiteral("bd/petrografia.db")));
    }

    void cleanup()
    {
        outroPrincipal.close();
        outroPetrografia.close();
        rec.reset();
        pasta.reset();
    }

    // A run that met a lock (another program holding a file at the start,
    // or a statement after the row and its companion were written) unwinds
    // with everything rolled back and the parent's file detached; the same
    // save run again from the same inputs stores the row, its companion and
    // the window's own row once, and reports what a save that met no lock
    // reports.
    void duasVezes_data()
    {
        QTest::addColumn<bool>("inclusao");
        QTest::addColumn<QString>("travado"); // a file another program holds, or "" (a lock met at the end)
        QTest::newRow("nova; brelvo.db travado") << true << QStringLiteral("brelvo.db");
        QTest::newRow("nova; petrografia.db travado") << true << QStringLiteral("petrografia.db");
        QTest::newRow("nova; trava depois de gravar") << true << QString();
        QTest::newRow("alteração; petrografia.db travado") << false << QStringLiteral("petrografia.db");
        QTest::newRow("alteração; trava depois de gravar") << false << QString();
    }

    void duasVezes()
    {
        QFETCH(bool, inclusao);
        QFETCH(QString, travado);
        Janela j;
        qint64 chave = 1;
        if (!inclusao) {
            cnPetrografia.exec(QStringLiteral("INSERT INTO TT_FICHA VALUES (5, 1, 'A', 1.5, 'N1')"));
            chave = 5;
        }
        GravacaoDeRegistro::Entrada e =
            inclusao ? j.nova() : j.alteracao(chave, {{QStringLiteral("NOME"), QStringLiteral("B")}});
        if (inclusao)
            e.companheiras << [](db::Connection &cn, qint64 c) {
                cn.exec(QStringLiteral("INSERT INTO TT_HIST VALUES (?1, 'h')"), {c});
            };
        GravacaoDeRegistro g(j.ficha, cnPetrografia, std::move(e));
        int extras = 0;
        g.gravaExtra = [&](db::Connection &cn, bool inc, qint64 c) {
            cn.exec(QStringLiteral("INSERT INTO TT_EXTRA VALUES (?1, ?2)"), {c, int(inc)});
            if (++extras == 1 && travado.isEmpty())
                throw db::Ocupado{{cn.path()}, SQLITE_BUSY};
        };
        const QString antes = gravado();

        if (!travado.isEmpty())
            outro(travado).exec(QStringLiteral("BEGIN IMMEDIATE"));
        bool ocupado = false;
        try {
            const db::TentativaRepetivel parte;
            g.executa();
        } catch (const db::Ocupado &) {
            ocupado = true;
        }
        if (!travado.isEmpty())
            outro(travado).exec(QStringLiteral("ROLLBACK"));
        QVERIFY(ocupado);
        QCOMPARE(gravado(), antes);
        QVERIFY(!cnPetrografia.inTransaction());
        QVERIFY(!anexado(cnPetrografia));

        const GravacaoDeRegistro::Resultado r = g.executa();
        QCOMPARE(int(r.desfecho), int(Desfecho::Feita));
        QCOMPARE(r.chave, chave);
        QVERIFY(!anexado(cnPetrografia));
        const QString ficha = inclusao ? QStringLiteral("1:1|'A'|1.5|'N1'") : QStringLiteral("5:1|'B'|1.5|'N1'");
        const QString hist = inclusao ? QStringLiteral("1:h") : QString();
        QCOMPARE(gravado(), QStringList({ficha, hist, QStringLiteral("%1:%2").arg(chave).arg(int(inclusao)),
                                         QStringLiteral("1;2")})
                                .join(QLatin1String(" / ")));
        QCOMPARE(rec->textos(), QStringList());
    }

    // The run reads only what it was handed: a field whose value was not
    // taken, or a parent in the other file not taken, fails the save with
    // nothing written, whatever the window would give now.
    void soOQueFoiEntregue_data()
    {
        QTest::addColumn<QString>("falta");
        QTest::newRow("campo não confirmado") << QStringLiteral("campo");
        QTest::newRow("pai no outro arquivo não tomado") << QStringLiteral("pai");
    }

    void soOQueFoiEntregue()
    {
        QFETCH(QString, falta);
        Janela j;
        GravacaoDeRegistro::Entrada e = j.nova();
        if (falta == QLatin1String("campo"))
            e.campos[1] = CampoEntregue{&j.campos[1], std::nullopt};
        else
            e.paiEmOutroBanco.reset();
        const QString antes = gravado();
        GravacaoDeRegistro g(j.ficha, cnPetrografia, std::move(e));
        const GravacaoDeRegistro::Resultado r = g.executa();
        QCOMPARE(int(r.desfecho), int(Desfecho::Falhou));
        QCOMPARE(gravado(), antes);
        QVERIFY(!cnPetrografia.inTransaction());
    }

    // Another user changed the stored row (or its parent, or took a unique
    // value) between this window's read and its save. Each outcome comes
    // with nothing written but what the rule allows; a save refused so is
    // left as it was, and a second run of it reports the same, the same way
    // (a run that committed is never run again).
    void outroUsuario_data()
    {
        QTest::addColumn<QString>("mudados");  // "COLUNA=valor;..." changed here
        QTest::addColumn<QString>("arquivo");  // the file the other user writes
        QTest::addColumn<QString>("sql");      // what the other user writes meanwhile
        QTest::addColumn<int>("desfecho");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("chaveDoOutro");
        QTest::addColumn<QString>("depois");   // the row as stored after both runs
        const QString petro = QStringLiteral("petrografia.db");
        QTest::newRow("ninguém mais") << QStringLiteral("NOME=B") << petro << QString() << int(Desfecho::Feita)
                                      << QString() << qint64(0) << QStringLiteral("1|'B'|1.5|'N1'");
        QTest::newRow("campo intocado fica com o valor do outro")
            << QStringLiteral("DIM=2.5") << petro << QStringLiteral("UPDATE TT_FICHA SET NOME = 'C'")
            << int(Desfecho::Feita) << QString() << qint64(0) << QStringLiteral("1|'C'|2.5|'N1'");
        QTest::newRow("campo mudado aqui e lá: conflito")
            << QStringLiteral("NOME=B;DIM=2.5") << petro << QStringLiteral("UPDATE TT_FICHA SET NOME = 'C'")
            << int(Desfecho::Conflito) << textoAlteradoPorOutro({QStringLiteral("Nome")}, {}, {}) << qint64(0)
            << QStringLiteral("1|'C'|1.5|'N1'");
        QTest::newRow("linha excluída") << QStringLiteral("NOME=B") << petro << QStringLiteral("DELETE FROM TT_FICHA")
                                        << int(Desfecho::Excluido) << QString() << qint64(0) << QString();
        QTest::newRow("pai excluído no outro arquivo")
            << QStringLiteral("NOME=B") << QStringLiteral("brelvo.db") << QStringLiteral("DELETE FROM TT_PAI WHERE COD = 1")
            << int(Desfecho::PaiExcluido) << QString() << qint64(0) << QStringLiteral("1|'A'|1.5|'N1'");
        QTest::newRow("número único gravado por outro")
            << QStringLiteral("NUM=N9") << petro << QStringLiteral("INSERT INTO TT_FICHA VALUES (7, 2, 'X', 1, 'N9')")
            << int(Desfecho::GravadoPorOutro) << kMsgGravadoPorOutro.arg(QStringLiteral("o número"), QStringLiteral("esta ficha"))
            << qint64(7) << QStringLiteral("1|'A'|1.5|'N1'");
    }

    void outroUsuario()
    {
        QFETCH(QString, mudados);
        QFETCH(QString, arquivo);
        QFETCH(QString, sql);
        QFETCH(int, desfecho);
        QFETCH(QString, texto);
        QFETCH(qint64, chaveDoOutro);
        QFETCH(QString, depois);
        cnPetrografia.exec(QStringLiteral("INSERT INTO TT_FICHA VALUES (1, 1, 'A', 1.5, 'N1')"));
        Janela j;
        QHash<QString, db::Value> aqui;
        for (const QString &m : mudados.split(QLatin1Char(';'))) {
            const QString coluna = m.section(QLatin1Char('='), 0, 0), v = m.section(QLatin1Char('='), 1);
            aqui.insert(coluna, coluna == QLatin1String("DIM") ? db::Value(v.toDouble()) : db::Value(v));
        }
        GravacaoDeRegistro g(j.ficha, cnPetrografia, j.alteracao(1, aqui));
        if (!sql.isEmpty())
            outro(arquivo).exec(sql);

        const GravacaoDeRegistro::Resultado r = g.executa();
        QCOMPARE(int(r.desfecho), desfecho);
        QCOMPARE(r.texto, texto);
        QCOMPARE(r.chaveDoOutro, chaveDoOutro);
        QCOMPARE(linha(1), depois);
        QVERIFY(!anexado(cnPetrografia));
        // The save shows nothing: the boxes are its window's.
        QCOMPARE(rec->textos(), QStringList());
        if (r.desfecho == Desfecho::Feita)
            return;

        const GravacaoDeRegistro::Resultado outraVez = g.executa();
        QCOMPARE(int(outraVez.desfecho), desfecho);
        QCOMPARE(outraVez.texto, texto);
        QCOMPARE(outraVez.chaveDoOutro, chaveDoOutro);
        QCOMPARE(outraVez.chave, r.chave);
        QCOMPARE(linha(1), depois);
    }
};

QTEST_MAIN(TstGravacao)
#include "tst_gravacao.moc"
