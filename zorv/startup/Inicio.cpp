#include "Inicio.h"

#include "Atualizacoes.h"
#include "Conexoes.h"
#include "Esquema.h"
#include "Form.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "frmLogin.h"
#include "platform/Plataforma.h"

bool ProgramaEmExecucao(const QString &nome)
{
    return contaCopias(plataforma().nomesProcessos(), nome);
}

void AjustaTabelaAmostras()
{
    try {
        if (!cnPrincipal.hasColumn(QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("NUM_CAMPO_AMOSTRA")))
            cnPrincipal.exec(QStringLiteral("ALTER TABLE BV_AMOSTRAS_COLETADAS ADD COLUMN NUM_CAMPO_AMOSTRA TEXT(15)"));
    } catch (const std::exception &) {
        // A missing or locked table leaves it as it was; the start goes on.
    }
}

void Main()
{
    // Another copy runs: leave before touching any database.
    if (ProgramaEmExecucao(nomeArquivoZorv()))
        return;

    // Each failure is reported by its Conecta*; the start goes on regardless.
    ConectaPrincipal(&AjustaTabelaAmostras);
    ConectaRecMin();
    ConectaPetrografia();
    AtualizaEsquemas();

    VerificaVersao();
    setMostraLogin([] {
        try {
            Forms::get<frmLogin>().mostra();
        } catch (const std::exception &e) {
            MsgErroSuporte(e, QStringLiteral("Ocorreu um erro na exibição da tela Login"));
        }
    });
    ExecutaAtualizacoes();
}
