#include "RegrasListasRecurso.h"

#include "Declaracoes.h"
#include "LeituraExibicao.h"
#include "LookupCombo.h"
#include "Numeros.h"
#include "RecordWindow.h"
#include "db/Borda.h"

#include <QSignalBlocker>

std::optional<RecusaEntrada> confereMedida(const QString &texto, const FaixaMedida *faixa)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = lerDecimal(texto);
    if (!v)
        return RecusaEntrada{frase::numerico, true};
    if (faixa && *v > faixa->maximo)
        return RecusaEntrada{faixa->nome + QStringLiteral(" fora do intervalo."), true};
    return std::nullopt;
}

db::Value valorMedida(const QString &texto)
{
    const std::optional<double> v = lerDecimal(texto);
    return v ? db::Value(*v) : db::Value();
}

std::optional<RecusaEntrada> confereAno(const QString &texto, const QString &emBranco)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        if (emBranco.isEmpty())
            return std::nullopt;
        return RecusaEntrada{emBranco, false};
    }
    // A sign or a decimal comma is no year.
    if (!soDigitos(t))
        return RecusaEntrada{frase::numerico, true};
    if (!ehAno(t))
        return RecusaEntrada{QStringLiteral("O Ano deve ter 4 dígitos."), true};
    return std::nullopt;
}

std::optional<RecusaEntrada> confereAnoProcesso(const QString &ano)
{
    return confereAno(ano, frase::obrigatorio.arg(QStringLiteral("ANO PROCESSO")));
}

std::optional<RecusaEntrada> confereNumeroProcesso(const QString &numero)
{
    const QString t = numero.trimmed();
    if (t.isEmpty())
        return RecusaEntrada{frase::obrigatorio.arg(QStringLiteral("Nº PROCESSO")), false};
    if (!soDigitos(t))
        return RecusaEntrada{frase::numerico, true};
    return std::nullopt;
}

bool classeTemModelos(qint64 classe) { return classe >= 9 && classe <= 16; }

namespace {
const QString kSqlClasses = QStringLiteral(
    "SELECT a.COD_CLASSIFICACAO, a.DES_CLASSIFICACAO FROM BB_CLASSIFICACAO a, BB_PROCESSO b "
    "WHERE b.COD_PROCESSO = ?1 AND a.COD_PROC_AUX = b.COD_PROC_AUX ORDER BY a.COD_CLASSIFICACAO");
const QString kSqlModelos = QStringLiteral(
    "SELECT a.COD_MOD_DEPOSITO, a.DES_MOD_DEPOSITO, b.COD_CLASSIFICACAO FROM BB_MOD_DEPOSITO a, BB_CLASSIFICACAO b "
    "WHERE b.COD_CLASSIFICACAO = ?1 AND a.COD_CLASSIFICACAO = b.COD_CLASSIFICACAO ORDER BY a.COD_MOD_DEPOSITO");
const QString kSqlTiposDaClasse = QStringLiteral(
    "SELECT COD_TP_MINERALIZACAO, DES_TP_MINERALIZACAO FROM BB_TP_MINERALIZACAO "
    "WHERE COD_CLASSIFICACAO = ?1 ORDER BY COD_TP_MINERALIZACAO");
const QString kSqlTiposDoModelo = QStringLiteral(
    "SELECT COD_TP_MINERALIZACAO, DES_TP_MINERALIZACAO FROM BB_TP_MINERALIZACAO "
    "WHERE COD_MOD_DEPOSITO = ?1 ORDER BY COD_TP_MINERALIZACAO");

// Emptying a list is no choice of the user's: its own step does not run.
void esvazia(LookupCombo *c)
{
    const QSignalBlocker bloqueio(c);
    c->clear();
    // A code the list could not show goes with the list.
    esqueceLidoDe(c);
}
} // namespace

CascataMetalogenia::CascataMetalogenia(db::Connection &cn, LookupCombo *processo, LookupCombo *classe,
                                       LookupCombo *modelo, LookupCombo *tipo, QObject *parent)
    : QObject(parent), m_cn(cn), m_processo(processo), m_classe(classe), m_modelo(modelo), m_tipo(tipo)
{
    // Each choice reads the list it fills before any list changes; shown,
    // or with no choice or a failed read, the lists below are emptied first,
    // so none keeps entries of the choice before. Given up, the choice goes
    // back to the one the lists below were filled for.
    const AoFalhar falhou = [this](const std::exception &e) {
        if (aoFalhar)
            aoFalhar(e);
    };
    using Lidas = std::pair<LookupCombo *, LookupCombo::Entradas>;
    const auto mostra = [](std::initializer_list<LookupCombo *> abaixo) {
        return [abaixo = QList<LookupCombo *>(abaixo)](const std::optional<Lidas> &lidas) {
            for (LookupCombo *c : abaixo)
                esvazia(c);
            if (lidas)
                lidas->first->aplica(lidas->second);
        };
    };
    regraDaEscolha<Lidas>(
        m_processo, this,
        [this](const Escolha &e) { return Lidas{m_classe, LookupCombo::le(m_cn, kSqlClasses, false, {e.codigo})}; },
        mostra({m_classe, m_modelo, m_tipo}), falhou);
    // The type list always goes: a type of the class chosen before must not
    // be saved with the new one.
    regraDaEscolha<Lidas>(
        m_classe, this,
        [this](const Escolha &e) {
            const bool modelos = classeTemModelos(e.codigo);
            return Lidas{modelos ? m_modelo : m_tipo,
                         LookupCombo::le(m_cn, modelos ? kSqlModelos : kSqlTiposDaClasse, false, {e.codigo})};
        },
        mostra({m_modelo, m_tipo}), falhou);
    regraDaEscolha<Lidas>(
        m_modelo, this,
        [this](const Escolha &e) { return Lidas{m_tipo, LookupCombo::le(m_cn, kSqlTiposDoModelo, false, {e.codigo})}; },
        mostra({m_tipo}), falhou);
}
