/*
 * Bodies of the percentage and positive-quantity checks; both treat blank text as accepted and
 * read the rest with lerDecimal, so "2,5" is 2.5.
 */
#include "RegrasLavra.h"

#include "Declaracoes.h"
#include "Numeros.h"

std::optional<RecusaEntrada> conferePercentual(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = lerDecimal(texto);
    // Any refusal sets the flag that empties the box, whether the text failed to read or its value
    // is out of range.
    if (!v)
        return RecusaEntrada{frase::numerico, true};
    if (*v > 100.0)
        return RecusaEntrada{msgLavra::percentualAcima, true};
    return std::nullopt;
}

std::optional<RecusaEntrada> confereQuantidadePositiva(const QString &texto, const QString &nome)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = lerDecimal(texto);
    // The quantity's name goes into both messages, so one check serves every caller ("PRODUÇÃO
    // ANUAL" gives "O valor da PRODUÇÃO ANUAL deve ser numérico.").
    if (!v)
        return RecusaEntrada{QStringLiteral("O valor da %1 deve ser numérico.").arg(nome), true};
    // The value, not the text: "00" and "0,0" are zero as much as "0".
    if (*v <= 0.0)
        return RecusaEntrada{QStringLiteral("O valor da %1 deve ser maior que zero.").arg(nome), true};
    return std::nullopt;
}
