// A 30,000-line table-update file (the map-sheet table reloaded in full on
// the main database) applied by the program, against Debian's sqlite3 shell
// running the same statements in one transaction on the same database.
// Target: the program within 2x the shell.
// Usage: bench_tabelas [runs]   (run offscreen)

#include "ApoioBench.h"
#include "AplicaTabela.h"
#include "DownloadTabela.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kLinhas = 30000;

// The service's file: Windows-1252, CR LF, one INSERT a line.
QByteArray arquivoServico()
{
    QByteArray b;
    b.reserve(kLinhas * 170);
    for (int i = 0; i < kLinhas; ++i) {
        // Sheets walk a grid 1400 rows tall in steps of 0.025 degrees. Row i % 1400 moves latitude
        // up from -33.0, and column i / 1400 moves longitude up from -73.0. For example, i = 1401
        // gives latitude -32.975 and longitude -72.975, and each sheet spans 0.25 in both
        // directions.
        const double lat = -33.0 + (i % 1400) * 0.025, lng = -73.0 + (i / 1400) * 0.025;
        // The formatted part is converted to Latin-1, and the name's two accented letters are then
        // appended as raw single bytes. This makes the file carry non-ASCII bytes, as the
        // service's file does.
        b += QStringLiteral("INSERT INTO bv_bb_base_cartografica (COD_FOLHA, COD_INTERNACIONAL, COD_ESCALA, LAT_SUL, LAT_NORTE, "
                            "LNG_ESTE, LNG_OESTE, NOME_FOLHA) VALUES (%1, 'SX-%2', 5, %3, %4, %5, %6, 'Folha ")
                 .arg(300000000 + i).arg(i).arg(lat).arg(lat + 0.25).arg(lng + 0.25).arg(lng)
                 .toLatin1()
            + "Concei\xe7\xe3o " + QByteArray::number(i) + "')\r\n";
    }
    return b;
}

// The same statements as UTF-8 for the shell, in one transaction.
QByteArray scriptShell(const QByteArray &arquivo)
{
    // The shell's script empties the table inside its own transaction. Both contenders must then
    // leave exactly kLinhas matching rows for the count check to pass.
    QByteArray s = "BEGIN;\nDELETE FROM bv_bb_base_cartografica;\n";
    // Splitting on LF and trimming drops each CR and the empty piece after the last line. Each
    // line is then recoded from Latin-1 to UTF-8, so the stored names match the UTF-8 pattern of
    // the count query.
    for (const QByteArray &l : arquivo.split('\n')) {
        const QByteArray t = l.trimmed();
        if (!t.isEmpty())
            s += QString::fromLatin1(t).toUtf8() + ";\n";
    }
    return s + "COMMIT;\n";
}

bool grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bancada app(argc, argv);
    const int execucoes = bench::argumento(argc, argv, 5, 1);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        bench::out() << "sqlite3 não encontrado (pacote sqlite3)" << Qt::endl;
        // Exit code 2 tells a missing shell apart from a failed run, which returns 1.
        return 2;
    }
    bench::Pasta pasta;
    const QByteArray arquivo = arquivoServico();
    const QByteArray script = scriptShell(arquivo);
    const QString caminho = arquivoTabela(QStringLiteral("bv_bb_base_cartografica_insert"));
    const QString contagem = QStringLiteral("SELECT count(*) FROM BV_BB_BASE_CARTOGRAFICA WHERE NOME_FOLHA LIKE 'Folha Conceição %'");

    std::vector<double> tPrograma, tShell;
    for (int i = 0; i < execucoes; ++i) {
        if (!grava(caminho, arquivo))
            qFatal("não foi possível gravar %s", qPrintable(caminho));
        ResultadoAplicacao r;
        tPrograma.push_back(bench::segundos([&] {
            r = AplicaAtualizacaoTabela(caminho, QStringLiteral("bv_bb_base_cartografica"), true, false, false, true);
        }));
        if (!r.aplicada || cnPrincipal.scalar(contagem)->toInt() != kLinhas) {
            bench::out() << "aplicação falhou: " << r.motivo << Qt::endl;
            return 1;
        }

        QProcess p;
        // The timing covers four steps: starting the shell on the scratch database, writing the
        // whole script to its stdin, closing stdin so the shell reaches end of input, and waiting
        // with no timeout.
        tShell.push_back(bench::segundos([&] {
            p.start(shell, {pasta.banco()});
            p.write(script);
            p.closeWriteChannel();
            p.waitForFinished(-1);
        }));
        if (p.exitCode() != 0 || cnPrincipal.scalar(contagem)->toInt() != kLinhas) {
            bench::out() << "sqlite3 falhou: " << p.readAllStandardError() << Qt::endl;
            return 1;
        }
    }
    const double programa = bench::mediana(tPrograma), direto = bench::mediana(tShell);
    bench::out() << kLinhas << " linhas, mediana de " << execucoes << " execuções\n"
                 << "  programa: " << bench::ms(programa, 1) << "\n"
                 << "  sqlite3:  " << bench::ms(direto, 1) << "\n"
                 << "  razão:    " << bench::razao(programa, direto) << " (meta: até 2x)\n";
    // The run passes when the program's median is at most twice the shell's. For example, 900 ms
    // against 500 ms passes, and 1100 ms against 500 ms fails.
    const bool ok = programa <= 2.0 * direto;
    bench::out() << (ok ? "PASS" : "FAIL") << Qt::endl;
    app.encerra();
    return bench::fim(ok);
}
