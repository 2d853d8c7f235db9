#pragma once
// Numbers as Brazilian users type and read them: "," is the decimal
// separator, no thousands separator, "-" before a negative value. The rules
// are fixed here and never taken from the machine's locale. Stored texts use
// "." as the decimal point. Kept free of window code so they can move to
// shared/ when other subsystems need them.

#include <QString>
#include <optional>

// "3,5", "-0,25", "12", ",5": a decimal number typed with ",". Blanks around
// it are ignored; anything else (".", a second ",", letters, empty) is no
// number.
std::optional<double> lerNumeroBr(const QString &texto);

// The stored form, "3.5": the same rules with "." as the decimal point.
std::optional<double> lerNumeroBanco(const QString &texto);

// A double as text: at most 15 significant digits, no trailing zeros nor
// trailing separator, "," as decimal separator, "-" for negatives, no
// thousands separator; very large or small magnitudes in exponent form
// ("1E-05").
QString formataNumeroBr(double valor);

// Typed text to stored text and back: only the separator changes.
QString textoBrParaBanco(const QString &texto);
QString textoBancoParaBr(const QString &texto);
