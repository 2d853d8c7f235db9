#include "Inicio.h"

#include "Atualizacoes.h"
#include "Conexoes.h"
#include "CopiaUnica.h"
#include "CopiasSeguranca.h"
#include "Esquema.h"
#include "EsperaBanco.h"
#include "EsperaServidores.h"
#include "Form.h"
#include "Mensagens.h"
#include "PassosAtualizacao.h"
#include "PastaPrograma.h"
#include "SobrasTroca.h"
#include "frmLogin.h"
#include "frmSplash.h"

bool ProgramaEmExecucao(const QString &nome)
{
    // A lock this copy holds, not a walk over every process of the system:
    // the walk cost the start tens of milliseconds on a busy computer.
    return outraCopiaEmExecucao(nome, pastaPrograma());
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

namespace {

// Each read or write of the start is a part of its step.
bool parteDoInicio(const std::function<void()> &parte) { return repete(parte, PassoDoUsuario::Tipo::Inicio); }

// Everything of the start before the login, as one step of the user's: a
// file another user or program holds is waited for with the windows
// answering, the wait's box and its "Cancelar". False when the start ends
// here: no main database, the updater took over, or the wait was given up
// (the program ends; what the start had not done yet is done the next time).
bool preparaInicio()
{
    const PassoDoUsuario inicio(PassoDoUsuario::Tipo::Inicio);
    const auto desistiu = [&inicio] {
        if (!inicio.desistiu())
            return false;
        // The update steps took their splash away themselves.
        FechaConexoes();
        return true;
    };
    // Each failure is reported by its Conecta*; the start goes on.
    ConectaPrincipal(&AjustaTabelaAmostras, parteDoInicio);
    ConectaRecMin(parteDoInicio);
    ConectaPetrografia(parteDoInicio);
    if (desistiu())
        return false;
    // Without its main database nothing can be done, not even a login: the
    // user is told at once which file it is, and no update runs over it.
    if (!bancoUtilizavel(cnPrincipal)) {
        FechaConexoes();
        return false;
    }
    // An older main database gets its step flags before the schema upgrade
    // adds the column empty (an empty flag would count every step as done).
    try {
        parteDoInicio([] { AdicionaColunaConclusao(cnPrincipal); });
    } catch (const std::exception &e) {
        qWarning("atualização: VERSAO_BREL: %s", e.what());
    }
    AtualizaEsquemas(parteDoInicio);
    if (desistiu())
        return false;

    // From here to the login, the waits for the two servers share one bound.
    iniciaEspera();
    // The updater was started: it replaces this program and starts it again.
    if (!VerificaVersao() || desistiu())
        return false;
    const bool seguiu = ExecutaPassos();
    return !desistiu() && seguiu;
}

} // namespace

void Main()
{
    // Another copy runs: leave before touching any database.
    if (ProgramaEmExecucao(nomeArquivoZorv()))
        return;
    // An update cut short after its swap leaves the old files' copies.
    RemoveSobrasTroca(pastaPrograma());
    // A backup cut short (the program killed while leaving) leaves its copy.
    removeCopiasParciais(caminhoPrograma(QStringLiteral("backup")));

    setMostraLogin([] {
        try {
            // The login's load step refreshes the lookup tables under the
            // splash; the splash goes when they are done.
            frmLogin &login = Forms::get<frmLogin>();
            if (frmSplash *splash = Forms::loaded<frmSplash>())
                splash->unload();
            login.mostra();
        } catch (const std::exception &e) {
            MsgErroSuporte(e, QStringLiteral("Ocorreu um erro na exibição da tela Login"));
        }
    });
    if (preparaInicio())
        MostraLogin();
}
