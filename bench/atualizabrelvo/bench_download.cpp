// A 50 MB program file from the loopback FTP server: the updater's download
// with its window's progress display on, against Debian's curl command
// fetching the same file. Both make the same requests on one connection, as
// the updater does: the size, then the download. Targets: the median at
// least 80 % of curl's throughput, the slowest run within 1.5x curl's
// slowest. Both leave the file to the system's cache; the updater's fsync
// before its swap is not part of the download and is timed apart. curl's
// download alone (one request) is printed for reference: libcurl's own loop
// stalls 1 s at random on a connection's second request to a quick server,
// which the updater's client avoids.
// Usage: bench_download [runs]   (run offscreen; 20 runs by default)

#include "ServidorFtp.h"
#include "frmAtualizaBrelvo.h"
#include "SuiteBench.h"
#include "platform/Ftp.h"
#include "platform/Partilha.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double maximo(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

QString segundos(double s) { return QString::number(s, 'f', 3) + QStringLiteral(" s"); }

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int execucoes = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const qint64 tamanho = 50LL * 1000 * 1000;
    const QString usuario = QStringLiteral("bench"), senha = QStringLiteral("senha-do-bench");

    QTemporaryDir raiz, destino;
    QByteArray dados(tamanho, Qt::Uninitialized);
    QRandomGenerator gerador(42);
    gerador.fillRange(reinterpret_cast<quint32 *>(dados.data()), tamanho / 4);
    ServidorTeste::escreve(raiz.path(), QStringLiteral("update_brelvo/Zorv"), dados);
    ServidorFtp servidor;
    if (!servidor.inicia(raiz.path(), usuario, senha)) {
        out() << "servidor FTP não iniciou: " << servidor.erro() << Qt::endl;
        return 2;
    }
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        out() << "curl não encontrado (pacote curl)" << Qt::endl;
        return 2;
    }
    // The account reaches curl through a netrc file, not its command line.
    const QString netrc = destino.filePath(QStringLiteral("netrc"));
    {
        QFile f(netrc);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("machine 127.0.0.1 login %1 password %2\n").arg(usuario, senha).toUtf8());
    }
    const QString arquivo = destino.filePath(QStringLiteral("Zorv.novo"));
    const QString url = QStringLiteral("ftp://127.0.0.1:%1/update_brelvo/Zorv").arg(servidor.porta());

    frmAtualizaBrelvo janela(destino.path());
    janela.show();
    QCoreApplication::processEvents();

    std::vector<double> tCurl, tCurlSo, tJanela, tSem, tFsync;
    qint64 notificacoes = 0;
    for (int i = 0; i < execucoes; ++i) {
        QFile::remove(arquivo);
        QElapsedTimer t;
        t.start();
        QProcess p;
        // The size (-I), then the download, on the one connection curl keeps
        // across --next.
        p.start(curl, {QStringLiteral("-s"), QStringLiteral("--netrc-file"), netrc, QStringLiteral("-I"),
                       QStringLiteral("-o"), QStringLiteral("/dev/null"), url, QStringLiteral("--next"),
                       QStringLiteral("-s"), QStringLiteral("--netrc-file"), netrc, QStringLiteral("-o"), arquivo, url});
        if (!p.waitForFinished(120000) || p.exitCode() != 0 || QFile(arquivo).size() != tamanho) {
            out() << "curl falhou" << Qt::endl;
            return 2;
        }
        tCurl.push_back(t.nsecsElapsed() / 1e9);

        // For reference only: curl's download alone, one request.
        QFile::remove(arquivo);
        t.restart();
        p.start(curl, {QStringLiteral("-s"), QStringLiteral("--netrc-file"), netrc, QStringLiteral("-o"), arquivo, url});
        if (!p.waitForFinished(120000) || p.exitCode() != 0 || QFile(arquivo).size() != tamanho) {
            out() << "curl falhou" << Qt::endl;
            return 2;
        }
        tCurlSo.push_back(t.nsecsElapsed() / 1e9);

        QFile::remove(arquivo);
        t.restart();
        {
            ClienteFtp ftp({QStringLiteral("127.0.0.1"), servidor.porta(), usuario, senha});
            qint64 listado = -1;
            if (!ftp.tamanho(QStringLiteral("update_brelvo/Zorv"), listado).ok() || listado != tamanho) {
                out() << "tamanho não lido" << Qt::endl;
                return 2;
            }
            // The updater makes the file with its folder's sharing first.
            if (partilha::criaArquivo(arquivo) != 0) {
                out() << "arquivo de destino não criado" << Qt::endl;
                return 2;
            }
            janela.iniciaArquivo(tamanho);
            notificacoes = 0;
            const ResultadoFtp r = ftp.baixa(QStringLiteral("update_brelvo/Zorv"), arquivo, listado, [&](qint64 rec, qint64 tot) {
                ++notificacoes;
                janela.progresso(rec, tot);
                return true;
            });
            if (!r.ok() || janela.lblStatus->text() != QStringLiteral("Baixando 50 MB de 50 MB")) {
                out() << "download falhou: " << r.detalhe << " " << janela.lblStatus->text() << Qt::endl;
                return 2;
            }
        }
        tJanela.push_back(t.nsecsElapsed() / 1e9);

        QFile::remove(arquivo);
        t.restart();
        {
            ClienteFtp ftp({QStringLiteral("127.0.0.1"), servidor.porta(), usuario, senha});
            qint64 listado = -1;
            if (!ftp.tamanho(QStringLiteral("update_brelvo/Zorv"), listado).ok() || partilha::criaArquivo(arquivo) != 0
                || !ftp.baixa(QStringLiteral("update_brelvo/Zorv"), arquivo, listado).ok())
                return 2;
        }
        tSem.push_back(t.nsecsElapsed() / 1e9);

        t.restart();
        {
            QFile f(arquivo);
            f.open(QIODevice::ReadWrite);
            ::fsync(f.handle());
        }
        tFsync.push_back(t.nsecsElapsed() / 1e9);
    }

    const double mb = tamanho / 1e6;
    const double vCurl = mb / mediana(tCurl), vJanela = mb / mediana(tJanela), vSem = mb / mediana(tSem);
    const double razao = vJanela / vCurl;
    const double razaoLenta = maximo(tJanela) / maximo(tCurl);
    const auto linha = [](const char *nome, const std::vector<double> &t, double v) {
        return QStringLiteral("%1 mediana %2 (%3 MB/s), mais lenta %4\n")
            .arg(QString::fromUtf8(nome), segundos(mediana(t)), QString::number(v, 'f', 1), segundos(maximo(t)));
    };
    const bool ok = razao >= 0.8 && razaoLenta <= 1.5;
    out() << "arquivo: " << mb << " MB, " << execucoes << " execuções; cada lado: tamanho e download numa conexão\n"
          << linha("curl (comando):                ", tCurl, vCurl)
          << linha("curl, só o download (referência):", tCurlSo, mb / mediana(tCurlSo))
          << linha("atualizador, progresso na tela:", tJanela, vJanela).trimmed() << " (" << notificacoes
          << " notificações)\n"
          << linha("atualizador, sem progresso:    ", tSem, vSem)
          << "fsync do arquivo (antes da troca, fora da medida): " << QString::number(1000 * mediana(tFsync), 'f', 0)
          << " ms\n"
          << "razão das medianas com progresso / curl: " << QString::number(100 * razao, 'f', 0)
          << " % (meta: pelo menos 80 %)\n"
          << "mais lenta com progresso / mais lenta do curl: " << QString::number(razaoLenta, 'f', 2)
          << "x (meta: até 1,5x)\n"
          << (ok ? "PASS" : "FAIL") << Qt::endl;
    return bench::fim(ok);
}
