#include "Conexoes.h"

#include "ArquivosEsquema.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "db/Backup.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

db::Connection cnPrincipal;
db::Connection cnRecMin;
db::Connection cnPetrografia;

namespace {

struct Compartilhada {
    const db::Connection *cn;
    QString arquivo;
    EstadoBanco estado = EstadoBanco::Utilizavel;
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

void conecta(db::Connection &cn, const std::function<void()> &aposAbrir)
{
    Compartilhada &c = compartilhada(cn);
    try {
        abre(cn, c.arquivo);
        c.estado = EstadoBanco::Utilizavel;
    } catch (const std::exception &e) {
        c.estado = estadoDaFalha(caminhoBd(c.arquivo), e);
        MsgErroSuporte(e, kFraseConexao);
        return;
    }
    try {
        if (aposAbrir)
            aposAbrir();
    } catch (const std::exception &e) {
        MsgErroSuporte(e, kFraseConexao);
    }
}

} // namespace

void ConectaPrincipal(const std::function<void()> &aposAbrir) { conecta(cnPrincipal, aposAbrir); }
void ConectaRecMin() { conecta(cnRecMin, {}); }
void ConectaPetrografia() { conecta(cnPetrografia, {}); }

void FechaConexaoPrincipal() { cnPrincipal.close(); }
void FechaConexaoRecMin() { cnRecMin.close(); }
void FechaConexaoPetrografia() { cnPetrografia.close(); }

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

bool bancoUtilizavel(const db::Connection &cn)
{
    if (cn.isOpen())
        return true;
    const Compartilhada &c = compartilhada(cn);
    // Closed after a good opening (never in the windows' course): said plainly.
    const EstadoBanco estado = c.estado == EstadoBanco::Utilizavel ? EstadoBanco::Inacessivel : c.estado;
    MsgErro(textoBancoIndisponivel(c.arquivo, estado));
    return false;
}
