/*
 * Reports window failures, gives a closing child's parent its list back, and runs a list's delete
 * as one user's step. refazPai rebuilds a parent's grid unless a SemRefazerPai lives, and counts
 * its depth so refazendoPai can tell that damage met there follows from the child. excluiNoPasso
 * holds a part's exception until repete is over, then shows one box.
 */
#include "Declaracoes.h"

#include "EsperaBanco.h"
#include "Mensagens.h"

#include <QScopeGuard>
#include <optional>


void Relato::mostra(const std::exception &e) const
{
    // Erro shows only the sentence; Suporte also gets the exception.
    if (caixa == Erro)
        MsgErro(frase);
    else
        MsgErroSuporte(e, frase);
}

void devolveAoPai(const JanelaPai &pai)
{
    // The list is rebuilt before the parent is shown again.
    refazPai(pai);
    mostraPai(pai);
}

namespace {
// Counters, not flags, so nested guards and rebuilds stay balanced.
int g_semRefazerPai = 0;
int g_refazendoPai = 0;
}

bool refazendoPai() { return g_refazendoPai > 0; }

SemRefazerPai::SemRefazerPai() { ++g_semRefazerPai; }
SemRefazerPai::~SemRefazerPai() { --g_semRefazerPai; }

void refazPai(const JanelaPai &pai)
{
    if (g_semRefazerPai > 0)
        return;
    Form *p = pai ? pai() : nullptr;
    if (!p || p->descarregando())
        return; // a parent going away itself is not rebuilt
    if (auto *g = dynamic_cast<ComGrid *>(p)) {
        JanelaEmCurso emCurso(p);
        ++g_refazendoPai;
        // The guard lowers the count even when MONTA_GRID or PREENCHE_GRID throws.
        const auto fim = qScopeGuard([] { --g_refazendoPai; });
        g->MONTA_GRID();
        g->PREENCHE_GRID();
    }
}

void mostraPai(const JanelaPai &pai)
{
    Form *p = pai ? pai() : nullptr;
    if (p && !p->descarregando() && !p->isVisible())
        p->mostra();
}

FimDaExclusao excluiNoPasso(const std::function<void()> &exclui)
{
    const PassoDoUsuario passo(PassoDoUsuario::Tipo::Gravacao);
    std::exception_ptr falha;
    const bool foi = repete(
        [&] {
            // Each repeat clears the last try's failure, so only the final try's is told.
            falha = nullptr;
            try {
                exclui();
            } catch (const std::exception &) {
                falha = std::current_exception(); // told once the part is over
            }
        },
        PassoDoUsuario::Tipo::Gravacao);
    // With no failure, false from repete means the step gave up.
    if (!falha)
        return foi ? FimDaExclusao::Feita : FimDaExclusao::Desistida;
    try {
        std::rethrow_exception(falha);
    } catch (const RecusaDaRegra &r) {
        MsgInformacao(r.mensagem);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::exclusao);
    }
    return FimDaExclusao::Falhou;
}

bool confirmaExclusao(const std::function<PreparoExclusao()> &prepara)
{
    std::optional<PreparoExclusao> p;
    try {
        p = leNoPasso(prepara);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::exclusao);
        return false;
    }
    if (!p)
        return false; // given up: nothing asked, nothing deleted
    if (!p->recusa.isEmpty()) {
        MsgInformacao(p->recusa);
        return false;
    }
    // With a question, only an answer of 1 goes on with the delete.
    return p->pergunta.isEmpty() || MsgConfirmaExclusao(p->pergunta) == 1;
}
