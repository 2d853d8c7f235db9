#pragma once
// Rules of a sample collected from a rock, apart from any window: its field
// number (the outcrop's seven-character prefix, optionally "-" and one letter
// A to Z), the duplicate rule within the rock, and the writes that keep the
// petrography register's copy of the number in step: an edited number and a
// deleted sample reach PET_CADASTRO in the same transaction as the main
// database.

#include "Declaracoes.h"
#include "db/Database.h"

#include <QString>
#include <QStringList>

namespace msgAmostra {
inline const QString duplicada =
    QStringLiteral("Já existe uma amostra com este mesmo número de campo para esta rocha.");
inline const QString semAmostra = QStringLiteral("Não há Amostra Coletada.");
inline const QString letraInvalida = QStringLiteral("A letra da amostra deve ser uma única letra, de A a Z.");
inline const QString semAfloramento = QStringLiteral("Não há afloramento selecionado.");
inline const QString descrita = QStringLiteral(
    "A amostra %1 não pode ser excluída: ela tem %2 na petrografia. Exclua primeiro essa descrição.");
inline const QString excluirComCarga =
    QStringLiteral("Deseja realmente excluir a amostra %1? Serão excluídos com ela: %2.");
} // namespace msgAmostra

// Schema name under which the petrography database is attached to the main
// connection for the two-database writes.
inline const QString kEsquemaPetrografia = QStringLiteral("pet");

// The sample number's prefix: the first seven characters of the outcrop's
// field number.
QString prefixoAmostra(const QString &numeroAfloramento);
// A prefix a sample number can start with: two characters (initials or a
// regional unit's code), "-", four digits.
bool prefixoValido(const QString &prefixo);
// The letter part of a stored number: from the ninth character on; a "0"
// there (old rows) is no letter.
QString letraDaAmostra(const QString &numero);
// A letter as stored: empty (no letter) or one letter A to Z, upper case.
bool letraValida(const QString &letra);
// The number to store: the prefix, then "-" and the letter when there is one.
QString numeroAmostra(const QString &prefixo, const QString &letra);
// Whether the number is a whole sample number (7 or 9 characters).
bool numeroAmostraValido(const QString &numero);

// The sample-number prefix of the rock's outcrop as stored; "" when the
// rock or its outcrop is not found.
QString prefixoDoAfloramentoGravado(db::Connection &cn, qint64 rocha);

// Whether another sample of the rock (any but `exceto`) carries this number.
bool existeAmostraIgual(db::Connection &cn, qint64 rocha, const QString &numero, qint64 exceto);

// On the main connection with the petrography database attached as
// kEsquemaPetrografia, inside the caller's transaction: the register's copy
// of an edited number (a sample not registered changes nothing), and the
// register row of a deleted sample.
void renumeraCadastroPetrografico(db::Connection &cn, qint64 amostra, const QString &numero);
// Refused (RecusaDaRegra) while a hand specimen or thin section of the
// sample stands: their rows would be left where no window reaches them.
void excluiCadastroPetrografico(db::Connection &cn, qint64 amostra);

// What hangs on a sample: its analyses and petrography register row, which
// its delete takes, and the described petrography (hand specimen, thin
// sections), which it must never leave behind.
struct CargaDaAmostra {
    QString numero;      // its field number
    int analises = 0;
    bool cadastro = false;
    bool mesoscopia = false;
    QStringList laminas; // the thin sections' field numbers
    bool descrita() const { return mesoscopia || !laminas.isEmpty(); }
    bool carrega() const { return analises > 0 || cadastro || descrita(); }
};
// `petrografia` is the petrography file's connection, or the main one with
// it attached under `esquema` (then "pet.").
CargaDaAmostra cargaDaAmostra(db::Connection &principal, db::Connection &petrografia, qint64 amostra,
                              const QString &esquema = QString());
// A described sample is not deleted: the box names what stands on it.
QString recusaExcluirAmostra(const CargaDaAmostra &c);
// A sample with analyses or a register row asks first, naming them.
QString perguntaExcluirAmostra(const CargaDaAmostra &c);
// The hub's delete: refused, asked or at once.
PreparoExclusao preparaExclusaoAmostra(qint64 amostra);

// Deletes a sample (its analyses go with it) and its petrography register row
// in one transaction over both databases. Throws on failure, leaving both as
// they were; RecusaDaRegra when, under the delete's lock, described
// petrography stands on the sample.
void excluiAmostra(db::Connection &principal, const db::Connection &petrografia, qint64 codAmostra);
// The same over the shared connections.
void excluiAmostra(qint64 codAmostra);
