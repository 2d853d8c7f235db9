#include "Conexoes.h"

#include "Mensagens.h"
#include "PastaPrograma.h"

db::Connection cnPrincipal;
db::Connection cnRecMin;
db::Connection cnPetrografia;

static void conecta(db::Connection &cn, const QString &arquivo, const std::function<void()> &aposAbrir)
{
    try {
        cn.open(caminhoPrograma(QStringLiteral("bd/") + arquivo));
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
