#pragma once
// How a record window binds each kind of field to its column: one binding
// per kind (a box's text, a decimal, an integer, a lookup, a tick, a value
// the window computes), each knowing how its input shows a stored value,
// what it gives for the column, how its state is described and whether it
// is empty. The window's steps call the binding; none of them asks a kind.

#include "db/Database.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class QWidget;
class LinhaLida;
struct CampoDeRegistro;

// An input's text: a box's, a combo's current text; empty for others.
QString textoDaEntrada(const QWidget *w);
// Writes a text as a box or a text combo takes it.
void escreveTextoEntrada(QWidget *w, const QString &t);
// What an input holds, as the window compares it before and after: a
// combo's entry (its code, whether it has one) and text, a box's text, a
// tick. One description for both snapshots (the fields as read, the typing
// before the first touch): a list the window trims or fills again around
// the same entry is no change; a rule that refills it for another choice
// says so (RecordWindow::esqueceLido).
QString estadoDaEntrada(const QWidget *w);
// Nothing chosen (a lookup's blank entry or none) or only blanks typed.
bool entradaVazia(const QWidget *w);

// The columns (upper case) the table declares as decimal numbers.
QSet<QString> colunasDecimais(db::Connection &cn, const QString &tabela);
// A field over one of them takes its binding's decimal way: its box reads
// and writes decimals, "." typed as ",".
void segueColunaDecimal(CampoDeRegistro &c, const QSet<QString> &decimais);

class Vinculo {
public:
    virtual ~Vinculo() = default;

    static const Vinculo &texto();
    static const Vinculo &decimal();
    static const Vinculo &inteiro();
    static const Vinculo &lookup();
    static const Vinculo &marca();
    static const Vinculo &valor();
    static const Vinculo &composto();

    // The input the user sets the value in (a computed value's box); null
    // for a value without one.
    virtual QWidget *entrada(const CampoDeRegistro &c) const;
    // Whether the field has a state to keep when its row is shown.
    virtual bool temEstado(const CampoDeRegistro &c) const { return entrada(c) != nullptr; }
    // Reads the input's list (no widget touched) and gives what shows it
    // (no statement run); empty for a kind without a list.
    virtual std::function<void()> le(const CampoDeRegistro &, db::Connection &) const { return {}; }
    // Both at once, for a caller outside a step.
    void preenche(const CampoDeRegistro &c, db::Connection &cn) const
    {
        if (const std::function<void()> mostra = le(c, cn))
            mostra();
    }
    // Shows a stored value (never NULL: a NULL leaves the input as it was).
    virtual void mostra(const CampoDeRegistro &, const db::Value &) const {}
    // What the input gives for the column now.
    virtual db::Value valor(const CampoDeRegistro &c) const = 0;
    // The input's state, as the snapshots compare it.
    virtual QString estado(const CampoDeRegistro &c) const { return estadoDaEntrada(entrada(c)); }
    // Whether the field still holds what was read: its state then, the
    // value as read.
    virtual bool comoLido(const CampoDeRegistro &c, const db::Value &, const QString &estadoLido) const
    {
        return estado(c) == estadoLido;
    }
    // Empty for a required check (a tick never is).
    virtual bool vazia(const CampoDeRegistro &c) const { return entradaVazia(entrada(c)); }
    // Its text reads as a number of its kind ("Campo numérico." otherwise).
    virtual bool leNumero(const CampoDeRegistro &c) const;
    // The binding over a column the table declares as a decimal number
    // (a text box reads and writes the decimal way); null: left alone.
    virtual const Vinculo *emColunaDecimal() const { return this; }

    // A composed value (CampoDeRegistro::insumos): which of its inputs
    // this window changed since their state `estadoLido` (all, for a new
    // row), one flag an input; empty for the other kinds.
    virtual QList<bool> mudadosAqui(const CampoDeRegistro &, const QString & /*estadoLido*/) const { return {}; }
    // Its value from each input changed here, every other one as stored
    // now (`agora`: the row read again under the write lock; a parent's
    // value through the connection). `daqui`: each input's value as this
    // window gave it when the user confirmed (InsumoComposto::daqui then);
    // `pais`: each parent's read, bound then (InsumoComposto::pai).
    virtual db::Value valorAgora(const CampoDeRegistro &c, db::Connection &, const LinhaLida &,
                                 const QList<bool> & /*mudados*/, const QList<db::Value> & /*daqui*/,
                                 const QList<std::function<db::Value(db::Connection &)>> & /*pais*/) const
    {
        return valor(c);
    }
};

// One input of a composed value.
struct InsumoComposto {
    // Where this window sets it; none for a parent row's value, which this
    // window never changes.
    QList<QWidget *> entradas;
    // The value as this window gives it.
    std::function<db::Value()> daqui;
    // The value as stored now: from the window's own row (read again under
    // the write lock) or from a parent row through the connection.
    std::function<db::Value(db::Connection &, const LinhaLida &)> gravado;
    // The caption a conflict names it by; without one, its first input's.
    QString legenda;
    // A parent row's value: called when the user confirms, it gives the
    // read of that row as stored now, bound to the parent the window names
    // then (which other windows may change while the save waits).
    using LeituraDoPai = std::function<db::Value(db::Connection &)>;
    std::function<LeituraDoPai()> pai;
    bool doPai() const { return entradas.isEmpty(); }
};

// An input bound to a column, declared by the window.
struct CampoDeRegistro {
    const Vinculo *vinculo = &Vinculo::texto();
    QWidget *widget = nullptr;
    QString coluna;                 // empty: not written nor shown
    QString nomeObrigatorio;        // set: mandatory, named in the message
    bool numerico = false;          // "Campo numérico." for a non-number
    bool vazioNulo = true;          // empty text: NULL (else '')
    bool naAlteracao = true;        // written by the UPDATE too
    db::Value marcado = 1, desmarcado = 0;
    std::function<db::Value()> valor; // Valor: computed at save
    QList<QWidget *> rotulos;       // labels that follow the input's state
    std::function<bool()> confere;  // extra check: shows its message, false stops
    // Lookup
    db::Connection *cnLookup = nullptr;
    QString sqlLookup;
    bool branco = false;
    std::function<db::Params()> paramsLookup;
    std::function<QString(const db::Statement &)> textoLookup;
    // The caption a conflict names the field by; without one, the
    // input's own label.
    QString legenda;
    // Valor: the input the value is read from (a box, a combo), bound to
    // the column like a declared one: a decimal column's box takes "."
    // as ",", and an untouched input saves the value as read. Without
    // one the value is written as computed at each save (an owner's
    // key, a number the window composes).
    QWidget *caixa = nullptr;
    // Composto: its inputs and what it makes of their values (in order).
    QList<InsumoComposto> insumos;
    std::function<db::Value(const QList<db::Value> &)> compoe;

    CampoDeRegistro &obrigatorio(const QString &nome) { nomeObrigatorio = nome; return *this; }
    CampoDeRegistro &rotulo(QWidget *w) { rotulos << w; return *this; }
    CampoDeRegistro &regra(std::function<bool()> f) { confere = std::move(f); return *this; }
    CampoDeRegistro &chamado(const QString &l) { legenda = l; return *this; }
    CampoDeRegistro &vazioComoTexto() { vazioNulo = false; return *this; }
    CampoDeRegistro &soNaInclusao() { naAlteracao = false; return *this; }
    CampoDeRegistro &semNumero() { numerico = false; return *this; }
    CampoDeRegistro &daCaixa(QWidget *w) { caixa = w; return *this; }
    CampoDeRegistro &parametros(std::function<db::Params()> f) { paramsLookup = std::move(f); return *this; }
    CampoDeRegistro &textoEntrada(std::function<QString(const db::Statement &)> f)
    {
        textoLookup = std::move(f);
        return *this;
    }
};
