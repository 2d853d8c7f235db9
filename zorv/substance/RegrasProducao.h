#pragma once
// Rules of a substance's production and reserve records and of their grades,
// apart from the windows. The numbers themselves are read by the common
// checks (RegrasLavra: year, positive quantity; RegrasListasRecurso: a plain
// decimal), each returning what the user is told.

#include "RegrasLavra.h"
#include "Numeros.h"
#include "RegrasListasRecurso.h"

#include <QString>

namespace msgTeor {
inline const QString semTeorProducao = QStringLiteral("Não há Teor de Produção.");
inline const QString semTeorReserva = QStringLiteral("Não há Teor das Substâncias.");
inline const QString selecioneGrid = QStringLiteral("Selecione um item do Grid.");
inline const QString emBranco = QStringLiteral("Não é possível gravar item em branco.");
inline const QString quantidadeMinerio = QStringLiteral("QUANTIDADE DE MINÉRIO");
inline const QString semUnidadeMinerio = QStringLiteral("Não é possível gravar a UNIDADE MINÉRIO em branco.");
} // namespace msgTeor

// The production class without a last year ("Anual").
inline constexpr qint64 kClasseAnual = 2;
inline bool classeSemAnoFim(qint64 classe) { return classe == kClasseAnual; }

// A quantity, grade or contained amount: empty passes (NULL); otherwise a
// Brazilian decimal ("2,5"), or "Campo numérico." and the box emptied.
inline std::optional<RecusaEntrada> confereNumero(const QString &texto) { return confereMedida(texto); }
