/*
 * Reads the typed lengths and shares of a fragmentary rock and keeps one matrix row's fragments
 * within 100 %. leComprimento feeds the ripple-mark index, the two percentage readers turn box
 * text into a state or a capped number, and fragmentosCabem adds a candidate share to the stored
 * sum from somaFragmentos and tests it with excedeCem.
 */
#include "RegrasFragmentaria.h"

#include "Numeros.h"
#include "RegrasRocha.h"

#include <algorithm>
#include <stdexcept>

std::optional<double> leComprimento(const QString &texto)
{
    const QString t = texto.trimmed();
    // A leading sign is refused before the decimal reader sees the text, so "-3" and "+3" are
    // never lengths.
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        return std::nullopt;
    return lerDecimalPontoOuVirgula(t);
}

QString indiceMarcaOndulada(const QString &comprimentoOnda, const QString &amplitude)
{
    const auto onda = leComprimento(comprimentoOnda);
    const auto amp = leComprimento(amplitude);
    if (!onda || !amp)
        throw std::domain_error("Tipos incompatíveis");
    // The zero test follows the parse, so "abc" over "0" reports the type error first; wavelength
    // 10 over amplitude 3 gives 3.333….
    if (*amp == 0.0)
        throw std::domain_error("Divisão por zero");
    return decimalParaBanco(formataDecimal(*onda / *amp));
}

LeituraPercentualMatriz lePercentualMatriz(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {LeituraPercentualMatriz::Vazio, 0};
    // Digits only after trimming: "12a", "1.5" and "-5" are NaoNumerico, and only digit strings
    // reach toLongLong.
    if (!soDigitos(t))
        return {LeituraPercentualMatriz::NaoNumerico, 0};
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v > 100) // more digits than 64 bits hold are above 100 too
        return {LeituraPercentualMatriz::AcimaDoValor, 0};
    // Only 0 to 100 gets here, so the int cast keeps the value; a matrix share of 0 is accepted.
    return {LeituraPercentualMatriz::Ok, int(v)};
}

std::optional<int> lePercentualFragmento(const QString &texto)
{
    // Unlike the matrix share, blanks are not trimmed here: " 5" is not digits.
    if (!soDigitos(texto))
        return std::nullopt;
    bool ok = false;
    const qint64 v = texto.toLongLong(&ok);
    // Example: "2500" reads as 1000; a digit string too long for 64 bits fails toLongLong and
    // reads as 1000 too.
    return ok ? int(std::min<qint64>(v, 1000)) : 1000;
}

qint64 somaFragmentos(db::Connection &cn, qint64 matriz, qint64 exceto)
{
    const auto soma = cn.scalar(QStringLiteral("SELECT total(PERCENTUAL) FROM BV_COMPOSICAO_FRAGMENTOS_ROCHA "
                                               "WHERE COD_ROCHA_FRAG_MATR = ?1 AND COD_COMP_FRAG_TEMP <> ?2"),
                                {matriz, exceto});
    return soma ? soma->toLongLong() : 0;
}

bool fragmentosCabem(db::Connection &cn, qint64 matriz, qint64 exceto, int percentual)
{
    // Example: fragments stored at 70 with 30 more gives 100, which passes; 31 more gives 101 and
    // is refused.
    return !excedeCem(somaFragmentos(cn, matriz, exceto), percentual);
}
