#pragma once
// The outcrop's field number, AFLO_CAMPO: the responsible's two-character
// code (a person's initials or a regional unit's code), "-", four digits,
// optionally "-" and one letter; at most nine characters, stored upper case,
// unique within a cost centre. The numbers of its samples and thin sections
// are cut from it by position, so an outcrop whose number changes renumbers
// them. Everything the program knows of that shape is here.

#include "db/Database.h"

#include <QChar>
#include <QString>

// What the field-number box does with one typed key.
struct TeclaNumeroCampo {
    enum Acao { Passa, Engole, EngoleFim, Substitui };
    Acao acao = Passa;
    QString texto; // Substitui: the box's new text (caret to the end)
};

class NumeroCampo {
public:
    static constexpr int kMaximo = 9;           // characters
    static constexpr int kSigla = 2;            // the responsible's code
    static constexpr int kPrimeiroDigito = 3;   // after "AR-" (positions from 0)
    static constexpr int kDigitos = 4;
    static constexpr int kBase = kPrimeiroDigito + kDigitos; // "AR-0001": a sample's number opens with it

    // The prefix a responsible's code gives the number: "AR" -> "AR-".
    static QString prefixo(const QString &sigla);
    // The responsible's code a number holds: its first two characters.
    static QString siglaDe(const QString &numero);
    // Whether a responsible's initials are the code of a regional unit
    // ('1C' to '3C', '1N' to '7N', '1S' to '4S'; blanks and case aside).
    static bool ehUnidade(const QString &iniciais);
    // The units' codes as an SQL list, "('1C', ...)".
    static const QString &unidadesSql();

    // A typed key at caret position `pos` (the number of characters before
    // the caret); `tecla` is the character, or '\b' for Backspace.
    static TeclaNumeroCampo tecla(const QString &texto, int pos, QChar tecla);
    // Leaving the box: one to three digits padded to four ("AR-12" becomes
    // "AR-0012"); a bare prefix or a longer text stays.
    static QString completa(const QString &texto);
    // Prefix, "-", four digits, optionally "-" and a letter (any case).
    static bool completo(const QString &numero);

    // Whether an outcrop other than `exceto` holds the number (any case) in
    // that cost centre.
    static bool emUso(db::Connection &cn, const QString &numero, const db::Value &centroCusto, qint64 exceto);
    // The samples of an edited outcrop follow its number in both databases,
    // and so do their thin sections: the cost centre's first four characters,
    // the code and the digits change; the sample-type letter and the final
    // letter stay; a NULL number stays NULL. `cn` is the main connection with
    // the petrography database attached as "pet".
    // The cost centre's name (a thin section's number opens with it); ""
    // for none.
    static QString nomeCentroCusto(db::Connection &cn, const db::Value &codigo);
    static void renumeraAmostras(db::Connection &cn, qint64 afloramento, const QString &numero,
                                 const QString &centroCusto);
};
