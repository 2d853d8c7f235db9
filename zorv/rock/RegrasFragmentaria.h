#pragma once
// Rules of a rock's sedimentary and fragmentary complements, apart from any
// window: the ripple-mark index, how the matrix and fragment shares are read,
// and the 100 % rule of the fragments of one matrix row. The windows show the
// messages.

#include "db/Database.h"

#include <QString>
#include <optional>

namespace msgFragmentaria {
inline const QString acimaDoValor = QStringLiteral("PERCENTAGEM acima do valor.");
inline const QString excedeu = QStringLiteral("Percentual dos fragmentos na rocha fragmentaria excedeu 100.");
inline const QString verificaPercentual = QStringLiteral("Ocorreu um erro no VerificaPercentualFrag.");
inline const QString semFragmentaria = QStringLiteral("Não há Rocha Fragmentária.");
} // namespace msgFragmentaria

// A ripple-mark length in cm: digits with "," or "." as the decimal point
// (the "." a failed save left in the box reads as the "," typed), no sign.
std::optional<double> leComprimento(const QString &texto);

// The ripple-mark index, wavelength / amplitude, as stored: at most 15
// significant digits, "." as the decimal point ("3.33333333333333"). Throws
// std::domain_error when either text is not a length or the amplitude is 0.
QString indiceMarcaOndulada(const QString &comprimentoOnda, const QString &amplitude);

// The matrix's share of the rock: empty (not given) or a whole number from
// 0 to 100, blanks around it allowed.
struct LeituraPercentualMatriz {
    enum Estado { Vazio, Ok, NaoNumerico, AcimaDoValor };
    Estado estado = Vazio;
    int valor = 0;
};
LeituraPercentualMatriz lePercentualMatriz(const QString &texto);

// A fragment's share of the rock: digits and nothing else, read whatever its
// size for the range message (anything above 1000 reads as 1000). Nothing for
// anything else.
std::optional<int> lePercentualFragmento(const QString &texto);

// Sum of the shares of the fragments of a matrix row, the fragment `exceto`
// left out (the one being edited does not count twice).
qint64 somaFragmentos(db::Connection &cn, qint64 matriz, qint64 exceto);
// Whether a fragment of this share keeps the matrix row's fragments within
// 100 % (exactly 100 passes).
bool fragmentosCabem(db::Connection &cn, qint64 matriz, qint64 exceto, int percentual);
