/*
 * Turns failures into message boxes, checks a delete before it runs, remembers the choice a
 * combo's dependents show, and attaches a second database for a write as part of the user's step.
 */
#include "LeituraExibicao.h"

#include "Declaracoes.h"
#include "Mensagens.h"

AoFalhar contaFalha(const QString &frase)
{
    return [frase](const std::exception &e) { MsgErroSuporte(e, frase); };
}

AoFalhar avisaFalha(const QString &mensagem)
{
    return [mensagem](const std::exception &) { MsgErro(mensagem); };
}

bool confereAntesDeExcluir(const std::function<bool()> &le, const QString &recusa)
{
    // An empty refusal when le() gives true, recusa otherwise; the question is always empty.
    return confirmaExclusao([&] { return PreparoExclusao{le() ? QString() : recusa, QString()}; });
}

EscolhaMostrada::EscolhaMostrada(LookupCombo *combo) : QObject(combo), m_combo(combo) { acompanha(); }

void EscolhaMostrada::acompanha()
{
    // nullopt when nothing is chosen, so volta() puts the combo back to no choice.
    m_codigo = m_combo->escolhido() ? std::optional<qint64>(m_combo->codigo()) : std::nullopt;
}

void EscolhaMostrada::volta() { m_combo->voltaPara(m_codigo); }

bool anexaParaGravar(std::optional<db::Anexo> &anexo, db::Connection &cn, const db::Connection &outro,
                     const QString &apelido, const QString &frase)
{
    try {
        return repete([&] { anexo.emplace(cn, outro, apelido); }, PassoDoUsuario::Tipo::Gravacao);
    } catch (const std::exception &e) {
        // After a failure the caller finds no attachment, so nothing is written through it.
        anexo.reset();
        MsgErroSuporte(e, frase);
        return false;
    }
}
