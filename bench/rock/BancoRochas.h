#pragma once
// What the rock benchmarks share: a program folder with the shipped lookups,
// a large main database of rock complements, the SELECTs a step runs
// (recorded with SQLite's statement trace) and the same SQL replayed
// directly through the SQLite C API, every row stepped and every column read.

#include "Auxiliares.h"
#include "Conexoes.h"
#include "CriaBanco.h"
#include "Form.h"
#include "Mensagens.h"
#include "PastaPrograma.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace bench_rocha {

inline QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

inline volatile size_t g_lidos = 0; // keeps the column reads from being optimised away

// Any box the windows raise is counted and answered, never shown.
class Caixas : public MessageSink {
public:
    MsgResposta mostra(const MsgPedido &p) override
    {
        textos << p.texto;
        return MsgResposta::Ok;
    }
    QStringList textos;
};

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline QString ms(double s) { return QString::number(s * 1000.0, 'f', 3) + QStringLiteral(" ms"); }
inline QString razao(double a, double b) { return QString::number(a / b, 'f', 2) + QStringLiteral("x"); }

// The SELECTs a piece of window code runs, with their bound values inlined.
struct Gravador {
    QStringList sql;
    static int ao(unsigned, void *ctx, void *p, void *)
    {
        auto *g = static_cast<Gravador *>(ctx);
        if (char *s = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p))) {
            const QString t = QString::fromUtf8(s).trimmed();
            if (t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                g->sql << t;
            sqlite3_free(s);
        }
        return 0;
    }
};

template <class F> QStringList grava(F &&passo)
{
    Gravador g;
    sqlite3_trace_v2(cnPrincipal.handle(), SQLITE_TRACE_STMT, &Gravador::ao, &g);
    passo();
    sqlite3_trace_v2(cnPrincipal.handle(), 0, nullptr, nullptr);
    return g.sql;
}

// Prepares each statement (binding `chave` to ?1 when it has parameters),
// steps to the end and reads every column as text; returns the rows.
inline int direto(const QStringList &sql, qint64 chave = 0)
{
    sqlite3 *bd = cnPrincipal.handle();
    int linhas = 0;
    size_t bytes = 0;
    for (const QString &s : sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(bd, s.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            out() << "SELECT recusado: " << s << "\n";
            continue;
        }
        if (sqlite3_bind_parameter_count(st) > 0)
            sqlite3_bind_int64(st, 1, chave);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                sqlite3_column_text(st, c);
                bytes += size_t(sqlite3_column_bytes(st, c));
            }
            ++linhas;
        }
        sqlite3_finalize(st);
    }
    g_lidos = g_lidos + bytes;
    return linhas;
}

// The query plan of a SELECT, one line per step.
inline QStringList plano(const QString &sql, qint64 chave = 0)
{
    QStringList l;
    sqlite3_stmt *st = nullptr;
    const QByteArray q = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(cnPrincipal.handle(), q.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("(sem plano)")};
    if (sqlite3_bind_parameter_count(st) > 0)
        sqlite3_bind_int64(st, 1, chave);
    while (sqlite3_step(st) == SQLITE_ROW)
        l << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return l;
}

// Whether a plan walks a whole table or index instead of searching a key
// ("SCAN t", "SCAN t USING INDEX ..." both read every row).
inline bool varreTabela(const QStringList &plano)
{
    for (const QString &p : plano)
        if (p.startsWith(QLatin1String("SCAN ")))
            return true;
    return false;
}

// The codes of a lookup, in code order (the joins of the lists drop a row
// whose code has no lookup row, so the rows made here take real codes).
inline std::vector<qint64> codigos(const QString &tabela, const QString &coluna, const QString &filtro = {})
{
    std::vector<qint64> v;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela);
    if (!filtro.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro;
    db::Statement st = cnPrincipal.query(sql + QStringLiteral(" ORDER BY ") + coluna);
    while (st.next())
        v.push_back(st.int64(0));
    if (v.empty())
        qFatal("lookup %s vazio", qPrintable(tabela));
    return v;
}

inline qint64 escolhe(const std::vector<qint64> &v, qint64 i) { return v[size_t(i) % v.size()]; }

// A program folder with the shipped lookups (no demo rows), the three
// connections open and the current outcrop pointing at `numeroCampo`.
struct Pasta {
    QTemporaryDir dir;
    Pasta()
    {
        if (!dir.isValid())
            qFatal("sem pasta temporária");
        preparaPastaPrograma(dir.path(), QStringLiteral(BRELVO_DB_DIR), false);
        setPastaPrograma(dir.path());
        ConectaPrincipal();
        ConectaRecMin();
        ConectaPetrografia();
    }
    ~Pasta()
    {
        setFonteAfloramentoAtual({});
        FechaConexaoPrincipal();
        FechaConexaoRecMin();
        FechaConexaoPetrografia();
    }
};

// Outcrops of 50 rocks each, types taken from the shipped lookup; returns
// the rock keys in insertion order.
inline std::vector<qint64> insereRochas(int rochas)
{
    const std::vector<qint64> tipos = codigos(QStringLiteral("BB_TIPOS_ROCHA"), QStringLiteral("COD_ROCHA"));
    std::vector<qint64> chaves;
    chaves.reserve(size_t(rochas));
    db::Statement aflo(cnPrincipal, QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA)"
                                                   " VALUES (?1, 'Serra da Moeda')"));
    db::Statement rocha(cnPrincipal, QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA,"
                                                    " PERCENTAGEM_RX_AFLORAMENTO) VALUES (?1, ?2, ?3, 2)"));
    qint64 afloramento = 0;
    for (int i = 0; i < rochas; ++i) {
        if (i % 50 == 0) {
            aflo.reset();
            aflo.bindAll({QStringLiteral("AR-%1").arg(i / 50 + 1, 4, 10, QLatin1Char('0'))}).run();
            afloramento = cnPrincipal.lastInsertId();
        }
        rocha.reset();
        rocha.bindAll({afloramento, escolhe(tipos, i * 7), QStringLiteral("%1.5").arg(800 + i % 50)}).run();
        chaves.push_back(cnPrincipal.lastInsertId());
    }
    return chaves;
}

// Inserts rows of one complement table through one prepared statement; the
// parameters of row i come from `valores(i)`. Returns the keys made, in order.
template <class F> std::vector<qint64> insere(const QString &sql, size_t n, F &&valores)
{
    db::Statement st(cnPrincipal, sql);
    std::vector<qint64> chaves;
    chaves.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        st.reset();
        st.bindAll(valores(i)).run();
        chaves.push_back(cnPrincipal.lastInsertId());
    }
    return chaves;
}

inline qint64 conta(const QString &tabela)
{
    return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela)->toLongLong();
}

// The complement tables, sample analyses and fragment compositions included.
inline const QStringList &tabelasComplemento()
{
    static const QStringList t{
        QStringLiteral("BV_AMOSTRAS_COLETADAS"),   QStringLiteral("BV_AMOSTRAS_ANALISES"),
        QStringLiteral("BV_ROCHA_X_TEXTURA"),      QStringLiteral("BV_ROCHA_X_ESTRUTURAS"),
        QStringLiteral("BV_ROCHA_X_ALTERACAO"),    QStringLiteral("BV_ROCHA_X_MINERAIS"),
        QStringLiteral("BV_ROCHA_X_ENCLAVE"),      QStringLiteral("BV_ROCHA_X_METAMORFISMO"),
        QStringLiteral("BV_ROCHAS_SEDIMENTARES"),  QStringLiteral("BV_INDICE_MARCA_ONDULADA"),
        QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ"), QStringLiteral("BV_COMPOSICAO_FRAGMENTOS_ROCHA")};
    return t;
}

// Drops a window that was unloaded, so the next get builds it anew.
inline void descarta(Form *f)
{
    if (f)
        f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace bench_rocha
