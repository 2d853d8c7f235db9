/*
 * Checks a cement's typed percentage in a fixed order: first the text alone, then the stored
 * shares. It also turns a failure into its message. tabelaDe picks the cement table for the rule,
 * and numeroOuZero turns a missing or NULL scalar into 0 for the sums.
 */
#include "RegrasCimento.h"

#include "Numeros.h"

#include <cmath>

namespace {
struct TabelaCimento {
    QString tabela, pai, chave;
};

TabelaCimento tabelaDe(RegraCimento regra)
{
    // Any rule other than FragMatriz takes the siliciclastic table.
    if (regra == RegraCimento::FragMatriz)
        return {QStringLiteral("PET_ROCHA_FRAG_CIMENTO"), QStringLiteral("COD_MICRO_ROCHA_FRAG"),
                QStringLiteral("COD_ROCHA_FRAG_CIMENTO")};
    return {QStringLiteral("PET_SED_SILICLAST_CIMENTO"), QStringLiteral("COD_MICRO_SED_SILICI"),
            QStringLiteral("COD_SED_SILICI_CIMENTO")};
}

double numeroOuZero(const std::optional<db::Value> &v)
{
    // SUM over no rows gives NULL and a missing row gives no value; both count as 0.
    return v && !v->isNull() ? v->toDouble() : 0.0;
}
} // namespace

PercentualCimento lePercentualCimento(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {FalhaCimento::Vazio, 0};
    const auto v = lerInteiro(texto);
    if (!v)
        return {FalhaCimento::NaoNumerico, 0};
    // The range is checked after the number is read: "150" gives AcimaDoValor with 150, while "0"
    // or "-5" gives Invalido. Above 100 is tested before below 1.
    if (*v > 100)
        return {FalhaCimento::AcimaDoValor, *v};
    if (*v < 1)
        return {FalhaCimento::Invalido, *v};
    return {FalhaCimento::Nenhuma, *v};
}

double somaOutrosCimentos(db::Connection &cn, RegraCimento regra, qint64 descricao, qint64 editado)
{
    const TabelaCimento t = tabelaDe(regra);
    // An editado of 0 or less becomes 0 in the <> test.
    return numeroOuZero(cn.scalar(QStringLiteral("SELECT SUM(NUM_PERC_CIMENTO) FROM %1 WHERE %2 = ?1 AND %3 <> ?2")
                                      .arg(t.tabela, t.pai, t.chave),
                                  {descricao, editado > 0 ? editado : qint64(0)}));
}

double matrizSiliciclastica(db::Connection &cn, qint64 descricao)
{
    return numeroOuZero(cn.scalar(QStringLiteral("SELECT NUM_PERCENTUAL_MATRIZ FROM PET_MICRO_SED_SILICICLASTICA "
                                                 "WHERE COD_MICRO_SED_SILICI = ?1"),
                                  {descricao}));
}

bool cimentoCabe(db::Connection &cn, RegraCimento regra, qint64 descricao, qint64 editado, qint64 percentual)
{
    const double outros = somaOutrosCimentos(cn, regra, descricao, editado);
    // Example: with cements stored at 40 and 30, a new cement of 30 gives 100 and fits, while 31
    // gives 101 and fails with Soma. Only this rule passes the other cements' sum through
    // arredondaPar.
    if (regra == RegraCimento::FragMatriz)
        return double(percentual) + arredondaPar(outros) <= 100;
    // Matrix and cements as stored: a decimal matrix share counts whole.
    return double(percentual) + matrizSiliciclastica(cn, descricao) + outros <= 100;
}

FalhaCimento confereCimento(db::Connection &cn, RegraCimento regra, const QString &texto, qint64 descricao,
                            qint64 editado)
{
    const PercentualCimento p = lePercentualCimento(texto);
    if (p.falha != FalhaCimento::Nenhuma)
        return p.falha;
    return cimentoCabe(cn, regra, descricao, editado, p.valor) ? FalhaCimento::Nenhuma : FalhaCimento::Soma;
}

QString mensagemCimento(RegraCimento regra, FalhaCimento falha)
{
    switch (falha) {
    case FalhaCimento::Vazio:
        return msgCimento::percentagem;
    case FalhaCimento::NaoNumerico:
        return msgCimento::numerico;
    case FalhaCimento::AcimaDoValor:
        return msgCimento::acima;
    case FalhaCimento::Invalido:
        return msgCimento::invalido;
    case FalhaCimento::Soma:
        // Soma's message names the matrix only under the siliciclastic rule.
        return regra == RegraCimento::FragMatriz ? msgCimento::somaCimento : msgCimento::somaMatriz;
    case FalhaCimento::Nenhuma:
        break;
    }
    // Nenhuma has no message and yields an empty string.
    return QString();
}
