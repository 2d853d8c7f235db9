#include "RegrasMineralLamina.h"

#include "Numeros.h"

PercentualMineral lePercentualMineral(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const auto v = lerDecimalPontoOuVirgula(texto);
    if (!v)
        return {PercentualMineral::NaoNumerico};
    // 100 is whole; anything above it, however little, is refused.
    if (*v > 100)
        return {PercentualMineral::AcimaDoValor, *v};
    // "-0" is stored as plain 0.
    return {PercentualMineral::Valido, *v == 0 ? 0.0 : *v};
}

std::optional<double> leTamanhoMineral(const QString &texto)
{
    const auto v = lerDecimalPontoOuVirgula(texto);
    // "-0" is stored as plain 0.
    if (v && *v == 0)
        return 0.0;
    return v;
}

QString percentualParaTela(double valor) { return formataDecimal(valor); }

QString tamanhoParaTela(double valor) { return formataDecimal(valor); }
