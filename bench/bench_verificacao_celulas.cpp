// Every connection checks each page's cells as SQLite reads it
// (cell_size_check). This times a full scan of a 300,000-row table and
// 43,000 point reads by key and by index with the check on and off, on two
// connections to the same file, alternating so that the disk's mood weighs
// on both alike, and prints the ratio.
// Run by hand: bench_verificacao_celulas [rounds]

#include "db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <random>
#include <vector>

namespace {

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr int kLinhas = 300000;
constexpr int kLeiturasPontuais = 43000;

// Milliseconds of one full scan.
double varre(db::Connection &cn)
{
    QElapsedTimer t;
    t.start();
    db::Statement st = cn.query(QStringLiteral("SELECT k, campo, valor, notas FROM t"));
    qint64 soma = 0;
    while (st.next())
        soma += st.int64(0) + st.utf8(1).size() + st.utf8(3).size();
    const double ms = t.nsecsElapsed() / 1e6;
    return soma > 0 ? ms : -1;
}

// Milliseconds of the point reads, half by key and half by the index.
double lePontos(db::Connection &cn, unsigned semente)
{
    std::mt19937 rnd(semente);
    std::uniform_int_distribution<int> chave(1, kLinhas);
    db::Statement porChave = cn.query(QStringLiteral("SELECT campo, notas FROM t WHERE k = ?1"));
    db::Statement porIndice = cn.query(QStringLiteral("SELECT k, valor FROM t WHERE campo = ?1"));
    QElapsedTimer t;
    t.start();
    qint64 achadas = 0;
    for (int i = 0; i < kLeiturasPontuais; ++i) {
        const int k = chave(rnd);
        db::Statement &st = i % 2 ? porIndice : porChave;
        st.reset();
        if (i % 2)
            st.bind(1, QStringLiteral("AR-%1").arg(k, 6, 10, QLatin1Char('0')));
        else
            st.bind(1, k);
        achadas += st.next() ? 1 : 0;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    return achadas > 0 ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("b.db"));
    {
        db::Connection cn;
        cn.open(arquivo, true);
        cn.exec(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY AUTOINCREMENT, campo TEXT, valor REAL, "
                               "notas TEXT)"));
        cn.exec(QStringLiteral("CREATE INDEX t_campo ON t (campo)"));
        db::Transaction tx(cn);
        db::Statement st = cn.query(QStringLiteral("INSERT INTO t (campo, valor, notas) VALUES (?1, ?2, ?3)"));
        for (int i = 1; i <= kLinhas; ++i) {
            st.reset();
            st.bind(1, QStringLiteral("AR-%1").arg(i, 6, 10, QLatin1Char('0')));
            st.bind(2, i * 0.5);
            st.bind(3, QStringLiteral("Lajedo no topo da serra, itabirito bandado %1").arg(i));
            st.run();
        }
        tx.commit();
    }
    // The program's connection (the check on) and one without it.
    db::Connection com, sem;
    com.open(arquivo);
    sem.open(arquivo);
    sem.exec(QStringLiteral("PRAGMA cell_size_check=OFF"));
    if (com.scalar(QStringLiteral("PRAGMA cell_size_check"))->toInt() != 1) {
        QTextStream(stderr) << "a conexão do programa não verifica as células\n";
        return 1;
    }
    std::vector<double> varreCom, varreSem, pontosCom, pontosSem;
    varre(com), varre(sem); // both caches warm
    for (int r = 0; r < rodadas; ++r) {
        const bool primeiro = r % 2;
        for (int lado = 0; lado < 2; ++lado) {
            const bool comVerificacao = (lado == 0) == primeiro;
            db::Connection &cn = comVerificacao ? com : sem;
            (comVerificacao ? varreCom : varreSem).push_back(varre(cn));
            (comVerificacao ? pontosCom : pontosSem).push_back(lePontos(cn, unsigned(r)));
        }
    }
    QTextStream out(stdout);
    const double vc = mediana(varreCom), vs = mediana(varreSem), pc = mediana(pontosCom), ps = mediana(pontosSem);
    out << "mediana de " << rodadas << " rodadas, " << kLinhas << " linhas\n"
        << "  varredura, células verificadas:      " << vc << " ms\n"
        << "  varredura, sem verificação:          " << vs << " ms\n"
        << "  razão da varredura (com / sem):      " << (vs > 0 ? vc / vs : 0) << "\n"
        << "  " << kLeiturasPontuais << " leituras pontuais, verificadas: " << pc << " ms\n"
        << "  " << kLeiturasPontuais << " leituras pontuais, sem:         " << ps << " ms\n"
        << "  razão das leituras (com / sem):      " << (ps > 0 ? pc / ps : 0) << "\n";
    return 0;
}
