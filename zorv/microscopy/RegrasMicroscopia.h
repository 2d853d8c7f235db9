#pragma once
// The thin section the microscopy describes, and the hub's gate: a section
// is described under the microscope once it is classified, or at once when
// its section type is the one described without classification (code 3).

#include "db/Database.h"

#include <QString>
#include <optional>

namespace msgMicro {
inline const QString nomeRocha = QStringLiteral("Ocorreu um erro na verificação do nome da rocha.");
inline const QString tipoLamina = QStringLiteral("Ocorreu um erro na verificação do tipo da lâmina.");
inline const QString indisponivel =
    QStringLiteral("Esta função ainda não está disponível nesta versão do aplicativo.");
} // namespace msgMicro

// The key of the thin section the thin-section register shows; 0 when it
// shows none or is not there.
qint64 laminaMicroscopia();
// The same as a value to store: NULL without a section, so a row can never
// be written for no section.
db::Value laminaParaGravar();

// Whether the section has a classification (whatever its rock type).
bool temClassificacao(db::Connection &cn, qint64 lamina);
// The section's type code as upper-case text; "" without a row or a type.
QString tipoLamina(db::Connection &cn, qint64 lamina);
// Whether the gated lists open: classified, or a type that reads exactly "3".
bool listasAbertas(bool classificada, const QString &tipo);

// The hub's two questions about the current section, on the petrography
// database, read in one part of the user's step, then whether the gated
// lists open. A failure shows its support report afterwards and answers
// false and "" (the gate then stays closed unless the other answer opens
// it). Nothing when the read was given up.
std::optional<bool> leListasAbertas();
