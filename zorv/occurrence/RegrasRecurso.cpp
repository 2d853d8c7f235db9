/*
 * Pure rules behind the mineral resource window, plus two database helpers. Combo positions pick
 * the mine or garimpo side and the groups shown on cancel, while status codes pick what a status
 * opens and what a save clears. The save's checks run in a fixed order: recusaRecurso first, then
 * recusaSubstancia only for a new resource. validaSubstanciaPrincipal reuses recusaSubstancia, so
 * the row it builds never holds an unchecked value.
 */
#include "RegrasRecurso.h"

#include "Numeros.h"

LadoStatus ladoPorPosicao(int posicao)
{
    // Only positions 0 and 1 have a side; -1 (nothing chosen) and every later position fall to
    // Nenhum.
    switch (posicao) {
    case 0:
        return LadoStatus::Mina;
    case 1:
        return LadoStatus::Garimpo;
    default:
        return LadoStatus::Nenhum;
    }
}

std::optional<EfeitoStatus> efeitoDoStatus(std::optional<qint64> codigo)
{
    if (!codigo)
        return std::nullopt;
    EfeitoStatus e;
    if (*codigo == kStatusMina) {
        e.grupoMina = true;
        e.abreMina = true;
    } else if (*codigo == kStatusGarimpo) {
        e.grupoGarimpo = true;
        e.abreGarimpo = true;
    } else {
        e.fechaListas = true;
    }
    return e;
}

CombosLavra combosEmEdicao(int posicaoStatus, int posicaoSitMina, int posicaoSitGarimpo)
{
    CombosLavra c;
    // This goes by position, not code: position 1 with the garimpo situation at position 2 gives
    // sitGarimpo and garimpoInativo only, and locMina stays closed.
    switch (ladoPorPosicao(posicaoStatus)) {
    case LadoStatus::Mina:
        c.locMina = true;
        c.sitMina = true;
        c.minaInativa = posicaoSitMina == kPosicaoInativa;
        break;
    case LadoStatus::Garimpo:
        c.sitGarimpo = true;
        c.garimpoInativo = posicaoSitGarimpo == kPosicaoInativa;
        break;
    case LadoStatus::Nenhum:
        break;
    }
    return c;
}

Grupos gruposAoCancelar(int posicaoStatus)
{
    // Position 0 shows only the mine group, 1 only the garimpo group and 2 neither; -1 and any
    // later position show both.
    switch (posicaoStatus) {
    case 0:
        return {true, false};
    case 1:
        return {false, true};
    case 2:
        return {false, false};
    default:
        return {true, true};
    }
}

Limpeza limpezaAoGravar(qint64 codigoStatus)
{
    Limpeza l;
    // Codes outside 1 to 4 clear nothing.
    if (codigoStatus == kStatusMina) {
        l.sitGarimpo = l.garimpoInativo = true;
    } else if (codigoStatus == kStatusGarimpo) {
        // The mine location stays: a garimpo may sit by a mine.
        l.sitMina = l.minaInativa = true;
    } else if (codigoStatus == 3 || codigoStatus == 4) {
        l.sitMina = l.minaInativa = l.sitGarimpo = l.garimpoInativo = l.locMina = true;
    }
    return l;
}

// True for mine, garimpo and any smaller code such as 0; false from 3 up.
bool temListasDeLavra(qint64 codigoStatus) { return codigoStatus <= kStatusGarimpo; }

Recusa recusaRecurso(const EstadoGravacao &e)
{
    // The first failing check wins: with neither a status nor an outcrop key, the refusal is
    // Status.
    if (!e.status)
        return Recusa::Status;
    if (!e.afloramento)
        return Recusa::Afloramento;
    if (!e.grauImportancia)
        return Recusa::GrauImportancia;
    return Recusa::Nenhuma;
}

Recusa recusaSubstancia(const EstadoGravacao &e)
{
    if (!idadeMineralizacao(e.idade))
        return Recusa::Idade;
    if (!e.substancia)
        return Recusa::Substancia;
    if (!e.tipoGenetico)
        return Recusa::TipoGenetico;
    if (!e.importancia)
        return Recusa::Importancia;
    return Recusa::Nenhuma;
}

Recusa primeiraRecusa(const EstadoGravacao &e)
{
    const Recusa r = recusaRecurso(e);
    // A refused resource, or one being edited, stops here; the substance checks run only for a new
    // resource whose own checks passed.
    if (r != Recusa::Nenhuma || !e.inclusao)
        return r;
    return recusaSubstancia(e);
}

std::optional<db::Value> idadeMineralizacao(const QString &texto)
{
    // Whitespace-only text counts as blank and becomes a NULL value, not a refusal.
    if (texto.trimmed().isEmpty())
        return db::Value();
    const std::optional<double> v = lerDecimal(texto);
    if (!v)
        return std::nullopt;
    return db::Value(*v);
}

qint64 recursoDoAfloramento(db::Connection &cn, qint64 afloramento)
{
    // ORDER BY with LIMIT 1 takes the smallest key if several rows name the outcrop.
    const auto v = cn.scalar(QStringLiteral("SELECT COD_REC_MIN FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1 "
                                            "ORDER BY COD_REC_MIN LIMIT 1"),
                             {afloramento});
    // No row and a NULL value both give -1.
    return v && !v->isNull() ? v->toLongLong() : -1;
}

void gravaSubstanciaPrincipal(db::Connection &cn, qint64 recurso, const SubstanciaPrincipal &s)
{
    cn.exec(QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN, COD_TP_GENETICO, COD_TPIMPO, "
                           "IDA_MINERALIZACAO, COD_METODO_GEOCRON) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
            {recurso, s.substancia, s.tipoGenetico, s.importancia, s.idade, s.metodo});
}

std::variant<SubstanciaPrincipal, Recusa> validaSubstanciaPrincipal(const DigitacaoSubstancia &d)
{
    EstadoGravacao e;
    e.inclusao = true;
    e.idade = d.idade;
    e.substancia = d.substancia.has_value();
    e.tipoGenetico = d.tipoGenetico.has_value();
    e.importancia = d.importancia.has_value();
    if (const Recusa r = recusaSubstancia(e); r != Recusa::Nenhuma)
        return r;
    // The dereferences hold because recusaSubstancia accepted: all three codes are present and the
    // age text reads as NULL or a number.
    return SubstanciaPrincipal{*d.substancia, *d.tipoGenetico, *d.importancia, *idadeMineralizacao(d.idade), d.metodo};
}
