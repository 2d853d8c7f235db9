#pragma once
// The rock type's class letter and fragmentary flag, which open or close five
// lists of the rock complements: enclaves, metamorphism, sediment and ripple
// marks by the class, the fragmentary rock by the flag.

#include "db/Database.h"

#include <QString>
#include <optional>

namespace msgClasse {
inline const QString classe = QStringLiteral("Ocorreu um erro na verificação da classe da rocha.");
inline const QString indFrag = QStringLiteral("Ocorreu um erro na verificação do IND_FRAG da rocha.");
} // namespace msgClasse

// The class letter of a rock type: "I" for class 1 (igneous), "M" for 2
// (metamorphic), "S" for 4 to 6 (sedimentary), "" for class 3, a NULL class
// or a type without a row. Throws for any other class value.
QString classeRocha(db::Connection &cn, qint64 tipoRocha);
// The fragmentary flag of a rock type in upper case ("S" marks a fragmentary
// type); "" for a NULL flag or a type without a row.
QString indFragRocha(db::Connection &cn, qint64 tipoRocha);

// Which gated lists a rock with this class letter and flag may use; the
// letters compare exactly ("" opens the four class-gated lists).
struct ListasDaRocha {
    bool enclaves = false;
    bool metamorfismo = false;
    bool sedimento = false;
    bool marcaOndulada = false;
    bool fragmentaria = false;
};
ListasDaRocha listasDaRocha(const QString &classe, const QString &indFrag);

// The rock window's questions, about the type selected in its rock-type
// combo at the moment of the call (not the stored row); an untouched combo
// that shows nothing for a stored type its list lost stands for that type. A
// failure (no type selected, no rock window, the lookup failing, a class
// outside 1 to 6) shows its support report and answers "".
// Each reads in a part of the user's step and shows its report after it;
// given up, "".
QString VerificaClasseRocha();
QString VerificaIndFragRocha();
// Both questions read in one part, then each failure's report shown: the
// lists they open; nothing when the read was given up.
std::optional<ListasDaRocha> leListasDaRocha();
