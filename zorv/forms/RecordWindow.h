#pragma once
// The record window: shows and edits one row of one table. A window declares
// its table, key, inputs bound to columns, lookups, checks and its choice at
// each variation point (Ficha); the steps of load, "&Novo", "&Alterar",
// "Cancela&r", "&Confirmar", "A&pagar" and "&Sair" live here once.
//
// Public state pk and acao are static members of each concrete window class
// (RecordWindowT<frmX>::pk, reached as frmX::pk), so they keep their values
// across unload and load and writing them never loads the window.

#include "Declaracoes.h"
#include "FichaDeRegistro.h"
#include "GravacaoDeRegistro.h"
#include "Vinculo.h"
#include "ListaDetalhe.h"
#include "LookupCombo.h"

#include <QHash>
#include <QPointer>
#include <deque>
#include <optional>
#include <utility>

class ListWindow;
class VigiaDigitacao;

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShortcut;

class RecordWindow : public Form, public ComGrid {
    Q_OBJECT
public:
    // The declaration's types (FichaDeRegistro.h).
    using TesteCarga = registro::TesteCarga;
    using AposExcluir = registro::AposExcluir;
    using ApagarEmEdicao = registro::ApagarEmEdicao;
    using BotaoGravar = registro::BotaoGravar;
    using Ficha = registro::Ficha;
    using Impedimento = registro::Impedimento;

    // An input bound to a column, with its kind's binding (Vinculo.h).
    using Campo = CampoDeRegistro;

    QPushButton *cmdAdd;
    QPushButton *cmdEdit;
    QPushButton *cmdDelete;
    QPushButton *cmdSalvar;   // named cmdUpdate or cmdOK by the window
    QPushButton *cmdCancel;
    QPushButton *cmdSair;
    LinhaLida rsT;

    void PREENCHE_COMBOS();
    bool ABRE_TABELA();
    void MOSTRA_REGISTRO();
    void HABILITA_CAMPOS(bool navegar);

    // The buttons' steps. A window whose button departs from the common step
    // overrides it and calls the base where it agrees.
    virtual void Novo();
    virtual void Alterar();
    virtual void Cancelar();
    virtual bool Confirmar();
    virtual void Apagar();
    void Sair() { unload(); }
    // A loaded window asked for a key (a list beside it): the row of
    // `chave` in browse mode, or a new row when chave <= 0; given up, the
    // window stays on its row, key included.
    void mostraChave(qint64 chave);
    void mostraChave() { mostraChave(m_pk); } // the key pk holds

    // The detail lists (ListaDetalhe.h), rebuilt for the current key; a
    // detail editor's unload calls both. Nothing without detail lists.
    void MONTA_GRID() override;
    void PREENCHE_GRID() override;

    const Ficha &ficha() const { return m_ficha; }
    Form *janelaMae() const override { return m_ficha.pai ? m_ficha.pai() : nullptr; }
    bool emNovoRegistro() const override { return m_edicao && m_acao == 1; }
    const db::Connection *banco() const override { return &conexao(); }
    bool emEdicao() const { return m_edicao; }
    // In edit mode, an input the user has touched holds another value than
    // it held before the first touch: closing would lose it.
    bool digitacaoPendente() const;
    // The user gave up what was typed (a "Cancela&r" that closes the window).
    void descartaDigitacao();
    qint64 chaveAtual() const { return m_pk; }
    int acaoAtual() const { return m_acao; }

protected:
    RecordWindow(const QString &nome, qint64 &pk, int &acao);

    // Declarations, made in the window's constructor.
    void declara(const Ficha &f);
    Campo &texto(QWidget *caixa, const QString &coluna);       // QLineEdit or QPlainTextEdit
    // The box also takes the "." key as "," (filtraDecimal, Teclado.h).
    Campo &decimal(QLineEdit *caixa, const QString &coluna);
    Campo &inteiro(QLineEdit *caixa, const QString &coluna);
    Campo &lookup(LookupCombo *combo, const QString &coluna, const QString &sql, bool branco,
                  db::Connection *cn = nullptr);
    Campo &marca(QCheckBox *caixa, const QString &coluna, db::Value marcado = 1, db::Value desmarcado = 0);
    Campo &valor(const QString &coluna, std::function<db::Value()> f);
    // A value composed from inputs (Vinculo::composto): written when an
    // input changed here, from each input changed here and every other
    // one as stored now, read under the write lock (one with a parent's
    // input also when, untouched, its inputs as stored now make another
    // value than the one stored: it follows its parent); a conflict when an
    // input of this row changed here and one changed there (the inputs
    // are one unit), naming those the other user changed. Without a
    // column it is not written: the window asks for it in its extras
    // (mudouAqui, valorNaGravacao).
    Campo &composto(const QString &coluna, QList<InsumoComposto> insumos,
                    std::function<db::Value(const QList<db::Value> &)> f);
    // An input of this row: its inputs, its value here, its column.
    static InsumoComposto daColuna(QList<QWidget *> entradas, const QString &coluna, std::function<db::Value()> daqui);
    // A parent row's value, read through the connection inside the save;
    // `contexto` (what the window knows of it) stands in when the row is
    // not found. `pai`, called when the user confirms, gives the read bound
    // to the parent the window names then (InsumoComposto::pai).
    static InsumoComposto doPai(std::function<InsumoComposto::LeituraDoPai()> pai,
                                std::function<db::Value()> contexto = {});
    // A read that names no parent of the window's (one parent, whatever
    // the window shows).
    static InsumoComposto doPai(InsumoComposto::LeituraDoPai gravado, std::function<db::Value()> contexto = {});
    void chaveEm(QLineEdit *caixa) { m_caixaChave = caixa; }
    // Buttons of the window's own, enabled in browse mode only.
    // A button of the window's own after "A&pagar"; usable while browsing
    // only, unless `tambemEmEdicao` (then in both modes).
    QPushButton *botaoExtra(const QString &nome, const QString &texto, const QString &dica,
                            bool tambemEmEdicao = false);
    // A list of the shown row's details; the window places the frame.
    ListaDetalhe *detalhe(const ListaDetalhe::Declaracao &d);
    // Where the window puts its frames, below the button bar.
    QBoxLayout *corpo() const { return m_corpo; }

    // "Cancela&r" (the common one, or a window's own): the row as stored
    // now read (another user's, after a save refused for it), then browse
    // mode with it shown, or `semLinha` run when there is no stored row.
    // Given up: false, edit mode and the typing as they were.
    bool voltaAoGravado(const std::function<void()> &semLinha);
    // A failed check: the message, the focus to the input, false.
    bool recusa(QWidget *w, const QString &mensagem);

    // A companion row: a row of another table saved with each new row of the
    // window, in the save's one transaction, right after the window's own
    // row and under its new key (the outcrop's first rock, the resource's
    // main substance). `confere` reads and checks the companion's inputs
    // after the window's own checks; it shows its own message and gives
    // nothing to stop the save. `grava` writes what it gave. `quadro`, when
    // given, holds the companion's inputs: shown while the window has no
    // stored row (pk <= 0), hidden once it has one.
    template <class Linha>
    void companheira(QWidget *quadro, std::function<std::optional<Linha>()> confere,
                     std::function<void(db::Connection &, qint64, const Linha &)> grava)
    {
        m_companheiras.push_back({quadro, [confere = std::move(confere), grava = std::move(grava)]() -> registro::GravaCompanheira {
                                      std::optional<Linha> linha = confere();
                                      if (!linha)
                                          return {};
                                      return [grava, l = std::move(*linha)](db::Connection &cn, qint64 chave) {
                                          grava(cn, chave, l);
                                      };
                                  }});
    }

    // Hooks where a window really differs.
    virtual bool verificaRegistro() { return true; }              // after the inputs' checks
    // A check over stored rows (a number already used, the sheet's rights),
    // run again inside the save's write transaction, so that two users
    // saving at once cannot both pass it. It shows nothing: the refusal is
    // shown after the rollback, the focus to its input.
    virtual std::optional<Impedimento> confereGravados(db::Connection &, bool /*inclusao*/) { return std::nullopt; }
    // A rule's read inside confereGravados: when it fails, the save's
    // support report says the rule's own sentence.
    template <class F> auto comFrase(const QString &frase, F &&regra)
    {
        m_fraseDaRegra = frase;
        auto r = regra();
        m_fraseDaRegra.clear();
        return r;
    }
    virtual void gravaExtra(db::Connection &, bool /*inclusao*/, qint64 /*chave*/) {} // same transaction
    virtual void excluiExtra(db::Connection &, qint64 /*chave*/) {} // same transaction
    // Before the delete question: false refuses the delete at once (the
    // window tells why), so the user is never asked about a delete that
    // cannot happen.
    virtual bool confereExclusao() { return true; }
    // Around a delete the user confirmed: before its transaction (false stops
    // it; the window reports) and after it, whatever came of it.
    virtual bool antesDeExcluir() { return true; }
    virtual void depoisDeExcluir() {}
    virtual void reescreveCabecalho();
    virtual void aoCarregar() {}                 // final steps of the load
    virtual void aoNovo() {}
    // "&Novo" and "&Alterar": the edit mode's own reads, run in the
    // switch's read (troca) after the row and the list beside; what they
    // read is kept for aoEditar, once the mode is switched.
    virtual void antesDeEditar(bool /*novo*/) {}
    virtual void aoEditar(bool /*novo*/) {}
    // The list behind or beside the window, read with every switch of mode.
    virtual ListWindow *vizinha() const { return nullptr; }
    virtual void aoMostrar() {}                  // end of MOSTRA_REGISTRO
    virtual void aoHabilitar(bool /*navegar*/) {}
    virtual bool podeApagar() const { return true; }
    // A failed save (rolled back): true when the window reported it itself;
    // otherwise the support report with the save sentence follows.
    virtual bool trataFalhaGravacao(const std::exception &) { return false; }
    // End of "A&pagar", whatever happened (no row, Cancel, failure, done).
    virtual void aposApagar() {}
    // The window has just been left without a stored row (its row deleted
    // here, or found deleted by another user at a save) and stays loaded:
    // what the window's own buttons make of that.
    virtual void aoFicarSemRegistro() {}
    virtual void aoDescarregar() {}

    void Form_Load() override;
    void Form_Unload() override;
    // Something typed and not saved: the window comes forward and asks
    // (OK leaves it, Cancel keeps it).
    bool podeDescarregar() override;

    // Whether the save writes this column: a new row, or a field bound to it
    // changed since the row was read (for what a window writes beside it).
    bool gravaColuna(const QString &coluna) const;
    // Whether a field (a composed value: one of its inputs) changed here,
    // or the row is new.
    bool mudouAqui(const Campo &c) const;
    // Inside the save's transaction (confereGravados, gravaExtra), the
    // save's answers (GravacaoDeRegistro): the value it gives the field, a
    // composed one from what is stored now, an untouched one as stored now;
    // whether it writes the field.
    db::Value valorNaGravacao(const Campo &c, db::Connection &cn) const;
    bool escreve(const Campo &c, db::Connection &cn) const;
    // The owner the save writes under (Ficha::dono as confirmed).
    db::Value donoNaGravacao() const;

public:
    // Whether the input holds a value for the save: a listed entry or a
    // text, or, untouched since the row was shown, a stored value it could
    // not show (a code its list no longer offers). The checks of a
    // required input ask this, not the combo.
    bool preenchido(const QWidget *entrada) const;
    // The captions a conflict box may name: each field's, and each input
    // of a composed value's.
    QStringList legendas() const;
    // A rule of the window emptied the input on purpose (a choice rules its
    // value out): the save writes what it shows now, not the value as read.
    void esqueceLido(const QWidget *entrada);

private:
    // The fields as read: what MOSTRA_REGISTRO showed, field by field, the
    // value as read and the state of its input then (its binding's
    // estado). At the save, a field whose state is unchanged writes the
    // value as read (a code its list lost included); a changed one writes
    // what it shows.
    QHash<const Campo *, CampoLido> m_camposLidos;
    qint64 m_chaveLida = 0;
    void guardaCamposLidos();
    // The value as read, when the field is untouched since the row of this
    // key was shown; nothing otherwise (a new row, a changed field).
    std::optional<db::Value> lidoIntocado(const Campo &c) const;
    // A composed value's inputs changed here (all, for a new row).
    QList<bool> insumosMudados(const Campo &c) const;
    // An input of a field untouched since it was read, whose value as read
    // fills it.
    bool lidoPreenche(const QWidget *entrada) const;
    // What the save is handed: the mode, the key, each field as read and
    // as changed here with its captions, the parent when the entry began,
    // the owner and the parent in the other file; all taken now, once.
    GravacaoDeRegistro::Entrada entrega() const;
    // The save running now (its hooks ask it), or one of the window as it is.
    const GravacaoDeRegistro *m_gravacao = nullptr;
    template <class F> auto comGravacao(F f) const
    {
        if (m_gravacao)
            return f(*m_gravacao);
        return f(GravacaoDeRegistro(m_ficha, conexao(), entrega()));
    }
    // A new row's companions, each prepared by its check; nothing when one
    // refused.
    std::optional<QList<registro::GravaCompanheira>> preparaCompanheiras();
    // The boxes and the window after a save's run.
    bool aposGravacao(const GravacaoDeRegistro::Resultado &r);
    // The row another user recorded for this parent (or with this unique
    // value), met by a save: the key "Cancela&r" shows.
    qint64 m_chaveDoOutro = 0;
    // The sentence of the rule running when the save failed (comFrase).
    QString m_fraseDaRegra;
    // Taken when a new row begins (one row per parent).
    std::optional<PaiNoInicio> m_paiNoInicio;
    void guardaPaiNoInicio();
    // The row is gone (`motivo`): one box, then the window as after a
    // delete (unloaded or emptied, as declared), its parent's list rebuilt.
    void ficaComoExcluido(const QString &motivo);

    bool confereCampos();
    // Boxes bound to a column the table declares as a decimal number take
    // "." as ",", however they were declared.
    void aplicaRegraDecimal();
    void apagaRegistro();
    // The detail lists for the key now current.
    void refazDetalhes();
    // A switch of mode, read, then shown: one part of the step reads the
    // row of `chave` (when > 0), the list beside's rows and, into edit mode
    // (`edita`: a new row or not), the window's own reads; given up or the
    // row's read failed (its box), false and nothing on screen changed.
    // Then the list beside takes its rows and `mostra` (no statement) shows
    // the row read (empty when none was asked or it is gone).
    bool troca(qint64 chave, std::optional<bool> edita, const std::function<void(LinhaLida &)> &mostra);
    // The row read shown, browsing.
    void mostraLido(LinhaLida &linha);
    // Browse mode on the row shown.
    void navegaNoRegistro();
    // After "&Confirmar" and "Cancela&r": the keyboard off "A&pagar".
    void focoSeguro();
    // LimpaCampos, then the header written back.
    void esvazia();
    // Whether the control is one of the record's inputs or a part of one.
    bool ehDeCampo(const QWidget *w) const;
    db::Connection &conexao() const;

    qint64 &m_pk;
    int &m_acao;
    Ficha m_ficha;
    QList<registro::Companheira> m_companheiras; // companheira
    std::deque<Campo> m_campos;
    QList<QPushButton *> m_extras;       // usable while browsing
    QList<QPushButton *> m_extrasSempre; // usable in both modes
    QShortcut *m_atalhoNovo = nullptr; // single-row variant's Alt+N
    QList<ListaDetalhe *> m_detalhes;
    QLineEdit *m_caixaChave = nullptr;
    QBoxLayout *m_barra;
    QBoxLayout *m_corpo;
    bool m_edicao = false;
    VigiaDigitacao *m_digitacao; // what was typed since the mode began
};

// RecordWindow::esqueceLido for the window the input belongs to, from a
// rule that lives outside the window class (a frame, a cascade of lists).
void esqueceLidoDe(QWidget *entrada);

// A window class D with its public pk and acao, on RecordWindow or on a base
// of its module that takes (nome, pk, acao, declaration...).
template <class D, class Base = RecordWindow> class RecordWindowT : public Base {
public:
    static inline qint64 pk = -1;
    static inline int acao = -1;

protected:
    template <class... A>
    explicit RecordWindowT(const QString &nome, A &&...resto) : Base(nome, pk, acao, std::forward<A>(resto)...)
    {
    }
};
