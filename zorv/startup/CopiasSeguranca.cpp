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
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <algorithm>
#include <sys/file.h>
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

struct ConjuntoCopias::Copia {
    ResultadoCopia r;
    TravaArquivo trava; // the partial copy is this set's while it holds it
    QString parcial;    // the partial copy's whole path, while there is one
    QStringList jornais; // copied beside a damaged file's bytes
    bool nomeada = false;

    // The partial copy and its journals go (a copy not made, a set not named).
    void descarta()
    {
        if (parcial.isEmpty())
            return;
        QFile::remove(parcial);
        for (const QString &j : kJornais)
            QFile::remove(parcial + j);
        parcial.clear();
        jornais.clear();
        trava.solta();
    }
    void falha(const Falha &f)
    {
        descarta();
        r.feita = false;
        r.numero = f.numero;
        r.motivo = f.motivo;
        r.semPermissao = f.semPermissao;
    }
};

namespace {

// Makes the partial copy of `banco` in `dir`: copied, checked and flushed,
// not named. `c.r` tells what became of it.
void fazParcial(ConjuntoCopias::Copia &c, const QString &banco, const QDir &dir, int esperaMs,
                const ProgressoCopia &progresso)
{
    ResultadoCopia &r = c.r;
    // Created here, exclusively, so that a folder that takes no new file
    // says why (SQLite would only say it could not open one); its lock says
    // to every cleaner that this copy is under way.
    QString parcial;
    if (const int erro = criaParcial(c.trava, dir, r.nome, parcial)) {
        c.falha(falhaSistema(erro, QStringLiteral("criar a cópia")));
        return;
    }
    c.parcial = parcial;
    Copiado copiado;
    try {
        copiado = copiaParaParcial(banco, parcial, esperaMs, [&](int feitas, int total) {
            if (progresso)
                progresso(r.banco, feitas, total);
        }, danificadoNaSessao(banco));
    } catch (const db::DbError &e) {
        if (causaErro(OrigemErro::Sqlite, e.code()) != CausaErro::Danificado)
            return c.falha(falhaBanco(e));
        // Damaged before SQLite could copy a page. Still an SQLite file (one
        // cut short): kept as it is on disk. Anything else holds nothing of
        // a database: no copy, the file named as damaged.
        r.danificada = true;
        if (!cabecalhoSqlite(banco))
            return c.falha(falhaBanco(e));
        if (const int erro = copiaBytes(banco, parcial)) {
            r.danificada = false;
            return c.falha(falhaSistema(erro, QStringLiteral("copiar o arquivo danificado")));
        }
        // Its journal too, as it lies: what a save cut short was undoing.
        for (const QString &j : kJornais) {
            if (!QFileInfo::exists(banco + j))
                continue;
            if (const int erro = copiaBytes(banco + j, parcial + j, true)) {
                r.danificada = false;
                return c.falha(falhaSistema(erro, QStringLiteral("copiar o arquivo danificado")));
            }
            c.jornais << j;
        }
        copiado.problema = e.message();
        if (progresso)
            progresso(r.banco, 1, 1);
    }
    if (copiado.vazio) {
        // Nothing to keep: a copy would only pass for a backup.
        r.vazia = true;
        return c.falha({SQLITE_EMPTY, QStringLiteral("O arquivo não contém nenhuma tabela: não há o que copiar.")});
    }
    r.danificada = !copiado.problema.isEmpty();
    if (r.danificada)
        r.motivo = copiado.problema;
    if (const int erro = fsyncCaminho(parcial, O_RDONLY))
        return c.falha(falhaSistema(erro, QStringLiteral("gravar a cópia no disco")));
    for (const QString &j : std::as_const(c.jornais))
        if (const int erro = fsyncCaminho(parcial + j, O_RDONLY))
            return c.falha(falhaSistema(erro, QStringLiteral("gravar a cópia no disco")));
    r.feita = true;
}

// Gives a made copy the name `nome` in `dir`, its journals first (under the
// copy's name, where SQLite looks for them when the copy is opened): 0, or
// the errno of the first that failed (EEXIST: a name taken), everything
// then back under its partial name.
int daNome(ConjuntoCopias::Copia &c, const QDir &dir, const QString &nome)
{
    QStringList feitos;
    int erro = 0;
    for (const QString &j : std::as_const(c.jornais)) {
        if ((erro = nomeiaSemSubstituir(c.parcial + j, dir.filePath(nome + j))))
            break;
        feitos << j;
    }
    if (!erro)
        erro = nomeiaSemSubstituir(c.parcial, dir.filePath(nome));
    if (erro) {
        for (const QString &j : std::as_const(feitos))
            ::rename(QFile::encodeName(dir.filePath(nome + j)).constData(), QFile::encodeName(c.parcial + j).constData());
        return erro;
    }
    c.r.nome = nome;
    c.nomeada = true;
    return 0;
}

// Takes a named copy back under its partial name (its set moves on).
void tiraNome(ConjuntoCopias::Copia &c, const QDir &dir)
{
    const QString nome = dir.filePath(c.r.nome);
    ::rename(QFile::encodeName(nome).constData(), QFile::encodeName(c.parcial).constData());
    for (const QString &j : std::as_const(c.jornais))
        ::rename(QFile::encodeName(nome + j).constData(), QFile::encodeName(c.parcial + j).constData());
    c.nomeada = false;
}

// The numbers of a stamp that sets of these databases have taken in `dir`:
// "<carimbo>", "<carimbo>_2", ... for every name <stem>_<number>, whatever
// marks follow it (_danificado, _incompleta, those of later versions), with
// their journals; a partial copy takes none.
QSet<QString> chavesTomadas(const QDir &dir, const QStringList &raizes, const QString &carimbo)
{
    QStringList alternativas;
    for (const QString &r : raizes)
        alternativas << QRegularExpression::escape(r);
    const QRegularExpression nome(QStringLiteral("^(?:%1)_(%2(?:_\\d+)?)(?:_[A-Za-z][A-Za-z_]*)?\\.bak(?:-journal|-wal)?$")
                                      .arg(alternativas.join(QLatin1Char('|')), QRegularExpression::escape(carimbo)));
    QSet<QString> chaves;
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (const QRegularExpressionMatch m = nome.match(n); m.hasMatch())
            chaves.insert(m.captured(1));
    return chaves;
}

// Sets are named one at a time among the processes of a folder: a lock on
// the folder itself, where its file system has one (held until it goes).
class VezDeNomear {
public:
    explicit VezDeNomear(const QDir &dir)
    {
        m_fd = ::open(QFile::encodeName(dir.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                // None there: the names are still never given twice, only
                // a set's number is then decided alone.
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~VezDeNomear()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    VezDeNomear(const VezDeNomear &) = delete;
    VezDeNomear &operator=(const VezDeNomear &) = delete;

private:
    int m_fd = -1;
};

} // namespace

ConjuntoCopias::ConjuntoCopias(const QString &pasta, const QString &carimbo) : m_pasta(pasta), m_carimbo(carimbo) {}

ConjuntoCopias::~ConjuntoCopias()
{
    for (const std::unique_ptr<Copia> &c : m_copias)
        if (!c->nomeada)
            c->descarta();
}

ResultadoCopia ConjuntoCopias::copia(const QString &banco, int esperaMs, const ProgressoCopia &progresso)
{
    const QString arquivo = QFileInfo(banco).fileName();
    auto c = std::make_unique<Copia>();
    ResultadoCopia &r = c->r;
    r.banco = arquivo;
    r.origem = QDir::toNativeSeparators(QFileInfo(banco).absoluteFilePath());
    r.nome = QFileInfo(banco).completeBaseName() + QLatin1Char('_') + m_carimbo + QStringLiteral(".bak");
    const QDir dir(m_pasta);
    if (m_nomeado) {
        r.numero = EINVAL;
        r.motivo = QStringLiteral("As cópias desta saída já foram nomeadas.");
        return r;
    }
    if (!QFileInfo(m_pasta).isDir()) {
        r.numero = ENOENT;
        r.motivo = QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(dir.absolutePath()));
    } else {
        fazParcial(*c, banco, dir, esperaMs, progresso);
    }
    const ResultadoCopia feito = r;
    auto antes = std::find_if(m_copias.begin(), m_copias.end(),
                              [&](const std::unique_ptr<Copia> &o) { return o->r.banco == arquivo; });
    if (antes == m_copias.end()) {
        m_copias.push_back(std::move(c));
    } else if (!(*antes)->r.feita) {
        (*antes)->descarta();
        *antes = std::move(c);
    } else {
        // Made already: the set keeps that one.
        c->descarta();
        return (*antes)->r;
    }
    return feito;
}

QList<ResultadoCopia> ConjuntoCopias::resultados() const
{
    QList<ResultadoCopia> l;
    for (const std::unique_ptr<Copia> &c : m_copias)
        l << c->r;
    return l;
}

QList<ResultadoCopia> ConjuntoCopias::nomeia()
{
    if (m_nomeado)
        return resultados();
    m_nomeado = true;
    const QDir dir(m_pasta);
    QStringList raizes;
    for (const std::unique_ptr<Copia> &c : m_copias)
        raizes << QFileInfo(c->r.banco).completeBaseName();
    const auto feitas = [this] {
        std::vector<Copia *> l;
        for (const std::unique_ptr<Copia> &c : m_copias)
            if (c->r.feita)
                l.push_back(c.get());
        return l;
    };
    if (feitas().empty()) {
        // Nothing to name: each keeps the name it was meant to take.
        return resultados();
    }
    const VezDeNomear vez(dir);
    QSet<QString> tomadas = chavesTomadas(dir, raizes, m_carimbo);
    QString chave;
    for (int n = 1, voltas = 0; voltas < 2000; ++voltas) {
        chave = n == 1 ? m_carimbo : QStringLiteral("%1_%2").arg(m_carimbo).arg(n);
        if (tomadas.contains(chave)) {
            if (++n > 1000)
                break;
            continue;
        }
        const std::vector<Copia *> copias = feitas();
        if (copias.empty())
            break;
        const bool incompleta = copias.size() < m_copias.size();
        std::vector<Copia *> nomeadas;
        Copia *falhou = nullptr;
        int erro = 0;
        for (Copia *c : copias) {
            const QString nome = QFileInfo(c->r.banco).completeBaseName() + QLatin1Char('_') + chave
                + (c->r.danificada ? kSufixoDanificado : QString()) + (incompleta ? kSufixoIncompleta : QString())
                + QStringLiteral(".bak");
            if ((erro = daNome(*c, dir, nome))) {
                falhou = c;
                break;
            }
            nomeadas.push_back(c);
        }
        if (!erro)
            break;
        // The whole set moves on, or goes on without the copy that could
        // not be named, which makes it incomplete.
        for (Copia *c : nomeadas)
            tiraNome(*c, dir);
        if (erro == EEXIST) {
            // Taken meanwhile (a folder without locks): looked at again.
            tomadas = chavesTomadas(dir, raizes, m_carimbo);
            tomadas.insert(chave);
            continue;
        }
        falhou->r.nome = QFileInfo(falhou->r.banco).completeBaseName() + QLatin1Char('_') + chave
            + (falhou->r.danificada ? kSufixoDanificado : QString()) + QStringLiteral(".bak");
        falhou->falha(falhaSistema(erro, QStringLiteral("dar o nome final à cópia")));
    }
    // The copies not made take the set's number in the name they were meant
    // to have; a made one left without a name (no number free) fails.
    for (const std::unique_ptr<Copia> &c : m_copias) {
        if (!c->r.feita) {
            c->r.nome = QFileInfo(c->r.banco).completeBaseName() + QLatin1Char('_') + chave + QStringLiteral(".bak");
        } else if (!c->nomeada) {
            c->falha(falhaSistema(EEXIST, QStringLiteral("dar o nome final à cópia")));
        }
    }
    // The new names last only once the folder itself is on disk.
    if (const int erro = fsyncCaminho(dir.absolutePath(), O_RDONLY | O_DIRECTORY)) {
        for (const std::unique_ptr<Copia> &c : m_copias) {
            if (!c->nomeada)
                continue;
            tiraNome(*c, dir);
            c->falha(falhaSistema(erro, QStringLiteral("gravar a pasta da cópia no disco")));
        }
    }
    for (const std::unique_ptr<Copia> &c : m_copias) {
        if (!c->nomeada)
            continue;
        c->r.copia = QDir::toNativeSeparators(dir.absoluteFilePath(c->r.nome));
        c->parcial.clear();
        c->jornais.clear();
        c->trava.solta();
    }
    return resultados();
}

ResultadoCopia copiaBanco(const QString &banco, const QString &pasta, const QString &carimbo, int esperaMs,
                          const ProgressoCopia &progresso)
{
    ConjuntoCopias conjunto(pasta, carimbo);
    conjunto.copia(banco, esperaMs, progresso);
    return conjunto.nomeia().constFirst();
}

namespace {

QString arquivoBanco(const QString &pastaPrograma, const QString &arquivo)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("bd/") + arquivo);
}

} // namespace

QString pastaCopias(const QString &pastaPrograma)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("backup"));
}

QList<ResultadoCopia> copiaBancos(ConjuntoCopias &saida, const QString &pastaPrograma, const ProgressoCopia &progresso,
                                  int esperaMs)
{
    const PassoDoUsuario passo(PassoDoUsuario::Tipo::Leitura, esperaMs);
    removeCopiasParciais(pastaCopias(pastaPrograma));
    QList<ResultadoCopia> resultados;
    for (const QString &arquivo : {kArquivoPrincipal, kArquivoPetrografia, kArquivoRecMin})
        resultados << saida.copia(arquivoBanco(pastaPrograma, arquivo), esperaMs, progresso);
    return resultados;
}

ResultadoCopia refazCopia(ConjuntoCopias &saida, const QString &pastaPrograma, const ResultadoCopia &anterior,
                          const ProgressoCopia &progresso, int esperaMs)
{
    const PassoDoUsuario passo(PassoDoUsuario::Tipo::Leitura, esperaMs);
    return saida.copia(arquivoBanco(pastaPrograma, anterior.banco), esperaMs, progresso);
}

QList<ResultadoCopia> fazCopiasSeguranca(const QString &pastaPrograma, const QDateTime &quando,
                                         const ProgressoCopia &progresso, int esperaMs)
{
    ConjuntoCopias saida(pastaCopias(pastaPrograma), carimboCopia(quando));
    copiaBancos(saida, pastaPrograma, progresso, esperaMs);
    return saida.nomeia();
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
