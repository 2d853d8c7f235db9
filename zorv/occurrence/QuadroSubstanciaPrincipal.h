#pragma once
// The resource window's frame " Substância  principal": the main substance
// a new resource is saved with (substance, genetic type, the one importance
// of code 1, geochronology method, age of mineralization). The rules it
// applies are RegrasRecurso's; the window declares it as the companion of a
// new resource.

#include "LookupCombo.h"
#include "RegrasRecurso.h"

#include <QList>
#include <QObject>
#include <optional>

class QGroupBox;
class QLineEdit;

class QuadroSubstanciaPrincipal : public QObject {
public:
    // The frame built in the window; this a child of it.
    explicit QuadroSubstanciaPrincipal(QWidget *janela);

    QGroupBox *quadro; // "fraSubstancia"
    LookupCombo *cbSubstancia;
    LookupCombo *cbTipoGenetico;
    LookupCombo *cbImportancia;
    LookupCombo *cbMetGeocron;
    QLineEdit *txtIdaMin;
    // The inputs, in the order the window enables them.
    QList<QWidget *> entradas() const;

    // PREENCHE_COMBOS_SUBSTANCIA: the four lists read (le, no widget
    // touched), then shown.
    struct Listas {
        LookupCombo::Entradas substancias, tiposGeneticos, importancias, metodos;
    };
    static Listas le(db::Connection &cn);
    void preenche();
    // VALIDA_SUBSTANCIA: the row to write, or nothing after the refusal's
    // message (focus on the input; an age that is no number emptied). A
    // check that cannot run is reported and stops the save.
    std::optional<SubstanciaPrincipal> valida();
};
