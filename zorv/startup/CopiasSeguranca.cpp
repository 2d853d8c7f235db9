#include "CopiasSeguranca.h"

#include "EsperaBanco.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "db/Backup.h"
#include "ArquivosEsquema.h"
#include "Conexoes.h"
#include "platform/ArquivoNovo.h"
#include "platform/Partilha.h"
#include "platform/Plataforma.h"
#include "platform/TravaArquivo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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
    bool semPermissao = false; // the system refused this user a file of the copy
};

Falha falhaSistema(int erro, const QString &oQue)
{
    QString motivo = descricaoErro(OrigemErro::Sistema, erro);
    if (motivo.isEmpty())
        motivo = QStringLiteral("Falha do sistema ao %1 (%2).").arg(oQue, QString::fromLocal8Bit(strerror(erro)));
    return {erro, motivo, semPermissao(erro)};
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

// The journals SQLite may keep beside a database: a damaged file's copy
// takes them with it, for a hot one holds what its last save was undoing.
const QStringList kJornais{QStringLiteral("-journal"), QStringLiteral("-wal")};

// Whether the file as it lies on disk, read without its journal and
// without writing anything, fails its check.
bool danificadoNoDisco(const QString &banco)
{
    try {
        db::Connection cn;
        cn.openReadOnly(banco, true);
        return cn.scalar(QStringLiteral("PRAGMA quick_check(1)"))->toString() != QLatin1String("ok");
    } catch (const db::DbError &e) {
        return causaErro(OrigemErro::Sqlite, e.code()) == CausaErro::Danificado;
    }
}

// Opens the database to copy, waiting while another process keeps it
// locked. Read only: a copy never writes the file. A hot journal beside it
// (a save cut short) is SQLite's to roll back at the opening, which writes
// the file: done for a sound file, as any opening would; a damaged one (or
// one known so) is left as it is, to be copied byte for byte with its
// journal (the DbError of damage says so).
void abreOrigem(db::Connection &origem, const QString &banco, QDeadlineTimer espera, bool danificado)
{
    bool leitura = true;
    for (;;) {
        try {
            if (leitura)
                origem.openReadOnly(banco);
            else
                origem.open(banco);
            return;
        } catch (const db::DbError &e) {
            if (leitura && e.code() == SQLITE_READONLY_ROLLBACK) {
                if (danificado || danificadoNoDisco(banco))
                    throw db::DbError::doSqlite(SQLITE_CORRUPT,
                                                QStringLiteral("arquivo danificado com diário de gravação pendente"),
                                                banco);
                leitura = false;
                continue;
            }
            const int primario = e.code() & 0xff;
            // A wait given up (the user's "Cancelar", the step's bound) is
            // not tried again.
            if ((primario != SQLITE_BUSY && primario != SQLITE_LOCKED) || espera.hasExpired() || e.esperaDesistida())
                throw;
            db::aguardaParaSeguir(banco, e.code());
        }
    }
}

// What the copy turned out to hold.
struct Copiado {
    bool vazio = false;  // no table at all
    QString problema;    // why the file counts as damaged; empty when whole
};

// The whole copy into `parcial` (created empty by the caller), checked; not
// flushed nor named yet. The checks read the copy, which is the file as
// one commit left it.
Copiado copiaParaParcial(const QString &banco, const QString &parcial, int esperaMs,
                         const db::Backup::Progresso &progresso, bool danificado)
{
    db::Connection origem;
    abreOrigem(origem, banco, QDeadlineTimer(esperaMs), danificado);
    db::Connection destino;
    destino.open(parcial);
    // A copy that fails is deleted whole: no journal needed, and the file
    // is flushed once it is complete.
    destino.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    destino.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    {
        db::Backup copia(destino, origem);
        copia.copiaEmPassos(esperaMs, progresso);
    }
    origem.close();
    Copiado c;
    try {
        if (destino.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"))->toLongLong() == 0) {
            c.vazio = true;
            return c;
        }
        const BancoEsquema *esquema = bancoDoArquivo(QFileInfo(banco).fileName());
        const QString verificacao = destino.scalar(QStringLiteral("PRAGMA quick_check"))->toString();
        if (verificacao != QLatin1String("ok"))
            c.problema = QStringLiteral("quick_check: ") + verificacao;
        else if (esquema && !destino.hasTable(esquema->marca))
            c.problema = QStringLiteral("sem a tabela ") + esquema->marca;
        else if (danificado)
            // Damage the quick check does not see (an index that disagrees
            // with its table) was met while the program used it.
            c.problema = QStringLiteral("danificado durante o uso do programa");
    } catch (const db::DbError &e) {
        // What the checks cannot even read is damaged too; the copy keeps it.
        if (causaErro(OrigemErro::Sqlite, e.code()) != CausaErro::Danificado)
            throw;
        c.problema = e.message();
    }
    destino.close();
    return c;
}

// Whether the file starts as every SQLite database does.
bool cabecalhoSqlite(const QString &banco)
{
    QFile f(banco);
    static const QByteArray cabecalho("SQLite format 3", 16);
    return f.open(QIODevice::ReadOnly) && f.read(cabecalho.size()) == cabecalho;
}

// A database SQLite cannot read as a whole (one cut short), copied into
// `parcial` byte for byte, so that what it holds can still be salvaged.
// Returns an errno, or 0.
int copiaBytes(const QString &banco, const QString &parcial, bool cria = false)
{
    const int de = ::open(QFile::encodeName(banco).constData(), O_RDONLY | O_CLOEXEC);
    if (de < 0)
        return errno;
    // A journal's copy is a new file of the backup folder: its sharing.
    if (cria)
        if (const int erro = partilha::criaArquivo(parcial)) {
            ::close(de);
            return erro;
        }
    const int para = ::open(QFile::encodeName(parcial).constData(), O_WRONLY | O_CLOEXEC | O_TRUNC);
    if (para < 0) {
        const int erro = errno;
        ::close(de);
        return erro;
    }
    int erro = 0;
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t lidos = ::read(de, bloco.data(), size_t(bloco.size()));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos <= 0) {
            erro = lidos < 0 ? errno : 0;
            break;
        }
        for (ssize_t feitos = 0; feitos < lidos && !erro;) {
            const ssize_t n = ::write(para, bloco.constData() + feitos, size_t(lidos - feitos));
            if (n < 0 && errno != EINTR)
                erro = errno;
            else if (n > 0)
                feitos += n;
        }
        if (erro)
            break;
    }
    ::close(de);
    if (::close(para) != 0 && !erro)
        erro = errno;
    return erro;
}

// Creates the partial copy and takes its lock; a cleaner that removed it in
// the instant between the two makes it start again under a new name.
int criaParcial(TravaArquivo &trava, const QDir &dir, const QString &nomeFinal, QString &parcial)
{
    int erro = EEXIST;
    for (int vez = 0; vez < 10; ++vez) {
        parcial = dir.filePath(nomeParcial(nomeFinal));
        erro = trava.cria(parcial);
        if (erro == EEXIST)
            continue;
        if (erro)
            return erro;
        if (trava.eDoCaminho(parcial))
            return 0;
        trava.solta();
        erro = ENOENT;
    }
    return erro;
}

} // namespace

QString carimboCopia(const QDateTime &quando)
{
    return quando.toString(QStringLiteral("ddMMyyyy_HHmmss"));
}

QString nomeParcial(const QString &nomeFinal)
{
    return nomeFinal + QStringLiteral(".%1-%2.parcial")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

bool ResultadoCopia::emUso() const
{
    return !feita && causaErro(OrigemErro::Sqlite, numero) == CausaErro::EmUso;
}

ResultadoCopia copiaBanco(const QString &banco, const QString &pasta, const QString &carimbo, int esperaMs,
                          const ProgressoCopia &progresso)
{
    ResultadoCopia r;
    r.banco = QFileInfo(banco).fileName();
    r.origem = QDir::toNativeSeparators(QFileInfo(banco).absoluteFilePath());
    const QString raiz = QFileInfo(banco).completeBaseName() + QLatin1Char('_') + carimbo;
    r.nome = raiz + QStringLiteral(".bak");
    const QDir dir(pasta);
    if (!QFileInfo(pasta).isDir()) {
        r.numero = ENOENT;
        r.motivo = QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(dir.absolutePath()));
        return r;
    }
    // Created here, exclusively, so that a folder that takes no new file
    // says why (SQLite would only say it could not open one); its lock says
    // to every cleaner that this copy is under way.
    TravaArquivo trava;
    QString parcial;
    if (const int erro = criaParcial(trava, dir, r.nome, parcial)) {
        const Falha f = falhaSistema(erro, QStringLiteral("criar a cópia"));
        r.numero = f.numero;
        r.motivo = f.motivo;
        r.semPermissao = f.semPermissao;
        return r;
    }
    const auto falhou = [&](const Falha &f) {
        QFile::remove(parcial);
        for (const QString &j : kJornais)
            QFile::remove(parcial + j);
        r.numero = f.numero;
        r.motivo = f.motivo;
        r.semPermissao = f.semPermissao;
        return r;
    };
    Copiado copiado;
    QStringList jornais; // copied beside a damaged file's bytes
    try {
        copiado = copiaParaParcial(banco, parcial, esperaMs, [&](int feitas, int total) {
            if (progresso)
                progresso(r.banco, feitas, total);
        }, danificadoNaSessao(banco));
    } catch (const db::DbError &e) {
        if (causaErro(OrigemErro::Sqlite, e.code()) != CausaErro::Danificado)
            return falhou(falhaBanco(e));
        // Damaged before SQLite could copy a page. Still an SQLite file (one
        // cut short): kept as it is on disk. Anything else holds nothing of
        // a database: no copy, the file named as damaged.
        r.danificada = true;
        if (!cabecalhoSqlite(banco))
            return falhou(falhaBanco(e));
        if (const int erro = copiaBytes(banco, parcial)) {
            r.danificada = false;
            return falhou(falhaSistema(erro, QStringLiteral("copiar o arquivo danificado")));
        }
        // Its journal too, as it lies: what a save cut short was undoing.
        for (const QString &j : kJornais) {
            if (!QFileInfo::exists(banco + j))
                continue;
            if (const int erro = copiaBytes(banco + j, parcial + j, true)) {
                r.danificada = false;
                return falhou(falhaSistema(erro, QStringLiteral("copiar o arquivo danificado")));
            }
            jornais << j;
        }
        copiado.problema = e.message();
        if (progresso)
            progresso(r.banco, 1, 1);
    }
    if (copiado.vazio) {
        // Nothing to keep: a copy would only pass for a backup.
        r.vazia = true;
        return falhou({SQLITE_EMPTY, QStringLiteral("O arquivo não contém nenhuma tabela: não há o que copiar.")});
    }
    r.danificada = !copiado.problema.isEmpty();
    if (r.danificada)
        r.motivo = copiado.problema;
    if (const int erro = fsyncCaminho(parcial, O_RDONLY))
        return falhou(falhaSistema(erro, QStringLiteral("gravar a cópia no disco")));
    for (const QString &j : std::as_const(jornais))
        if (const int erro = fsyncCaminho(parcial + j, O_RDONLY))
            return falhou(falhaSistema(erro, QStringLiteral("gravar a cópia no disco")));
    const QString sufixo = (r.danificada ? kSufixoDanificado : QString()) + QStringLiteral(".bak");
    for (int n = 1;; ++n) {
        const QString nome = n == 1 ? raiz + sufixo : QStringLiteral("%1_%2").arg(raiz).arg(n) + sufixo;
        // The journals first, under the copy's name, where SQLite looks for
        // them when the copy is opened; the copy is named once they are.
        QStringList feitos;
        int erro = 0;
        for (const QString &j : std::as_const(jornais)) {
            if ((erro = nomeiaSemSubstituir(parcial + j, dir.filePath(nome + j))))
                break;
            feitos << j;
        }
        if (!erro)
            erro = nomeiaSemSubstituir(parcial, dir.filePath(nome));
        // Back under their partial names, for the next name or the failure.
        for (const QString &j : std::as_const(feitos))
            if (erro)
                ::rename(QFile::encodeName(dir.filePath(nome + j)).constData(), QFile::encodeName(parcial + j).constData());
        if (erro == EEXIST && n < 1000)
            continue;
        r.nome = nome;
        if (erro)
            return falhou(falhaSistema(erro, QStringLiteral("dar o nome final à cópia")));
        break;
    }
    // The new name lasts only once the folder itself is on disk.
    if (const int erro = fsyncCaminho(dir.absolutePath(), O_RDONLY | O_DIRECTORY)) {
        QFile::remove(dir.filePath(r.nome));
        for (const QString &j : std::as_const(jornais))
            QFile::remove(dir.filePath(r.nome) + j);
        return falhou(falhaSistema(erro, QStringLiteral("gravar a pasta da cópia no disco")));
    }
    r.copia = QDir::toNativeSeparators(dir.absoluteFilePath(r.nome));
    r.feita = true;
    return r;
}

namespace {

QString backupDe(const QString &pastaPrograma)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("backup"));
}

QString arquivoBanco(const QString &pastaPrograma, const QString &arquivo)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("bd/") + arquivo);
}

} // namespace

QList<ResultadoCopia> fazCopiasSeguranca(const QString &pastaPrograma, const QDateTime &quando,
                                         const ProgressoCopia &progresso, int esperaMs)
{
    const PassoDoUsuario passo(PassoDoUsuario::Tipo::Leitura, esperaMs);
    const QString backup = backupDe(pastaPrograma);
    removeCopiasParciais(backup);
    const QString carimbo = carimboCopia(quando);
    QList<ResultadoCopia> resultados;
    for (const QString &arquivo : {kArquivoPrincipal, kArquivoPetrografia, kArquivoRecMin})
        resultados << copiaBanco(arquivoBanco(pastaPrograma, arquivo), backup, carimbo, esperaMs, progresso);
    return resultados;
}

ResultadoCopia refazCopia(const QString &pastaPrograma, const ResultadoCopia &anterior, const QDateTime &quando,
                          const ProgressoCopia &progresso, int esperaMs)
{
    const PassoDoUsuario passo(PassoDoUsuario::Tipo::Leitura, esperaMs);
    return copiaBanco(arquivoBanco(pastaPrograma, anterior.banco), backupDe(pastaPrograma), carimboCopia(quando),
                      esperaMs, progresso);
}

int removeCopiasParciais(const QString &pastaBackup)
{
    // <name>.bak.<pid>-<token>.parcial: a copy under way holds its lock.
    static const QRegularExpression travada(QStringLiteral("^.+\\.bak\\.\\d+-[0-9a-f]{8}\\.parcial$"));
    // Its journals (a damaged file's copy): left when their copy is gone.
    static const QRegularExpression jornal(QStringLiteral("^(.+\\.bak\\.\\d+-[0-9a-f]{8}\\.parcial)-(journal|wal)$"));
    // <name>.bak.<pid>.parcial: an older version's, its process known.
    static const QRegularExpression comDono(QStringLiteral("^.+\\.bak\\.(\\d+)\\.parcial(-journal)?$"));
    // <name>.bak.parcial: an older version's, without its process.
    static const QRegularExpression semDono(QStringLiteral("^.+\\.bak\\.parcial$"));
    const QDir dir(pastaBackup);
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    int removidas = 0;
    for (const QFileInfo &f : arquivos) {
        const QString caminho = f.absoluteFilePath();
        if (const QRegularExpressionMatch j = jornal.match(f.fileName()); j.hasMatch()) {
            if (!QFileInfo::exists(dir.filePath(j.captured(1))) && QFile::remove(caminho))
                ++removidas;
            continue;
        }
        if (travada.match(f.fileName()).hasMatch()) {
            // Removed under its lock, so no copy can start on it meanwhile.
            TravaArquivo trava;
            if (trava.tomaSeLivre(caminho) && trava.eDoCaminho(caminho) && QFile::remove(caminho))
                ++removidas;
            continue;
        }
        bool sobra = false;
        const QRegularExpressionMatch m = comDono.match(f.fileName());
        if (m.hasMatch()) {
            const qint64 pid = m.captured(1).toLongLong();
            // This process has no such copy under way while it cleans up.
            sobra = pid == QCoreApplication::applicationPid() || !plataforma().processoAtivo(pid);
        } else if (semDono.match(f.fileName()).hasMatch()) {
            // Nobody can be writing one untouched for an hour.
            sobra = f.lastModified().secsTo(QDateTime::currentDateTime()) > 3600;
        }
        if (sobra && QFile::remove(caminho))
            ++removidas;
    }
    return removidas;
}
