#pragma once
// Rules of the thin-section numbers and of the petrographic register, apart
// from the windows so they are tested without one.
//
// Field number: cost centre (4) "-" outcrop prefix (2) "-" sample-type letter
// "-" outcrop digits (4), then optionally "-" and the section's letter:
// 1523-AR-R-0001-A. Each part is taken as it stands; a shorter part makes the
// number shorter (an empty cost centre starts it with "-").
// Laboratory number: three letters A-Z, three digits, optionally a letter:
// AAA001A. Each box checks its own part when left.

#include "db/Database.h"

#include <QString>

// The sample-type letter of a thin section cut from a rock sample; the
// register lists rock samples only.
inline const QString kTipoAmostraRocha = QStringLiteral("R");

// Positions 1-14 of a thin-section field number.
QString numeroCampoLamina(const QString &centroCusto, const QString &numeroAfloramento,
                          const QString &tipoAmostra = kTipoAmostraRocha);
// The stored number: the base, and "-" with the letter when one is given.
QString numeroCampoCompleto(const QString &base, const QString &letra);

// What a laboratory-number box makes of its text: the text to keep (upper
// case, digits padded to three) or the message that refuses it.
struct CaixaLab {
    QString texto;
    QString mensagem; // empty: accepted
    bool aceito() const { return mensagem.isEmpty(); }
};
CaixaLab confereLetrasLab(const QString &texto);  // "abc" -> "ABC"
CaixaLab confereNumeroLab(const QString &texto);  // "7" -> "007"
CaixaLab confereLetraLab(const QString &texto);   // "b" -> "B"

namespace msgLamina {
inline const QString tresLetras = QStringLiteral("Por favor informe somente três letras.");
inline const QString tamanho = QStringLiteral("Tamanho inválido.");
inline const QString tresNumeros = QStringLiteral("Por favor informe somente três números.");
inline const QString umaLetra = QStringLiteral("Por favor informe somente uma letra.");
} // namespace msgLamina

// The sample field number kept by the register, cut from a sample-list entry
// "AR-0001-A (Granito)": nine characters when the eighth is "-", else seven.
QString numeroAmostraDaEntrada(const QString &entrada);

// Positions 1-14 of the number of a thin section of a main-database
// sample, from the sample's outcrop as stored now: its field number and its
// cost centre's name. What the window knows stands in for what is not
// stored: `centroCusto` for an outcrop without a cost centre, `numero` for a
// sample whose outcrop is not found.
QString baseLaminaGravada(db::Connection &principal, qint64 amostra, const QString &centroCusto,
                          const QString &numero);

// The first thin section of a registered sample (lowest key), or -1.
qint64 primeiraLamina(db::Connection &cn, qint64 amostra);
// The map-sheet code of an outcrop of the main database; empty when it has none.
QString folhaDoAfloramento(db::Connection &principal, qint64 afloramento);
