#pragma once
// What the benchmarks share: the start of a run (offscreen application,
// boxes counted instead of shown, the repetitions from the command line), a
// temporary program folder with the three connections, medians and their
// printing, the SELECTs a step runs (recorded with SQLite's statement trace)
// and the same SQL replayed directly through the SQLite C API, every row
// stepped and every column read, and the query plan of a SELECT.

#include "Auxiliares.h"
#include "Conexoes.h"
#include "CriaBanco.h"
#include "Form.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "SuiteBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVariant>
#include <algorithm>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>

namespace bench {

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

// The first command-line argument as a whole number of at least `minimo`;
// `padrao` when there is none.
inline int argumento(int argc, char **argv, int padrao, int minimo)
{
    return argc > 1 ? std::max(minimo, std::atoi(argv[1])) : padrao;
}

// The application of a benchmark of windows: offscreen unless a platform is
// named or a display is there; closing the last window does not end it.
class Aplicacao {
public:
    Aplicacao(int &argc, char **argv) : m_app(semTela(argc), argv) { QApplication::setQuitOnLastWindowClosed(false); }

private:
    static int &semTela(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
    QApplication m_app;
};

// The application with every box counted and answered, and the program's
// end (what unloading the main window calls) doing nothing.
class Bancada : public Aplicacao {
public:
    Bancada(int &argc, char **argv) : Aplicacao(argc, argv)
    {
        setMessageSink(&caixas);
        Forms::setFimDoPrograma([] {});
    }
    ~Bancada() { setMessageSink(nullptr); }
    Bancada(const Bancada &) = delete;
    Bancada &operator=(const Bancada &) = delete;

    bool semCaixas() const { return caixas.textos.isEmpty(); }
    // The boxes seen so far, one line, for a failure message.
    QString textos() const { return caixas.textos.join(QLatin1String(" | ")); }
    // Boxes no longer counted, every window dropped and deleted.
    void encerra()
    {
        setMessageSink(nullptr);
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Caixas caixas;
};

// A program folder in a temporary directory, with the shipped lookups (and
// the demo rows when asked), set as the program's; the three connections are
// opened unless the caller opens them later with conecta().
class Pasta {
public:
    explicit Pasta(bool demo = false, bool conectar = true)
    {
        if (!m_dir.isValid())
            qFatal("sem pasta temporária");
        preparaPastaPrograma(m_dir.path(), QStringLiteral(BRELVO_DB_DIR), demo);
        setPastaPrograma(m_dir.path());
        if (conectar)
            conecta();
    }
    ~Pasta()
    {
        setFonteAfloramentoAtual({});
        FechaConexaoPrincipal();
        FechaConexaoRecMin();
        FechaConexaoPetrografia();
    }
    Pasta(const Pasta &) = delete;
    Pasta &operator=(const Pasta &) = delete;

    void conecta()
    {
        ConectaPrincipal();
        ConectaRecMin();
        ConectaPetrografia();
    }
    // The main database's file.
    QString banco() const { return caminhoPrograma(QStringLiteral("bd/") + kArquivoPrincipal); }

private:
    QTemporaryDir m_dir;
};

// Seconds a step takes.
template <class F> double segundos(F &&passo)
{
    QElapsedTimer t;
    t.start();
    passo();
    return t.nsecsElapsed() / 1e9;
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline QString ms(double s, int casas = 3)
{
    return QString::number(s * 1000.0, 'f', casas) + QStringLiteral(" ms");
}
inline QString razao(double a, double b, int casas = 2)
{
    return QString::number(a / b, 'f', casas) + QStringLiteral("x");
}

// The SELECTs a piece of window code runs on a connection (the main one
// unless named), with their bound values inlined.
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

template <class F> QStringList grava(F &&passo, db::Connection &cn = cnPrincipal)
{
    Gravador g;
    sqlite3_trace_v2(cn.handle(), SQLITE_TRACE_STMT, &Gravador::ao, &g);
    passo();
    sqlite3_trace_v2(cn.handle(), 0, nullptr, nullptr);
    return g.sql;
}

// Binds ?1, ?2, ... from `valores` as far as the statement has parameters:
// whole numbers as integers, anything else as text.
inline void liga(sqlite3_stmt *st, const QVariantList &valores)
{
    const int n = std::min(sqlite3_bind_parameter_count(st), int(valores.size()));
    for (int i = 0; i < n; ++i) {
        const QVariant &v = valores[i];
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else
            sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
}

// Prepares each statement on `bd` with `valores` bound, steps to the end and
// reads every column as text; returns the rows.
inline int direto(sqlite3 *bd, const QStringList &sql, const QVariantList &valores)
{
    int linhas = 0;
    size_t bytes = 0;
    for (const QString &s : sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(bd, s.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            out() << "SELECT recusado: " << s << "\n";
            continue;
        }
        liga(st, valores);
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

// The same on a connection (the main one unless named), `chave` bound to ?1
// where there is one.
inline int direto(const QStringList &sql, qint64 chave = 0, db::Connection &cn = cnPrincipal)
{
    return direto(cn.handle(), sql, {QVariant(chave)});
}

// The query plan of a SELECT, one line per step.
inline QStringList plano(const QString &sql, qint64 chave = 0, db::Connection &cn = cnPrincipal)
{
    QStringList l;
    sqlite3_stmt *st = nullptr;
    const QByteArray q = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(cn.handle(), q.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("(sem plano)")};
    liga(st, {QVariant(chave)});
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

// Drops a window that was unloaded, so the next get builds it anew.
inline void descarta(Form *f)
{
    if (f)
        f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace bench
