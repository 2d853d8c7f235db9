// A 50 MB program file from the loopback FTP server: the updater's download
// with its window's progress display on, against Debian's curl command
// fetching the same file. Target: at least 80 % of curl's throughput. Both
// leave the file to the system's cache; the updater's fsync before its
// swap is not part of the download and is timed apart.
// Usage: bench_download [runs]   (run offscreen)

#include "ServidorFtp.h"
#include "frmAtualizaBrelvo.h"
#include "platform/Ftp.h"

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
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int execucoes = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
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

    std::vector<double> tCurl, tJanela, tSem, tFsync;
    qint64 notificacoes = 0;
    for (int i = 0; i < execucoes; ++i) {
        QFile::remove(arquivo);
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(curl, {QStringLiteral("-s"), QStringLiteral("--netrc-file"), netrc, QStringLiteral("-o"), arquivo, url});
        if (!p.waitForFinished(120000) || p.exitCode() != 0 || QFile(arquivo).size() != tamanho) {
            out() << "curl falhou" << Qt::endl;
            return 2;
        }
        tCurl.push_back(t.nsecsElapsed() / 1e9);

        QFile::remove(arquivo);
        t.restart();
        {
            ClienteFtp ftp({QStringLiteral("127.0.0.1"), servidor.porta(), usuario, senha});
            janela.iniciaArquivo(tamanho);
            notificacoes = 0;
            const ResultadoFtp r = ftp.baixa(QStringLiteral("update_brelvo/Zorv"), arquivo, -1, [&](qint64 rec, qint64 tot) {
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
            if (!ftp.baixa(QStringLiteral("update_brelvo/Zorv"), arquivo, -1).ok())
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
    out() << "arquivo: " << mb << " MB, " << execucoes << " execuções (medianas)\n"
          << "curl (comando):                 " << QString::number(vCurl, 'f', 1) << " MB/s\n"
          << "atualizador, progresso na tela: " << QString::number(vJanela, 'f', 1) << " MB/s ("
          << notificacoes << " notificações)\n"
          << "atualizador, sem progresso:     " << QString::number(vSem, 'f', 1) << " MB/s\n"
          << "fsync do arquivo (antes da troca, fora da medida): " << QString::number(1000 * mediana(tFsync), 'f', 0)
          << " ms\n"
          << "razão com progresso / curl: " << QString::number(100 * razao, 'f', 0) << " % (meta: pelo menos 80 %) "
          << (razao >= 0.8 ? "PASS" : "FAIL") << Qt::endl;
    return razao >= 0.8 ? 0 : 1;
}
