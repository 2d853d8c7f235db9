#pragma once
// Rules of a rock of an outcrop, apart from any window: how its share and
// dimension are read, the duplicate and 100 % tests, the at-least-one-rock
// rule and the petrography gate. The windows show the messages.

#include "db/Database.h"

#include <QString>

namespace msgRocha {
inline const QString duplicada = QStringLiteral("Rocha duplicada!");
inline const QString excedeu = QStringLiteral("O percentual das rochas nesta cota excedeu 100%");
inline const QString foraDaFaixa = QStringLiteral("PERCENTAGEM acima do valor ou 0 não permitido.");
inline const QString semRocha = QStringLiteral("Não há rocha selecionada.");
inline const QString semAmostraPetro = QStringLiteral(
    "É necessário o cadastro da Amostra Tipo = Rocha e Análise Tipo = Petrográfica nos Complementos da Rocha.");
inline const QString verificaRocha = QStringLiteral("Ocorreu um erro no VerificaRocha.");
inline const QString verificaPercentual = QStringLiteral("Ocorreu um erro no VerificaPercentual.");
inline const QString valorInvalido = QStringLiteral("Valor inválido");
inline const QString complementosIndisponiveis = QStringLiteral(
    "Os complementos da rocha ainda não estão disponíveis nesta versão do aplicativo.");
inline const QString petrografiaIndisponivel = QStringLiteral(
    "O cadastro petrográfico ainda não está disponível nesta versão do aplicativo.");
} // namespace msgRocha

// A rock's share of the outcrop at its elevation: a whole percentage from 1
// to 100. Anything else that is not a whole number is not read at all, so it
// never reaches a statement.
struct LeituraPercentual {
    enum Estado { Ok, NaoNumerico, ForaDaFaixa };
    Estado estado = NaoNumerico;
    int valor = 0;
};
LeituraPercentual lePercentual(const QString &texto);

// The dimension in metres: empty (not given) or a whole number of digits.
bool dimensaoValida(const QString &texto);

// Whether a rock of the outcrop other than `exceto` has this type at this
// elevation; elevations compare as stored texts ("12.50" is not "12.5").
bool existeRochaIgual(db::Connection &cn, qint64 afloramento, qint64 tipo, const QString &cota, qint64 exceto);

// Sum of the shares of the outcrop's rocks stored at this elevation, the rock
// `exceto` left out (the rock being edited does not count twice).
qint64 somaPercentuais(db::Connection &cn, qint64 afloramento, const QString &cota, qint64 exceto);
inline bool excedeCem(qint64 soma, int percentual) { return soma + percentual > 100; }

// How many rocks the outcrop of this rock has (0 when the rock is gone).
qint64 rochasDoAfloramentoDe(db::Connection &cn, qint64 rocha);
qint64 rochasDoAfloramento(db::Connection &cn, qint64 afloramento);

// Whether the rock has a rock sample (type 9) with a petrographic analysis
// (type 1), which the petrography register needs.
bool temAmostraPetrografica(db::Connection &cn, qint64 rocha);
