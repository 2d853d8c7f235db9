// The users table reloaded from a 500-user table-update file, the way the
// login's refresh does at every start: with the passwords hashed (each
// PBKDF2-SHA256 at the stored iteration count) against the same file with
// no password to hash. Target: the whole reload within 1 s.
// Also prints one hash by this program, by Qt and by OpenSSL's PBKDF2.
// Usage: bench_senhas [runs]   (run offscreen)

#include "ApoioBench.h"
#include "AplicaTabela.h"
#include "DownloadTabela.h"
#include "Senha.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPasswordDigestor>
#include <openssl/evp.h>
#include <thread>

namespace {

constexpr int kUsuarios = 500;

// Builds the update text with one CR LF-terminated INSERT per user. With comSenha, user i gets the
// plain password 'rocha-' followed by i*7919, so user 3 gets rocha-23757. Without it the column is
// NULL. Both files are otherwise identical, so the gap between their timings is the cost of the
// passwords.
QByteArray arquivoUsuarios(bool comSenha)
{
    QByteArray b;
    for (int i = 0; i < kUsuarios; ++i)
        b += "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('GEO" + QByteArray::number(i) + "', "
            + (comSenha ? "'rocha-" + QByteArray::number(i * 7919) + "'" : QByteArray("NULL")) + ", 206232120)\r\n";
    return b;
}

double reload(const QByteArray &arquivo)
{
    const QString caminho = arquivoTabela(QStringLiteral("bv_usuarios"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(arquivo) != arquivo.size())
        qFatal("não foi possível gravar %s", qPrintable(caminho));
    f.close();
    ResultadoAplicacao r;
    // Only the apply call is timed, because the file is written and closed beforehand. A failed
    // apply aborts the whole run, so a fast failure can never count toward the median.
    const double s = bench::segundos([&] {
        r = AplicaAtualizacaoTabela(caminho, QStringLiteral("bv_usuarios"), true, false, false, true);
    });
    if (!r.aplicada)
        qFatal("aplicação falhou: %s", qPrintable(r.motivo));
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bancada app(argc, argv);
    const int execucoes = bench::argumento(argc, argv, 5, 1);
    bench::Pasta pasta;
    const QByteArray com = arquivoUsuarios(true), sem = arquivoUsuarios(false);

    std::vector<double> tCom, tSem;
    // Runs with and without passwords alternate inside each iteration, so any drift on the machine
    // weighs on both medians alike.
    for (int i = 0; i < execucoes; ++i) {
        tCom.push_back(reload(com));
        tSem.push_back(reload(sem));
    }
    // The loop always ends with the NULL-password file, which leaves nothing to verify. This extra
    // reload puts hashed values back in the table for the check below.
    reload(com);
    const QString guardada = cnPrincipal.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario = 'GEO3'"))->toString();
    // The stored value for GEO3 must verify against rocha-23757. If it doesn't, the reload stored
    // something other than a usable hash, and the program exits with code 1.
    if (!confereSenha(QStringLiteral("rocha-%1").arg(3 * 7919), guardada)) {
        bench::out() << "senha guardada não confere" << Qt::endl;
        return 1;
    }

    // One hash, three ways, at the stored iteration count.
    const QByteArray senha = "gnaisse-bandado-31", sal = QByteArray(16, '\x2a');
    // The iteration count is read from the second '$'-separated field of the stored value. This
    // makes the three single hashes below cost what each hash in the reload cost.
    const int iteracoes = guardada.section(QLatin1Char('$'), 1, 1).toInt();
    std::vector<double> tNosso, tQt, tOpenSsl;
    for (int i = 0; i < 10; ++i) {
        tNosso.push_back(bench::segundos([&] { pbkdf2Sha256(senha, sal, iteracoes, 32); }));
        tQt.push_back(bench::segundos([&] {
            QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha, sal, iteracoes, 32);
        }));
        tOpenSsl.push_back(bench::segundos([&] {
            unsigned char k[32];
            PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                              int(sal.size()), iteracoes, EVP_sha256(), 32, k);
        }));
    }

    // The extra cost reported for passwords is the difference of the two medians, not a median of
    // the per-run differences.
    const double com_ = bench::mediana(tCom), sem_ = bench::mediana(tSem);
    bench::out() << kUsuarios << " usuários, mediana de " << execucoes << " execuções, "
                 << std::thread::hardware_concurrency() << " núcleos\n"
                 << "  recarga com senhas: " << bench::ms(com_, 1) << " (meta: até 1 s)\n"
                 << "  recarga sem senhas: " << bench::ms(sem_, 1) << "\n"
                 << "  acréscimo das senhas: " << bench::ms(com_ - sem_, 1) << "\n"
                 << "  um hash (" << iteracoes << " iterações): programa " << bench::ms(bench::mediana(tNosso), 2)
                 << ", Qt " << bench::ms(bench::mediana(tQt), 2) << ", OpenSSL PKCS5_PBKDF2_HMAC "
                 << bench::ms(bench::mediana(tOpenSsl), 2) << "\n";
    // Only the reload with passwords decides PASS, and it passes at 1.0 s or less. The three
    // single-hash timings are printed for comparison only.
    const bool ok = com_ <= 1.0;
    bench::out() << (ok ? "PASS" : "FAIL") << Qt::endl;
    app.encerra();
    return bench::fim(ok);
}
