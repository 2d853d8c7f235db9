#pragma once
// The program's one set of number rules, as Brazilian users type and read
// numbers. Fixed here, never taken from the machine's locale.
//
//   typed "2,5"  ->  stored "2.5"  ->  shown "2,5"
//
// - Decimal (typed): blanks around it are ignored; an optional sign; digits
//   with at most one "," as the decimal separator ("12", "12,5", ",5", "5,").
//   No thousands separator, no exponent, no ".": in a Brazilian
//   "1.234" the point groups thousands, so taking it as a decimal point would
//   store a thousandth of what was meant.
// - Decimal with point or comma: the same, either "," or "." as the decimal
//   separator; only where a window says so (lengths measured on a ruler).
// - Stored decimal: the same rules with "." as the decimal point.
// - Whole number: an optional sign and digits. Digits only: digits and nothing
//   else (percentages, dimensions, counts). Year: exactly four digits.
// - Shown: at most 15 significant digits, "," as the decimal separator.

#include <QString>
#include <optional>

std::optional<double> lerDecimal(const QString &texto);
std::optional<double> lerDecimalPontoOuVirgula(const QString &texto);
std::optional<double> lerDecimalBanco(const QString &texto);
inline bool ehDecimal(const QString &texto) { return lerDecimal(texto).has_value(); }

std::optional<qint64> lerInteiro(const QString &texto);
bool soDigitos(const QString &texto);
bool ehAno(const QString &texto);

// Rounded to a whole number, a half to the even neighbour (90,5 -> 90,
// 91,5 -> 92, -2,5 -> -2), whatever the rounding mode of the moment: the
// stored sums and percentages of thin sections have always been rounded so.
double arredondaPar(double v);

// A valid typed decimal (either separator) to its stored text: "2,5" -> "2.5".
QString decimalParaBanco(const QString &texto);
// A stored decimal text to its shown text: "2.5" -> "2,5".
QString decimalParaTela(const QString &texto);
// A double as shown: at most 15 significant digits, no trailing zeros nor
// trailing separator, "," as decimal separator, "-" for negatives; very large
// or small magnitudes in exponent form ("1E-05").
QString formataDecimal(double valor);
// A stored number as an input box shows it: "," as the decimal separator, at
// most 15 significant digits and never in exponent form, so that the box
// reads back as the same value ("1000000", "0,0000001", "2,5").
QString decimalParaCaixa(double valor);
