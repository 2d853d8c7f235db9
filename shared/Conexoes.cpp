#include "Conexoes.h"

#include "ArquivosEsquema.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "db/Backup.h"

db::Connection cnPrincipal;
db::Connection cnRecMin;
db::Connection cnPetrografia;

static void conecta(db::Connection &cn, const QString &arquivo, const std::function<void()> &aposAbrir)
{
    try {
        // Never created here: a missing file fails to open, and an empty or
        // foreign one is refused before anything writes to it.
        cn.open(caminhoPrograma(QStringLiteral("bd/") + arquivo));
        db::esperaCopias(cn); // a save outwaits another user's backup
        try {
            if (const BancoEsquema *b = bancoDoArquivo(arquivo))
                exigeTabelasDoSistema(cn, *b);
        } catch (...) {
            cn.close();
            throw;
        }
        if (aposAbrir)
            aposAbrir();
    } catch (const std::exception &e) {
        MsgErroSuporte(e, kFraseConexao);
    }
}

void ConectaPrincipal(const std::function<void()> &aposAbrir) { conecta(cnPrincipal, kArquivoPrincipal, aposAbrir); }
void ConectaRecMin() { conecta(cnRecMin, kArquivoRecMin, {}); }
void ConectaPetrografia() { conecta(cnPetrografia, kArquivoPetrografia, {}); }

void FechaConexaoPrincipal() { cnPrincipal.close(); }
void FechaConexaoRecMin() { cnRecMin.close(); }
void FechaConexaoPetrografia() { cnPetrografia.close(); }
