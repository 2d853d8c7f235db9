#include "RegrasLinha.h"

#include <algorithm>

namespace {

bool mesmoNome(const char *a, std::string_view b)
{
    return a && qstrnicmp(a, b.data(), uint(b.size())) == 0 && a[b.size()] == '\0';
}

bool legivel(const AutorizacaoLinha &a, const char *tabela, const char *coluna)
{
    if (qstricmp(tabela, a.tabela.constData()) == 0)
        return a.alvoLegivel;
    if (const ConsultaAtualizada *c = consultaAtualizada(tabela))
        return c->legivel;
    // SQLite's own foreign-key work reads the key columns of the relations.
    if (coluna)
        for (const auto &[t, c] : a.chaves)
            if (qstricmp(tabela, t.constData()) == 0 && qstricmp(coluna, c.constData()) == 0)
                return true;
    return false;
}

bool permitida(const char *funcao)
{
    return std::any_of(kRegrasLinha.funcoes.begin(), kRegrasLinha.funcoes.end(),
                       [&](std::string_view f) { return mesmoNome(funcao, f); });
}

// A write of the target, or the cascade of its key update. SQLite reports
// the cascade's writes after the write of the table itself, so a child
// column is open only in a statement whose first write is the target's.
bool escritaPermitida(AutorizacaoLinha &a, int acao, const char *tabela, const char *coluna, bool comCascata)
{
    const bool alvo = qstricmp(tabela, a.tabela.constData()) == 0 || (a.substMineral && mesmoNome(tabela, "BB_SUBST_MINERAL"));
    if (!a.escreveu) {
        a.escreveu = true;
        a.primeiraNoAlvo = alvo;
    }
    if (alvo)
        return true;
    if (!comCascata || acao != SQLITE_UPDATE || !a.primeiraNoAlvo || !coluna)
        return false;
    for (const auto &[filha, col] : a.cascatas)
        if (qstricmp(tabela, filha.constData()) == 0 && qstricmp(coluna, col.constData()) == 0) {
            a.cascata = true;
            return true;
        }
    return false;
}

} // namespace

const ConsultaAtualizada *consultaAtualizada(const char *tabela)
{
    for (const ConsultaAtualizada &c : kRegrasLinha.consultas)
        if (mesmoNome(tabela, c.tabela))
            return &c;
    return nullptr;
}

int autorizaLinha(void *contexto, int acao, const char *a3, const char *a4, const char *banco, const char *)
{
    auto *a = static_cast<AutorizacaoLinha *>(contexto);
    if (a->propria)
        return SQLITE_OK;
    const auto regra = std::find_if(kRegrasLinha.acoes.begin(), kRegrasLinha.acoes.end(),
                                    [&](const AcaoLinha &r) { return r.codigo == acao; });
    if (regra == kRegrasLinha.acoes.end())
        return SQLITE_DENY;
    // Only the main schema: never an attached or temporary one.
    const bool principal = banco && qstrcmp(banco, "main") == 0;
    bool ok = false;
    switch (regra->alcance) {
    case AlcanceLinha::Sempre:
        ok = true;
        break;
    case AlcanceLinha::Legiveis:
        // A table read for its rows alone (count(*)) comes without a column and a schema.
        ok = a3 && (!banco || principal) && legivel(*a, a3, a4);
        break;
    case AlcanceLinha::Permitidas:
        ok = permitida(a4);
        break;
    case AlcanceLinha::Alvo:
    case AlcanceLinha::AlvoOuCascata:
        ok = a3 && principal && escritaPermitida(*a, acao, a3, a4, regra->alcance == AlcanceLinha::AlvoOuCascata);
        break;
    }
    return ok ? SQLITE_OK : SQLITE_DENY;
}
