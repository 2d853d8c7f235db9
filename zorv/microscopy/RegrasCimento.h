#pragma once
// The rules of a cement of a description (fragmentary matrix, siliciclastic
// sediment), apart from any window: how its percentage is read and the
// 100 % rule each description keeps. The windows show the messages.

#include "db/Database.h"

#include <QString>

namespace msgCimento {
inline const QString natureza = QStringLiteral("O campo NATUREZA DO CIMENTO é obrigatório.");
inline const QString percentagem = QStringLiteral("O campo PERCENTAGEM CIMENTO é obrigatório.");
inline const QString numerico = QStringLiteral("Campo numérico.");
inline const QString acima = QStringLiteral("PERCENTAGEM CIMENTO acima do valor.");
inline const QString invalido = QStringLiteral("O valor do campo PERCENTAGEM CIMENTO é inválido.");
inline const QString somaCimento = QStringLiteral("Soma %cimento excedeu 100%.");
inline const QString somaMatriz = QStringLiteral("Soma %matriz + %cimento excedeu 100%.");
} // namespace msgCimento

// Which description the cement belongs to: a fragmentary matrix limits its
// cements alone to 100 %, a siliciclastic sediment its matrix and cements
// together.
enum class RegraCimento { FragMatriz, Siliciclastica };

// The checks of a cement's percentage, in the order they run.
enum class FalhaCimento {
    Nenhuma,
    Vazio,        // blank
    NaoNumerico,  // not a whole number ("2,5" included)
    AcimaDoValor, // above 100
    Invalido,     // below 1
    Soma,         // the description's total would pass 100
};

// The typed percentage on its own: a whole number with an optional sign,
// blanks around it ignored. `valor` is set when `falha` is Nenhuma.
struct PercentualCimento {
    FalhaCimento falha = FalhaCimento::Vazio;
    qint64 valor = 0;
};
PercentualCimento lePercentualCimento(const QString &texto);

// The shares of the description's other cements as stored: `editado` (the
// cement being changed, 0 or less for a new one) is left out.
double somaOutrosCimentos(db::Connection &cn, RegraCimento regra, qint64 descricao, qint64 editado);
// The siliciclastic description's matrix share; 0 without a matrix or
// without the description.
double matrizSiliciclastica(db::Connection &cn, qint64 descricao);
// Whether a cement of `percentual` keeps the description within 100 %.
// Throws when the stored shares cannot be read.
bool cimentoCabe(db::Connection &cn, RegraCimento regra, qint64 descricao, qint64 editado, qint64 percentual);

// Every check of a cement's percentage in its order; throws when the
// stored shares cannot be read.
FalhaCimento confereCimento(db::Connection &cn, RegraCimento regra, const QString &texto, qint64 descricao,
                            qint64 editado);
// The message of a failed check.
QString mensagemCimento(RegraCimento regra, FalhaCimento falha);
