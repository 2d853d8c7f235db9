#pragma once
// How the mineral editor of a thin section reads and shows its numbers.
//
// - Percentage: "," or "." as the decimal separator (the editor turns "," into
//   "." in the box before reading it), a sign allowed; at most 100, no lower
//   bound. Stored as a REAL, shown with ",".
// - Sizes (mm): the same notation; no bounds. Stored as a REAL, shown with ","
//   as every decimal the program shows.
// Both are shown in their shortest text ("7", "12,5"; never "7.0").

#include <QString>
#include <optional>

struct PercentualMineral {
    enum Estado { Vazio, NaoNumerico, AcimaDoValor, Valido };
    Estado estado = Vazio;
    double valor = 0;
};

// The percentage box's text (blanks around it ignored).
PercentualMineral lePercentualMineral(const QString &texto);
// A size box's text: nothing for a text that is not a number. An empty box
// is the caller's (NULL).
std::optional<double> leTamanhoMineral(const QString &texto);

// The stored percentage as the box shows it ("12,5").
QString percentualParaTela(double valor);
// The stored size as the box shows it ("0,25").
QString tamanhoParaTela(double valor);
