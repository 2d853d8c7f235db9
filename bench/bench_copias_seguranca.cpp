// Times the backups of "Sair" on a large database nobody writes: the
// stepped online backup the copies use (another user's save gets in between
// its steps) against the same backup in one step (target: at most 1.5 times
// as long), the whole copy (backup, check, flush, name), and a plain copy of
// the file, which is what the user waited for before (and which tore under
// writes).
//
// Usage: bench_copias_seguranca        a database of 200 MB
//        bench_copias_seguranca N      a database of N MB

#include "CopiasSeguranca.h"
#include "db/Backup.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

template<typename F>
double mediana(int vezes, F passo)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer r;
        r.start();
        passo(i);
        t.push_back(r.nsecsElapsed() / 1e9);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int mb = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("brelvo.db"));
    const QString pasta = dir.filePath(QStringLiteral("backup"));
    QDir().mkpath(pasta);
    {
        db::Connection cn;
        cn.open(banco, true);
        cn.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, texto TEXT, v BLOB)"));
        cn.exec(QStringLiteral("CREATE INDEX t_texto ON t (texto)"));
        db::Transaction tr(cn);
        cn.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                               "INSERT INTO t (texto, v) SELECT hex(randomblob(16)), randomblob(800) FROM n"),
                {mb * 1000});
        tr.commit();
    }
    out << "banco de " << QFileInfo(banco).size() / (1024 * 1024) << " MB\n";
    // The backup alone, into a file as the copies make it (no journal, no
    // flush), one step against steps.
    const auto backup = [&](int i, bool emPassos) {
        const QString destino = dir.filePath(QStringLiteral("passo%1.db").arg(i));
        {
            db::Connection origem;
            origem.open(banco);
            db::Connection d;
            d.open(destino, true);
            d.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            d.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            db::Backup copia(d, origem);
            if (emPassos)
                copia.copiaEmPassos(kEsperaCopiaMs);
            else
                copia.copiaTudo(QDeadlineTimer(kEsperaCopiaMs));
        }
        QFile::remove(destino);
    };
    const double umPasso = mediana(5, [&](int i) { backup(i, false); });
    const double emPassos = mediana(5, [&](int i) { backup(i, true); });
    const double instantanea = mediana(3, [&](int i) {
        const ResultadoCopia r = copiaBanco(banco, pasta, QStringLiteral("b%1").arg(i));
        if (!r.feita) {
            out << "falhou: " << r.motivo << Qt::endl;
            std::exit(1);
        }
    });
    const double arquivo = mediana(3, [&](int i) {
        QFile::copy(banco, QDir(pasta).filePath(QStringLiteral("arquivo%1.bak").arg(i)));
    });
    out << "backup online em um passo:                                  " << umPasso << " s\n"
        << "backup online em passos de " << db::kPaginasPorPasso << " páginas:                   " << emPassos << " s ("
        << emPassos / umPasso << "x; meta: até 1,5x)\n"
        << "cópia instantânea (backup em passos, verificação, disco, nome): " << instantanea << " s\n"
        << "cópia do arquivo (antes):                                   " << arquivo << " s" << Qt::endl;
    return 0;
}
