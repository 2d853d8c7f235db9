#pragma once
// The samples collected from a rock: each with its class and a field number
// made of the outcrop's seven-character prefix and an optional letter, and
// below it the list of analyses asked for it. An edited number and a deleted
// sample reach the petrography register's copy in the same transaction.

#include "RecordWindow.h"
#include "db/Database.h"

#include <optional>

class frmRochas_AmostrasColetadas : public RecordWindowT<frmRochas_AmostrasColetadas> {
    Q_OBJECT
public:
    frmRochas_AmostrasColetadas();

    QLineEdit *txtCodBrelvo, *txtCodRocha;
    LookupCombo *cbTipoAmostra;
    QLineEdit *txtAmCampo, *txtLetra;
    ListaDetalhe *analises; // grid MSF, cmdAaAdd, cmdAaDel

    void Alterar() override;
    bool Confirmar() override;

protected:
    void reescreveCabecalho() override;
    void aoNovo() override;
    void aoMostrar() override;
    void aoCarregar() override;
    bool verificaRegistro() override;
    void gravaExtra(db::Connection &cn, bool inclusao, qint64 chave) override;
    std::optional<Impedimento> confereGravados(db::Connection &cn, bool inclusao) override;
    void excluiExtra(db::Connection &cn, qint64 chave) override;
    bool confereExclusao() override;
    bool antesDeExcluir() override;
    void depoisDeExcluir() override;
    // What acts on the stored sample (its change, its delete, its analyses)
    // is offered only while there is one: the window browsing with none (a
    // delete here, another user's met at a save, a new one cancelled) offers
    // "&Novo" and "&Sair".
    void aoHabilitar(bool navegar) override;
    void aoFicarSemRegistro() override;

private:
    // The outcrop's current prefix into txtAmCampo.
    void escrevePrefixo();
    // Letter, then the duplicate rule: the save's first check.
    bool confereNumero();
    QString numero() const;
    void botoesSeguemAmostra(bool navegar);

    // The petrography database, attached for an edit's save once the checks
    // have passed (an attach cannot happen inside the transaction).
    std::optional<db::Anexo> m_petrografia;
    Campo *m_numero = nullptr; // NUM_CAMPO_AMOSTRA, composed
};
