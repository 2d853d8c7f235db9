#pragma once
// Rules of the outcrop window apart from it: whose outcrop it is (the save's
// sheet rule, and the same rule for a delete), and the first rock of a new
// outcrop, checked and written. The field number's rules are NumeroCampo's.

#include "db/Database.h"

#include <QString>
#include <optional>
#include <variant>

inline const QString kMsgOutroUsuario = QStringLiteral("Estas coordenadas não podem ser cadastradas com este usuário.");
inline const QString kMsgExcluirOutraFolha = QStringLiteral(
    "Este afloramento é de outra folha cartográfica e não pode ser excluído com este usuário.");
inline const QString kMsgNumeroIncompleto =
    QStringLiteral("O preenchimento do campo NÚMERO DE CAMPO está incompleto.");
inline const QString kMsgPercentualRocha = QStringLiteral("PERCENTAGEM acima do valor ou 0 não permitido.");

// The save's sheet rule: the sheet as the save writes it (COD_FOLHA as
// text, "NULL" for none) must be the user's base sheet, exactly.
bool folhaDoUsuario(const QString &folha, const QString &baseUsuario);

// The same rule for a stored outcrop, on its COD_FOLHA as stored: what a
// user may not save there, the user may not delete. False when there is no
// such outcrop.
bool afloramentoDoUsuario(db::Connection &cn, qint64 afloramento, const QString &baseUsuario);

// A stored coordinate as the outcrop window shows it: no sign, decimal ",".
QString coordenadaNaTela(const db::Value &v);

// What a mineral resource copies from its outcrop, as stored now: the
// coordinates as the outcrop window shows them and the map sheet's code
// (empty without one). None when there is no such outcrop.
struct PosicaoAfloramento {
    QString latitude, longitude, folha;
};
std::optional<PosicaoAfloramento> posicaoGravada(db::Connection &cn, qint64 afloramento);

// The first rock of a new outcrop as typed: the rock type's code (none when
// no type is chosen), the three boxes' texts, the descriptors' values.
struct DigitacaoRocha {
    std::optional<qint64> tipo;
    QString cota, percentual, dimensao;
    db::Value grau, corSa, corInt, indCor, geometria, granulacao;
};

// ... and as its statement writes it.
struct PrimeiraRocha {
    db::Value tipo, cota, percentual, dimensao, grau, corSa, corInt, indCor, geometria, granulacao;
};

// The first check that refuses it, in the save's order.
enum class RecusaRocha { Tipo, Cota, Percentual, PercentualNumerico, PercentualFaixa, Dimensao };

// The percentage is a whole number from 1 to 100 ("5," and "5,0" read as 5);
// the elevation is stored as text with "."; the dimension takes decimals.
std::variant<PrimeiraRocha, RecusaRocha> validaPrimeiraRocha(const DigitacaoRocha &d);

// The first rock's row, in the caller's transaction.
void gravaPrimeiraRocha(db::Connection &cn, qint64 afloramento, const PrimeiraRocha &r);
