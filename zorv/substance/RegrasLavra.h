#pragma once
// Checks of the numbers a substance's complements take, apart from the
// windows: a percentage (at most 100), a year (exactly four digits) and a
// quantity that must be greater than zero. Each reads the text by the
// program's Brazilian number rule ("2,5"); empty passes (the column stays
// NULL, or '' for a text column) unless the check says otherwise. A refusal
// carries its message and whether the box is emptied.

#include "RegrasListasRecurso.h" // RecusaEntrada

#include <QString>
#include <optional>

namespace msgLavra {
inline const QString tipo = QStringLiteral("TIPO");
inline const QString percentualAcima = QStringLiteral("PERCENTAGEM acima do limite.");
inline const QString anoEmBranco = QStringLiteral("Não é possível gravar o ANO INÍCIO em branco.");
inline const QString producaoAnual = QStringLiteral("PRODUÇÃO ANUAL");
inline const QString unidadeEmBranco = QStringLiteral("Não é possível gravar a UNIDADE PRODUÇÃO em branco.");
} // namespace msgLavra

// A percentage: a decimal of at most 100 ("100" passes, "100,5" does not).
// Not a number: "Campo numérico."; above: "PERCENTAGEM acima do limite.";
// both empty the box.
std::optional<RecusaEntrada> conferePercentual(const QString &texto);

// A quantity named `nome` ("PRODUÇÃO ANUAL"): a decimal greater than zero.
// "O valor da <nome> deve ser numérico." / "O valor da <nome> deve ser maior
// que zero." ("0", "00", "0,0" and negatives alike); both empty the box.
std::optional<RecusaEntrada> confereQuantidadePositiva(const QString &texto, const QString &nome);
