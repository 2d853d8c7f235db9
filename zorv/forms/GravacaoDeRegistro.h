#pragma once
// The save of a record window's row, apart from the window. The window hands
// it its declaration, what it read field by field and what the user changed
// (CampoEntregue), the companion rows its checks prepared and the hooks of
// what it adds; one run does the files in order, the transaction, the row
// read again under the write lock, the one-per-parent, unique and stored-row
// checks, the conflict check, the writes and the commit, and says what came
// of it (Resultado). A run builds all its state afresh, so a run that met a
// lock (db::Ocupado, rolled back) is simply run again from the same inputs.
// It shows nothing: the window shows the boxes the outcome calls for.

#include "FichaDeRegistro.h"
#include "Vinculo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

// The row shown: read by key, not the whole table.
class LinhaLida {
public:
    bool eof() const { return m_valores.isEmpty(); }
    db::Value valor(const QString &coluna) const { return m_valores.value(coluna.toUpper()); }
    bool isNull(const QString &coluna) const { return valor(coluna).isNull(); }
    void limpa() { m_valores.clear(); }
    void le(const db::Statement &st);
    bool operator==(const LinhaLida &) const = default;

private:
    QHash<QString, db::Value> m_valores;
};

// The row of `chave` (and of the owner `dono`, when the row has one) as
// stored now; empty when there is none.
void leRegistro(db::Connection &cn, const registro::Ficha &f, qint64 chave, const std::optional<db::Value> &dono,
                LinhaLida &linha);
// The same, of the owner the declaration names now (a window's read).
void leRegistro(db::Connection &cn, const registro::Ficha &f, qint64 chave, LinhaLida &linha);
// The owner the declaration names now; nothing for a row without one.
std::optional<db::Value> donoDeclarado(const registro::Ficha &f);
// The key of the row stored for a parent (Ficha::umPorPai), if any.
std::optional<qint64> linhaDoPai(db::Connection &cn, const registro::Ficha &f, const db::Value &pai);
// The delete: the row and what the window deletes beside it, in one
// transaction.
void excluiRegistro(db::Connection &cn, const registro::Ficha &f, qint64 chave,
                    const std::function<void(db::Connection &, qint64)> &extra);

// The captions a conflict names a field by (`.chamado`, else its input's
// label, else its required name) and an input of a composed value by, as
// the window's layouts place them now.
QString legendaDoCampo(const CampoDeRegistro &c);
QString legendaDoInsumo(const InsumoComposto &i);

// A field as read: the value and its input's state when the row was shown
// (its binding's estado).
struct CampoLido {
    db::Value valor;
    QString estado;
    bool esquecido = false;   // a rule emptied the input: changed
    QList<db::Value> insumos; // a composed value's inputs of this row, as read
};

// A field as the window hands it to the save.
struct CampoEntregue {
    const CampoDeRegistro *campo = nullptr;
    // The value as read, while the field is untouched since its row was
    // read; nothing for a field changed here or a new row.
    std::optional<db::Value> intocado;
    // As read, when the row being saved is the one read: what another
    // user's change is told by.
    std::optional<CampoLido> lido;
    // A composed value's inputs changed here (all of this row's, for a
    // new row).
    QList<bool> insumosMudados;
    // What the input gave when the user confirmed, and each of a composed
    // value's inputs then: a run that meets a lock and runs again writes
    // exactly what was confirmed, whatever the widgets hold meanwhile.
    std::optional<db::Value> confirmado;
    QList<db::Value> insumosConfirmados;
    // A composed value's parent reads, each bound to its parent then
    // (InsumoComposto::pai); empty for this row's own inputs.
    QList<InsumoComposto::LeituraDoPai> paisConfirmados;
    // The captions a conflict names the field and its inputs by, taken with
    // the values (only for a field as read: no conflict is told otherwise),
    // so the run reads no layout.
    QString legenda;
    QStringList legendasDosInsumos;

    bool mudou() const { return !intocado.has_value(); }
    // What the save writes for a plain field: the value as read while
    // untouched (a code its list lost included), else what the input gave
    // when the user confirmed. Never the input now: a field not confirmed
    // is a fault of the caller, and fails the save.
    db::Value valor() const;
    // Takes the inputs' values and the captions now, once.
    void confirma();
};

// Taken when a new row begins (one row per parent): the parent, and whether
// it had a row then.
struct PaiNoInicio {
    db::Value valor;
    bool tinhaLinha = false;
};

class GravacaoDeRegistro {
public:
    enum class Desfecho {
        Feita,           // committed
        Falhou,          // rolled back on an error: `erro`
        Recusada,        // a check over stored rows refused it: `impedimento`
        Excluido,        // the row is gone (or an update touched no row)
        PaiExcluido,     // the parent in the other file is gone
        GravadoPorOutro, // another user's row for the parent or unique values: `chaveDoOutro`, `texto`
        Conflito,        // a field changed here and by another user: `texto` names them
    };
    struct Resultado {
        Desfecho desfecho = Desfecho::Feita;
        qint64 chave = 0; // Feita: the row's key (a new row's own)
        LinhaLida gravada; // Feita: the row as written, read before the commit
        std::optional<registro::Impedimento> impedimento;
        qint64 chaveDoOutro = 0;
        QString texto;
        std::exception_ptr erro;
        // Falhou before the transaction, attaching the parent's file: never
        // the window's own failure (trataFalhaGravacao).
        bool falhaNoAnexo = false;
    };
    struct Entrada {
        bool inclusao = false;
        qint64 chave = 0;                  // the stored row's, for an update
        std::vector<CampoEntregue> campos; // every declared field, in order
        std::optional<PaiNoInicio> paiNoInicio;
        QList<registro::GravaCompanheira> companheiras; // a new row's
        // What the declaration reads from other windows (Ficha::dono,
        // PaiEmOutroBanco::valor), taken when the user confirms: the owner
        // and the parent another window shows may change while a run waits
        // for a lock, and the row goes where it was confirmed.
        std::optional<db::Value> dono;
        std::optional<db::Value> paiEmOutroBanco;
        void confirma(const registro::Ficha &f);
    };

    // What a window adds, inside the transaction: its checks over stored
    // rows (after the save's own; they show nothing) and its own rows
    // (after the row and its companions, under the row's key).
    std::function<std::optional<registro::Impedimento>(db::Connection &, bool inclusao)> confereGravados;
    std::function<void(db::Connection &, bool inclusao, qint64 chave)> gravaExtra;

    // `ficha` and the fields must outlive the save.
    GravacaoDeRegistro(const registro::Ficha &ficha, db::Connection &cn, Entrada entrada);

    // One try. db::Ocupado goes through, with everything rolled back and
    // detached: run it again.
    Resultado executa();

    // For the hooks, inside a run: whether the field changed here (or the
    // row is new); whether the save writes a column; the value the save
    // gives a field (a composed one from what is stored now, an untouched
    // one as stored now); whether it writes it (changed here, or a value
    // that follows a parent row made again of its inputs as stored now and
    // found out of step with what is stored).
    bool mudouAqui(const CampoDeRegistro &c) const { return entregue(c).mudou(); }
    bool gravaColuna(const QString &coluna) const;
    db::Value valorNaGravacao(const CampoDeRegistro &c, db::Connection &cn) const;
    bool escreve(const CampoDeRegistro &c, db::Connection &cn) const;

    // The parent and whether it has a row now, for a new row's beginning.
    std::optional<PaiNoInicio> paiAgora() const;
    // The owner as confirmed; nothing for a row without one.
    const std::optional<db::Value> &dono() const;

private:
    // The captions of a conflict: fields both users changed; fields only the
    // other user changed in a unit this save changes (a composed value's
    // inputs); this save's own inputs of such a unit.
    struct Conflitos {
        QStringList pelosDois, soPeloOutro, soNestaTela;
        bool vazio() const { return pelosDois.isEmpty() && soPeloOutro.isEmpty(); }
        QString texto() const;
    };
    const CampoEntregue &entregue(const CampoDeRegistro &c) const;
    db::Value valorNaGravacao(const CampoEntregue &e, db::Connection &cn) const;
    bool escreve(const CampoEntregue &e, db::Connection &cn) const;
    std::optional<db::Value> valorDoPai() const;
    bool paiExiste() const;
    // The first unique set this save writes whose values a row of another
    // key holds: that row's key and the box's text.
    std::optional<std::pair<qint64, QString>> unicoDeOutro() const;
    // The row written: the new row whole; a stored row (`agora`, read again
    // under the write lock) only in the fields changed here; a field changed
    // here and by another user since the read: nothing written, the
    // captions given.
    Desfecho grava(const LinhaLida &agora, Conflitos &conflitos) const;

    const registro::Ficha &m_ficha;
    db::Connection &m_cn;
    const Entrada m_entrada;
    // The row read again under the write lock, while a run goes on.
    const LinhaLida *m_agora = nullptr;
};
