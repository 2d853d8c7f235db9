#pragma once
// Rules of a resource's ore bodies, metallogeny and mining-title processes,
// apart from their windows: the checks of a typed measure, year and process
// number, and the metallogeny cascade (process -> classification -> deposit
// model -> mineralization type).

#include "LookupCombo.h"
#include "db/Database.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>


// A typed entry refused: the information box's text; the box is emptied
// when `esvazia` (a value the user must type again, not just complete).
struct RecusaEntrada {
    QString mensagem;
    bool esvazia = false;
    bool operator==(const RecusaEntrada &) const = default;
};

// ---- ore bodies -------------------------------------------------------------

// The upper bound of a measure and the name its message gives it.
struct FaixaMedida {
    double maximo;
    QString nome; // "AZIMUTE": "AZIMUTE fora do intervalo."
};
inline const FaixaMedida kFaixaAzimute{360, QStringLiteral("AZIMUTE")};
inline const FaixaMedida kFaixaAngulo{90, QStringLiteral("ÂNGULO")};

// A measure box: empty passes (stored NULL); otherwise a Brazilian decimal
// ("2,5") at most the bound, when there is one (the bound itself passes, no
// lower bound). The range is checked on the value the number rule read.
std::optional<RecusaEntrada> confereMedida(const QString &texto, const FaixaMedida *faixa = nullptr);
// The stored value of a measure that passed: NULL when empty.
db::Value valorMedida(const QString &texto);

// A year: digits only ("Campo numérico." for a sign, a comma or letters),
// exactly four of them ("O Ano deve ter 4 dígitos."); both empty the box.
// Blanks around it are ignored. Empty: refused with `emBranco` when given
// (a required year), otherwise it passes.
std::optional<RecusaEntrada> confereAno(const QString &texto, const QString &emBranco = {});

// ---- mining-title processes -------------------------------------------------

// The year: required, digits only, exactly four of them.
std::optional<RecusaEntrada> confereAnoProcesso(const QString &ano);
// The process number: required, digits only.
std::optional<RecusaEntrada> confereNumeroProcesso(const QString &numero);

// ---- metallogeny ------------------------------------------------------------

// Classes 9 to 16 offer deposit models; every other class offers its
// mineralization types directly.
bool classeTemModelos(qint64 classe);

// The cascade over four lookup lists. Each step runs when its list's
// selection changes, by the user or by code: a process fills the
// classifications of its group; a classification empties the model and type
// lists and fills one of them; a model fills its types. None of the three
// lower lists gets a blank entry. A read given up puts the choice back on
// the one the lower lists were filled for, and leaves them as they were.
class CascataMetalogenia : public QObject {
    Q_OBJECT
public:
    CascataMetalogenia(db::Connection &cn, LookupCombo *processo, LookupCombo *classe, LookupCombo *modelo,
                       LookupCombo *tipo, QObject *parent = nullptr);

    // A failed read; the list it was for stays empty.
    std::function<void(const std::exception &)> aoFalhar;

private:
    db::Connection &m_cn;
    LookupCombo *m_processo, *m_classe, *m_modelo, *m_tipo;
};
