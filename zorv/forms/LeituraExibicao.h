#pragma once
// A user's command as read, then show. A window writes only its read (it
// runs statements and returns a value, touching no widget) and its show (it
// sets widgets from that value, running no statement); this runs the read as
// a part of the user's step, tells a failed read once and, when the step is
// given up, shows nothing: the window stays as it was.

#include "EsperaBanco.h"
#include "LookupCombo.h"
#include "db/Borda.h"
#include "db/Database.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// How a failed read is told (a box); what the window shows instead is the
// caller's (the show of "nothing").
using AoFalhar = std::function<void(const std::exception &)>;
// MsgErroSuporte with that phrase.
AoFalhar contaFalha(const QString &frase);
// MsgErro with that text, whatever the error.
AoFalhar avisaFalha(const QString &mensagem);

// Runs `le` as a part of the current step, then `mostra` with what it
// returned. True when shown. Given up: nothing shown, `volta` (when given)
// puts back what the user's act changed before the read (a choice), false.
// Failed: told by `falhou` and false; without `falhou` the error goes on to
// the caller.
template <class Le, class Mostra>
bool leEMostra(Le &&le, Mostra &&mostra, const AoFalhar &falhou = {}, const std::function<void()> &volta = {})
{
    std::optional<std::invoke_result_t<Le &>> lido;
    try {
        lido = leNoPasso(le);
    } catch (const std::exception &e) {
        if (!falhou)
            throw;
        falhou(e);
        return false;
    }
    if (!lido) {
        if (volta)
            volta();
        return false;
    }
    mostra(*lido);
    return true;
}

// The read alone, for a caller that shows nothing itself (a check before a
// delete, a value another window takes, a step of the start): what `le`
// returned, or nothing when given up. A failure goes on to the caller.
template <class Le> auto leOuDesiste(Le &&le) { return leNoPasso(le); }

// The same, a failure told by `falhou` giving `seFalhar`.
template <class Le, class Valor = std::invoke_result_t<Le &>>
std::optional<Valor> leOuDesiste(Le &&le, const AoFalhar &falhou, std::type_identity_t<std::optional<Valor>> seFalhar)
{
    try {
        return leOuDesiste(le);
    } catch (const std::exception &e) {
        falhou(e);
        return seFalhar;
    }
}

// A mode switch's own read (a window's antesDeEditar, inside the switch's
// part), kept for its show (aoEditar): the value, or its failure, told
// there and only there, once. A lock met in the read goes on to the part.
template <class Valor> class LidoParaEditar {
public:
    void le(const std::function<Valor()> &leitura)
    {
        m_valor.reset();
        m_erro = nullptr;
        try {
            m_valor = leitura();
        } catch (const std::exception &) {
            m_erro = std::current_exception();
        }
    }
    void mostra(const std::function<void(const Valor &)> &exibe, const AoFalhar &falhou)
    {
        const std::optional<Valor> v = std::exchange(m_valor, std::nullopt);
        if (const std::exception_ptr e = std::exchange(m_erro, nullptr)) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                falhou(x);
            }
            return;
        }
        if (v)
            exibe(*v);
    }

private:
    std::optional<Valor> m_valor;
    std::exception_ptr m_erro;
};

// A check before a delete, read in a part: true when `le` gives true; false
// gives the box `recusa`; given up (nothing shown) or failed (the support
// report with frase::exclusao's sentence), false. Nothing is deleted then.
bool confereAntesDeExcluir(const std::function<bool()> &le, const QString &recusa);

// A command whose reads span more than one part (a click that fills lists,
// then opens a dialog that loads its own): while it lives they share one
// step, one bound and one box, and once one gave up the later ones give up
// at once, so the command ends with the window as it was.
class ComandoDeLeitura {
public:
    ComandoDeLeitura() = default;
    ComandoDeLeitura(const ComandoDeLeitura &) = delete;
    ComandoDeLeitura &operator=(const ComandoDeLeitura &) = delete;

private:
    PassoDoUsuario m_passo;
};

// A read no user's step waits for: a window's own refresh when it is
// activated (a button that follows stored rows). `pede` runs it at once with
// no wait of its own; while another step waits, once that wait has ended; on
// a held file nothing is shown (the screen keeps what it showed) and the read
// is asked again after `pausaMs` while the window is shown, once however
// often it was asked. A failure is told by `falhou` and `mostra` gets
// nothing. A child of the window.
template <class Valor> class LeituraDeFundo : public QObject {
public:
    LeituraDeFundo(QWidget *janela, std::function<Valor()> le, std::function<void(const std::optional<Valor> &)> mostra,
                   AoFalhar falhou, int pausaMs = 500)
        : QObject(janela), m_janela(janela), m_le(std::move(le)), m_mostra(std::move(mostra)),
          m_falhou(std::move(falhou))
    {
        m_rele.setSingleShot(true);
        m_rele.setInterval(pausaMs);
        db::liga(&m_rele, &QTimer::timeout, this, [this] {
            if (m_janela->isVisible())
                pede();
        });
    }

    void pede()
    {
        if (adiaDuranteEspera(this, [this] { pede(); }))
            return;
        std::optional<Valor> lido;
        try {
            if (!semEsperar([this, &lido] { lido = m_le(); })) {
                // A read not made leaves what was shown.
                m_rele.start(); // restarts a pending one
                return;
            }
        } catch (const std::exception &e) {
            m_rele.stop();
            m_falhou(e);
            m_mostra(std::nullopt);
            return;
        }
        m_rele.stop();
        m_mostra(lido);
    }

private:
    QWidget *m_janela;
    std::function<Valor()> m_le;
    std::function<void(const std::optional<Valor> &)> m_mostra;
    AoFalhar m_falhou;
    QTimer m_rele;
};

// What a choice on a combo brought to its dependents: the code whose
// dependents are on screen. A rule's give-up puts the combo back on it.
class EscolhaMostrada : public QObject {
public:
    explicit EscolhaMostrada(LookupCombo *combo);
    // The code shown now (nullopt: no choice's dependents).
    std::optional<qint64> codigo() const { return m_codigo; }
    // The dependents now show the combo's current choice: a window that set
    // both without the rule (a list read anew, nothing chosen) says so.
    void acompanha();
    // Puts the combo back on the choice shown, without its reactions.
    void volta();
    void lembra(std::optional<qint64> codigo) { m_codigo = codigo; }

private:
    LookupCombo *m_combo;
    std::optional<qint64> m_codigo;
};

// The choice the rule reads for: its code and the entry's text.
struct Escolha {
    qint64 codigo = 0;
    QString texto;
};

// A rule on a combo's choice: each choice (by the user or by code, with the
// combo's signals on) reads with `le` and shows with `mostra`; no choice, or a
// failed read (told by `falhou`), shows nothing (`mostra(nullopt)`, which
// clears the dependents). Given up, the combo goes back to the choice whose
// dependents are shown, and they stay as they were. The memory is the
// returned object's, a child of the combo.
template <class Valor>
EscolhaMostrada *regraDaEscolha(LookupCombo *combo, QObject *contexto, std::function<Valor(const Escolha &)> le,
                                std::function<void(const std::optional<Valor> &)> mostra, AoFalhar falhou)
{
    auto *mostrada = new EscolhaMostrada(combo);
    db::liga(combo, &QComboBox::currentIndexChanged, contexto, [combo, mostrada, le, mostra, falhou] {
        if (!combo->escolhido()) {
            mostrada->lembra(std::nullopt);
            mostra(std::nullopt);
            return;
        }
        const Escolha escolha{combo->codigo(), combo->currentText().trimmed()};
        leEMostra([&] { return le(escolha); },
                  [&](const Valor &v) {
                      mostrada->lembra(escolha.codigo);
                      mostra(v);
                  },
                  [&](const std::exception &e) {
                      // Never the dependents of the choice before.
                      mostrada->lembra(std::nullopt);
                      mostra(std::nullopt);
                      falhou(e);
                  },
                  [mostrada] { mostrada->volta(); });
    });
    return mostrada;
}

// Attaches `outro`'s file to `cn` under `apelido` for a write that spans
// both (a save, a delete), as a part of the write's step. False when given
// up or failed (told with `frase`): nothing is written then.
bool anexaParaGravar(std::optional<db::Anexo> &anexo, db::Connection &cn, const db::Connection &outro,
                     const QString &apelido, const QString &frase);
