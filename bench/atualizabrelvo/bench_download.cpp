// A 50 MB program file from the loopback FTP server: the updater's download
// as its run makes it, beside Debian's curl command fetching the same file,
// the two in turn in one run (A B, then B A, ...), so a machine whose speed
// drifts slows both alike.
//
// The updater: from its first connect to the close of the written file. The
// file was made before (the run's own, `criaArquivoProprio`, as
// `reservaDownloads` makes it before connecting); then the client connects,
// looks the size up, and downloads with the window's progress display on;
// the download returns once the bytes are on the disk (fsync) and the file
// closed, as the swap needs them.
// curl: the same two requests on one connection (`-I`, then the download
// after `--next`), and, the figure the target is held to, the download
// alone (one request: libcurl's own loop stalls 1 s at random on a
// connection's second request to a quick server, which the updater's client
// avoids, so the two-request figure says little of its slowest run). curl
// leaves its file to the system's cache.
// Targets: the updater's median at least 80 % of the throughput of curl's
// download alone, its slowest run within 1.5x curl's slowest. Each side's
// minimum, median and maximum are printed, and where the updater's time goes
// (connect and size, the transfer to its last byte, the bytes made durable
// and the file closed).
// Usage: bench_download [runs]   (run offscreen; 20 runs by default)
//        bench_download --uma-vez <port> <folder>: one download of the
//        updater from a server already listening (the account of
//        tests/servers' pyftpdlib started as below), into <folder>, for a
//        whole-process comparison with the curl command (/usr/bin/time):
//          python3 tests/servers/servidor_ftp.py --raiz R --usuario bench
//            --senha senha-do-bench   (R/update_brelvo/Zorv: 50 MB)

#include "ServidorFtp.h"
#include "SuiteBench.h"
#include "frmAtualizaBrelvo.h"
#include "platform/Ftp.h"
#include "platform/Partilha.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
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

double minimo(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
double maximo(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

QString segundos(double s) { return QString::number(s, 'f', 3); }

QString linha(const char *nome, const std::vector<double> &t)
{
    return QStringLiteral("%1 mín %2 s, mediana %3 s, máx %4 s\n")
        .arg(QString::fromUtf8(nome), segundos(minimo(t)), segundos(mediana(t)), segundos(maximo(t)));
}

struct Atualizador {
    double total = 0;       // first connect to the file closed
    double tamanho = 0;     // connect and the size's request
    double transferencia = 0; // the download's request to its last byte
    double fecho = 0;       // last byte to the file closed (durable)
};

const QString kUsuario = QStringLiteral("bench"), kSenha = QStringLiteral("senha-do-bench");
const QString kRemoto = QStringLiteral("update_brelvo/Zorv");

// One download as the updater's run makes it, into a file of its own in
// `pasta`, the window's progress on; the exit code says whether it came.
int umaVez(int porta, const QString &pasta)
{
    frmAtualizaBrelvo janela(pasta);
    janela.show();
    QString proprio;
    if (partilha::criaArquivoProprio(QDir(pasta).filePath(QStringLiteral("Zorv")), proprio, partilha::Uso::Programa) != 0)
        return 2;
    ClienteFtp ftp({QStringLiteral("127.0.0.1"), porta, kUsuario, kSenha});
    qint64 listado = -1;
    bool ok = ftp.tamanho(kRemoto, listado).ok();
    if (ok) {
        janela.iniciaArquivo(listado);
        ok = ftp.baixa(kRemoto, proprio, listado, [&](qint64 rec, qint64 tot) {
                    janela.progresso(rec, tot);
                    return true;
                }).ok();
    }
    QFile::remove(proprio);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--uma-vez") == 0)
        return umaVez(atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    const int execucoes = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const qint64 tamanho = 50LL * 1000 * 1000;
    const QString &usuario = kUsuario, &senha = kSenha, &remoto = kRemoto;

    QTemporaryDir raiz, destino;
    QByteArray dados(tamanho, Qt::Uninitialized);
    QRandomGenerator gerador(42);
    gerador.fillRange(reinterpret_cast<quint32 *>(dados.data()), tamanho / 4);
    ServidorTeste::escreve(raiz.path(), remoto, dados);
    dados = QByteArray();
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
    const QString programa = destino.filePath(QStringLiteral("Zorv"));
    const QString deCurl = destino.filePath(QStringLiteral("Zorv.curl"));
    const QString url = QStringLiteral("ftp://127.0.0.1:%1/%2").arg(servidor.porta()).arg(remoto);

    frmAtualizaBrelvo janela(destino.path());
    janela.show();
    QCoreApplication::processEvents();

    const auto rodaCurl = [&](const QStringList &args, std::vector<double> &tempos) {
        QFile::remove(deCurl);
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(curl, args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0 || QFile(deCurl).size() != tamanho)
            return false;
        tempos.push_back(t.nsecsElapsed() / 1e9);
        QFile::remove(deCurl);
        return true;
    };
    const QStringList doisPedidos{QStringLiteral("-s"), QStringLiteral("--netrc-file"), netrc, QStringLiteral("-I"),
                                  QStringLiteral("-o"), QStringLiteral("/dev/null"), url, QStringLiteral("--next"),
                                  QStringLiteral("-s"), QStringLiteral("--netrc-file"), netrc, QStringLiteral("-o"),
                                  deCurl, url};
    const QStringList soDownload{QStringLiteral("-s"), QStringLiteral("--netrc-file"), netrc, QStringLiteral("-o"),
                                 deCurl, url};

    qint64 notificacoes = 0;
    const auto rodaAtualizador = [&](Atualizador &a) {
        // The run's own file, made before it connects.
        QString proprio;
        if (partilha::criaArquivoProprio(programa, proprio, partilha::Uso::Programa) != 0)
            return false;
        QElapsedTimer t;
        t.start();
        bool ok = false;
        {
            ClienteFtp ftp({QStringLiteral("127.0.0.1"), servidor.porta(), usuario, senha});
            qint64 listado = -1;
            if (ftp.tamanho(remoto, listado).ok() && listado == tamanho) {
                a.tamanho = t.nsecsElapsed() / 1e9;
                janela.iniciaArquivo(tamanho);
                notificacoes = 0;
                qint64 ultimoByte = 0;
                const ResultadoFtp r = ftp.baixa(remoto, proprio, listado, [&](qint64 rec, qint64 tot) {
                    ++notificacoes;
                    janela.progresso(rec, tot);
                    if (rec == tot && !ultimoByte)
                        ultimoByte = t.nsecsElapsed();
                    return true;
                });
                a.total = t.nsecsElapsed() / 1e9;
                a.transferencia = ultimoByte / 1e9 - a.tamanho;
                a.fecho = a.total - ultimoByte / 1e9;
                ok = r.ok() && janela.lblStatus->text() == QStringLiteral("Baixando 50 MB de 50 MB")
                    && QFile(proprio).size() == tamanho;
                if (!ok)
                    out() << "download falhou: " << r.detalhe << " " << janela.lblStatus->text() << Qt::endl;
            }
        }
        QFile::remove(proprio);
        return ok;
    };

    std::vector<double> tCurl, tCurlSo;
    std::vector<Atualizador> tAtualizador;
    for (int i = 0; i < execucoes; ++i) {
        Atualizador a;
        const bool atualizadorPrimeiro = i % 2 == 0;
        if (atualizadorPrimeiro && !rodaAtualizador(a))
            return 2;
        if (!rodaCurl(soDownload, tCurlSo) || !rodaCurl(doisPedidos, tCurl)) {
            out() << "curl falhou" << Qt::endl;
            return 2;
        }
        if (!atualizadorPrimeiro && !rodaAtualizador(a))
            return 2;
        tAtualizador.push_back(a);
    }

    std::vector<double> total, tamanhoT, transferencia, fecho;
    for (const Atualizador &a : tAtualizador) {
        total.push_back(a.total);
        tamanhoT.push_back(a.tamanho);
        transferencia.push_back(a.transferencia);
        fecho.push_back(a.fecho);
    }
    const double mb = tamanho / 1e6;
    const double razao = mediana(tCurlSo) / mediana(total); // throughput, updater / curl
    const double razaoLenta = maximo(total) / maximo(tCurlSo);
    const bool ok = razao >= 0.8 && razaoLenta <= 1.5;
    out() << "arquivo: " << mb << " MB, " << execucoes << " execuções, atualizador e curl alternados\n"
          << linha("atualizador (conexão ao arquivo fechado):", total).trimmed() << " (" << notificacoes
          << " notificações)\n"
          << linha("  conexão e tamanho:                      ", tamanhoT)
          << linha("  transferência até o último byte:        ", transferencia)
          << linha("  gravação no disco e fechamento:         ", fecho)
          << linha("curl, só o download:                     ", tCurlSo)
          << linha("curl, tamanho e download (referência):   ", tCurl)
          << "vazão mediana do atualizador / curl: " << QString::number(100 * razao, 'f', 0)
          << " % (meta: pelo menos 80 %)\n"
          << "mais lenta do atualizador / mais lenta do curl: " << QString::number(razaoLenta, 'f', 2)
          << "x (meta: até 1,5x)\n"
          << (ok ? "PASS" : "FAIL") << Qt::endl;
    return bench::fim(ok);
}
