#include "CopiasSeguranca.h"

#include "Mensagens.h"
#include "PastaPrograma.h"
#include "db/Backup.h"
#include "platform/Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failure with its number and the Portuguese text the report shows.
struct Falha {
    int numero;
    QString motivo;
};

Falha falhaSistema(int erro, const QString &oQue)
{
    QString motivo = descricaoErro(OrigemErro::Sistema, erro);
    if (motivo.isEmpty())
        motivo = QStringLiteral("Falha do sistema ao %1 (%2).").arg(oQue, QString::fromLocal8Bit(strerror(erro)));
    return {erro, motivo};
}

Falha falhaBanco(const db::DbError &e)
{
    // The report's line names the backup, and with it the database: no
    // file name here.
    const QString motivo = descricaoCausa(causaErro(e));
    if (!motivo.isEmpty())
        return {e.code(), motivo};
    return {e.code(), e.textoDoSqlite() ? QStringLiteral("Falha do banco de dados: ") + e.message() : e.message()};
}

int fsyncCaminho(const QString &caminho, int flags)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int erro = 0;
    if (::fsync(fd) != 0)
        erro = errno;
    ::close(fd);
    return erro;
}

// Gives the copy its final name unless a file holds it already (EEXIST then).
int daNomeFinal(const QString &parcial, const QString &final)
{
    const QByteArray de = QFile::encodeName(parcial);
    const QByteArray para = QFile::encodeName(final);
    // A hard link never replaces a file; the partial name goes afterwards.
    if (::link(de.constData(), para.constData()) == 0) {
        ::unlink(de.constData());
        return 0;
    }
    int erro = errno;
    if (erro != EPERM && erro != EOPNOTSUPP && erro != ENOSYS && erro != EMLINK)
        return erro;
#ifdef RENAME_NOREPLACE
    // A file system without hard links: a rename that refuses to replace.
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    erro = errno;
    if (erro != EINVAL && erro != ENOSYS)
        return erro;
#endif
    // Neither: the name checked just before, the best such a system allows.
    if (QFileInfo::exists(final))
        return EEXIST;
    return ::rename(de.constData(), para.constData()) == 0 ? 0 : errno;
}

// Opens the database to copy, waiting while another process keeps it locked.
void abreOrigem(db::Connection &origem, const QString &banco, QDeadlineTimer espera)
{
    for (;;) {
        try {
            origem.open(banco);
            return;
        } catch (const db::DbError &e) {
            const int primario = e.code() & 0xff;
            if ((primario != SQLITE_BUSY && primario != SQLITE_LOCKED) || espera.hasExpired())
                throw;
        }
    }
}

// The whole copy into `parcial` (created empty by the caller), checked; not
// flushed nor named yet.
void copiaParaParcial(const QString &banco, const QString &parcial, QDeadlineTimer espera)
{
    db::Connection origem;
    abreOrigem(origem, banco, espera);
    db::Connection destino;
    destino.open(parcial);
    // A copy that fails is deleted whole: no journal needed, and the file
    // is flushed once it is complete.
    destino.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    destino.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    {
        db::Backup copia(destino, origem);
        copia.copiaTudo(espera);
    }
    origem.close();
    const QString verificacao = destino.scalar(QStringLiteral("PRAGMA quick_check"))->toString();
    if (verificacao != QLatin1String("ok"))
        throw db::DbError::doSqlite(SQLITE_CORRUPT, QStringLiteral("quick_check: ") + verificacao);
    destino.close();
}

} // namespace

QString carimboCopia(const QDateTime &quando)
{
    return quando.toString(QStringLiteral("ddMMyyyy_HHmmss"));
}

QString nomeParcial(const QString &nomeFinal)
{
    return nomeFinal + QStringLiteral(".%1.parcial").arg(QCoreApplication::applicationPid());
}

ResultadoCopia copiaBanco(const QString &banco, const QString &pasta, const QString &carimbo, QDeadlineTimer espera)
{
    ResultadoCopia r;
    r.banco = QFileInfo(banco).fileName();
    const QString raiz = QFileInfo(banco).completeBaseName() + QLatin1Char('_') + carimbo;
    r.nome = raiz + QStringLiteral(".bak");
    const QDir dir(pasta);
    if (!QFileInfo(pasta).isDir()) {
        r.numero = ENOENT;
        r.motivo = QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(dir.absolutePath()));
        return r;
    }
    const QString parcial = dir.filePath(nomeParcial(r.nome));
    const auto falhou = [&](const Falha &f) {
        QFile::remove(parcial);
        r.numero = f.numero;
        r.motivo = f.motivo;
        return r;
    };
    // A file of this name is a leftover of an ended process that had this pid.
    QFile::remove(parcial);
    // Created here, exclusively, so that a folder that takes no new file
    // says why (SQLite would only say it could not open one).
    const int fd = ::open(QFile::encodeName(parcial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int erro = errno;
        r.numero = erro;
        r.motivo = falhaSistema(erro, QStringLiteral("criar a cópia")).motivo;
        return r;
    }
    ::close(fd);
    try {
        copiaParaParcial(banco, parcial, espera);
    } catch (const db::DbError &e) {
        return falhou(falhaBanco(e));
    }
    if (const int erro = fsyncCaminho(parcial, O_RDONLY))
        return falhou(falhaSistema(erro, QStringLiteral("gravar a cópia no disco")));
    for (int n = 1;; ++n) {
        const QString nome = n == 1 ? r.nome : QStringLiteral("%1_%2.bak").arg(raiz).arg(n);
        const int erro = daNomeFinal(parcial, dir.filePath(nome));
        if (erro == EEXIST && n < 1000)
            continue;
        if (erro)
            return falhou(falhaSistema(erro, QStringLiteral("dar o nome final à cópia")));
        r.nome = nome;
        break;
    }
    // The new name lasts only once the folder itself is on disk.
    if (const int erro = fsyncCaminho(dir.absolutePath(), O_RDONLY | O_DIRECTORY)) {
        QFile::remove(dir.filePath(r.nome));
        return falhou(falhaSistema(erro, QStringLiteral("gravar a pasta da cópia no disco")));
    }
    r.feita = true;
    return r;
}

QList<ResultadoCopia> fazCopiasSeguranca(const QString &pastaPrograma, const QDateTime &quando)
{
    const QDir programa(pastaPrograma);
    const QString backup = programa.filePath(QStringLiteral("backup"));
    removeCopiasParciais(backup);
    const QString carimbo = carimboCopia(quando);
    QList<ResultadoCopia> resultados;
    for (const QString &arquivo : {kArquivoPrincipal, kArquivoPetrografia, kArquivoRecMin})
        resultados << copiaBanco(programa.filePath(QStringLiteral("bd/") + arquivo), backup, carimbo);
    return resultados;
}

int removeCopiasParciais(const QString &pastaBackup)
{
    // <name>.bak.<pid>.parcial: this program's partial copy, its process known.
    static const QRegularExpression comDono(QStringLiteral("^.+\\.bak\\.(\\d+)\\.parcial(-journal)?$"));
    // <name>.bak.parcial: an older version's, without its process.
    static const QRegularExpression semDono(QStringLiteral("^.+\\.bak\\.parcial$"));
    const QDir dir(pastaBackup);
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    int removidas = 0;
    for (const QFileInfo &f : arquivos) {
        bool sobra = false;
        const QRegularExpressionMatch m = comDono.match(f.fileName());
        if (m.hasMatch()) {
            const qint64 pid = m.captured(1).toLongLong();
            // This process has no copy under way while it cleans up.
            sobra = pid == QCoreApplication::applicationPid() || !plataforma().processoAtivo(pid);
        } else if (semDono.match(f.fileName()).hasMatch()) {
            // Nobody can be writing one untouched for an hour.
            sobra = f.lastModified().secsTo(QDateTime::currentDateTime()) > 3600;
        }
        if (sobra && QFile::remove(f.absoluteFilePath()))
            ++removidas;
    }
    return removidas;
}
