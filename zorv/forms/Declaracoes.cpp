#include "Declaracoes.h"

#include "Mensagens.h"

#include <QScopeGuard>


void Relato::mostra(const std::exception &e) const
{
    if (caixa == Erro)
        MsgErro(frase);
    else
        MsgErroSuporte(e, frase);
}

void devolveAoPai(const JanelaPai &pai)
{
    refazPai(pai);
    mostraPai(pai);
}

namespace {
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
