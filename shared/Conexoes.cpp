#include "Conexoes.h"

#include "ArquivosEsquema.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "db/Backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QFileInfo>
#include <sqlite3.h>

db::Connection cnPrincipal;
db::Connection cnRecMin;
db::Connection cnPetrografia;

namespace {

struct Compartilhada {
    db::Connection *cn;
    QString arquivo;
    EstadoBanco estado = EstadoBanco::Utilizavel;
    bool emSessao = false; // opened by the start and checked: damage met now is the session's
};

Compartilhada g_compartilhadas[] = {{&cnPrincipal, kArquivoPrincipal},
                                    {&cnRecMin, kArquivoRecMin},
                                    {&cnPetrografia, kArquivoPetrografia}};

Compartilhada &compartilhada(const db::Connection &cn)
{
    for (Compartilhada &c : g_compartilhadas)
        if (c.cn == &cn)
            return c;
    throw std::logic_error("conexão que não é uma das três");
}

QString caminhoBd(const QString &arquivo) { return caminhoPrograma(QStringLiteral("bd/") + arquivo); }

QString comoNoDisco(const QString &caminho) { return QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()); }

// Opens an existing file of bd/ and refuses one without its system's tables.
void abre(db::Connection &cn, const QString &arquivo)
{
    // Never created here: a missing file fails to open, and an empty or
    // foreign one is refused before anything writes to it.
    cn.open(caminhoBd(arquivo));
    db::esperaCopias(cn); // a save outwaits another user's backup
    try {
        if (const BancoEsquema *b = bancoDoArquivo(arquivo))
            exigeTabelasDoSistema(cn, *b);
    } catch (...) {
        cn.close();
        throw;
    }
}

AvisoDano &avisoDano()
{
    static AvisoDano a;
    return a;
}

QString canonico(const QString &caminho)
{
    const QFileInfo f(caminho);
    const QString c = f.canonicalFilePath();
    return c.isEmpty() ? f.absoluteFilePath() : c;
}

// Damage met on a file of an open shared connection, through that
// connection or another one: the file is damaged for the rest of the
// session and its connection refuses every statement.
void aoDanificar(const QString &arquivo)
{
    // The shared connections live on the program's thread.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    const QString alvo = canonico(arquivo);
    for (Compartilhada &c : g_compartilhadas) {
        if (!c.emSessao || !c.cn->isOpen() || canonico(c.cn->path()) != alvo)
            continue;
        c.estado = EstadoBanco::Danificado;
        if (!c.cn->recusada())
            c.cn->recusaPorDano();
        if (const AvisoDano &a = avisoDano())
            a(*c.cn);
    }
}

void conecta(db::Connection &cn, const std::function<void()> &aposAbrir, const ComoParte &parte)
{
    Compartilhada &c = compartilhada(cn);
    db::setAoDanificar(&aoDanificar);
    c.emSessao = false;
    try {
        // A wait given up: the opening closed it again (abre).
        if (!emParte(parte, [&] { abre(cn, c.arquivo); })) {
            c.estado = EstadoBanco::Inacessivel;
            return;
        }
        c.estado = EstadoBanco::Utilizavel;
        c.emSessao = true;
    } catch (const std::exception &e) {
        c.estado = estadoDaFalha(caminhoBd(c.arquivo), e);
        MsgErroSuporte(e, kFraseConexao);
        return;
    }
    try {
        if (aposAbrir)
            emParte(parte, aposAbrir);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, kFraseConexao);
    }
}

} // namespace

void ConectaPrincipal(const std::function<void()> &aposAbrir, const ComoParte &parte)
{
    conecta(cnPrincipal, aposAbrir, parte);
}
void ConectaRecMin(const ComoParte &parte) { conecta(cnRecMin, {}, parte); }
void ConectaPetrografia(const ComoParte &parte) { conecta(cnPetrografia, {}, parte); }

void FechaConexaoPrincipal() { cnPrincipal.close(); }
void FechaConexaoRecMin() { cnRecMin.close(); }
void FechaConexaoPetrografia() { cnPetrografia.close(); }

void FechaConexoes()
{
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
}

EstadoBanco estadoDaFalha(const QString &caminho, const std::exception &e)
{
    if (!QFileInfo(caminho).isFile())
        return EstadoBanco::Ausente;
    if (const auto *d = dynamic_cast<const db::DbError *>(&e)) {
        const int primario = d->code() & 0xff;
        if (primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT)
            return EstadoBanco::Danificado;
    }
    return EstadoBanco::Inacessivel;
}

EstadoBanco verificaBanco(const QString &arquivo)
{
    db::Connection cn;
    try {
        abre(cn, arquivo);
    } catch (const std::exception &e) {
        return estadoDaFalha(caminhoBd(arquivo), e);
    }
    return EstadoBanco::Utilizavel;
}

QString textoBancoIndisponivel(const QString &arquivo, EstadoBanco estado)
{
    const QString banco = comoNoDisco(caminhoBd(arquivo));
    const QString copias = comoNoDisco(caminhoPrograma(QStringLiteral("backup")));
    switch (estado) {
    case EstadoBanco::Danificado:
        return kMsgBancoDanificado.arg(banco, copias);
    case EstadoBanco::Ausente:
        return kMsgBancoAusente.arg(banco, copias);
    case EstadoBanco::Utilizavel:
    case EstadoBanco::Inacessivel:
        break;
    }
    return kMsgBancoInacessivel.arg(banco);
}

void setAvisoDano(AvisoDano aviso) { avisoDano() = std::move(aviso); }

bool danificadoNaSessao(const QString &caminho)
{
    const QString alvo = canonico(caminho);
    for (const Compartilhada &c : g_compartilhadas)
        if (c.estado == EstadoBanco::Danificado && canonico(caminhoBd(c.arquivo)) == alvo)
            return true;
    return false;
}

void avisaBancoIndisponivel(const db::Connection &cn)
{
    const Compartilhada &c = compartilhada(cn);
    // Closed after a good opening (never in the windows' course): said plainly.
    const EstadoBanco estado = c.estado == EstadoBanco::Utilizavel ? EstadoBanco::Inacessivel : c.estado;
    MsgErro(textoBancoIndisponivel(c.arquivo, estado));
}

bool bancoUtilizavel(const db::Connection &cn)
{
    if (cn.isOpen() && !cn.recusada())
        return true;
    avisaBancoIndisponivel(cn);
    return false;
}
