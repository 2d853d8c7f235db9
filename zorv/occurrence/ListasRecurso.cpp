/*
 * Shared base of the record windows beside a resource's lists: a form of key boxes headed by the
 * resource box, the Ficha that ties each row to its resource, and the resolution of that resource
 * through three fallbacks. confereCaixa turns a refusal from the rule functions into its message,
 * the emptied box and the focus.
 */
#include "ListasRecurso.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RecursoAtual.h"
#include "RegrasListasRecurso.h"

#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>

namespace {
// Examples: " 42 " gives 42; "0", "-3" and "abc" give 0, which codRecurso treats as no key.
qint64 chavePositiva(const QString &t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : 0;
}
} // namespace

RegistroListaRecurso::RegistroListaRecurso(const QString &nome, qint64 &pk, int &acao, const QString &lista)
    : RecordWindow(nome, pk, acao), m_lista(lista)
{
    m_chaves = new QFormLayout;
    txtCodRecMin = caixaCabecalho(this, QStringLiteral("txtCodRecMin"), 10);
    m_chaves->addRow(QStringLiteral("Cod Rec Min:"), txtCodRecMin);
    corpo()->addLayout(m_chaves);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // COD_REC_MIN is written only on insert; a resource of 0 or less is written as NULL.
    valor(QStringLiteral("COD_REC_MIN"), [this] {
        const qint64 r = codRecurso();
        return r > 0 ? db::Value(r) : db::Value();
    }).soNaInclusao();
}

RecordWindow::Ficha RegistroListaRecurso::fichaListaRecurso() const
{
    Ficha f;
    f.conexao = &cnRecMin;
    f.colunaDono = QStringLiteral("COD_REC_MIN");
    // The owner that scopes reads and updates is resolved the same way, NULL when no resource is
    // found.
    f.dono = [this] { return codRecurso() > 0 ? db::Value(codRecurso()) : db::Value(); };
    f.testeCarga = TesteCarga::PkNegativoNovo;
    f.cabecalhoAfloramentoAtual = false;
    f.fraseCarga = frase::selecaoDados;
    f.aposExcluir = AposExcluir::FicaVazia;
    f.pai = paiChamado(m_lista);
    return f;
}

QLineEdit *RegistroListaRecurso::caixaChaveRegistro(const QString &nome, const QString &rotulo, int maximo)
{
    QLineEdit *t = caixaCabecalho(this, nome, maximo);
    m_chaves->addRow(rotulo, t);
    chaveEm(t);
    return t;
}

// Example: this window's box is empty and the list's shows "15", so 15 is returned; the last
// fallback may still be 0 or less.
qint64 RegistroListaRecurso::codRecurso() const
{
    if (const qint64 v = chavePositiva(txtCodRecMin->text()))
        return v;
    if (Form *l = Forms::porNome(m_lista))
        if (auto *t = l->findChild<QLineEdit *>(QStringLiteral("txtCodRecMin")))
            if (const qint64 v = chavePositiva(t->text()))
                return v;
    return recursoAtual().cod;
}

bool confereCaixa(QLineEdit *caixa, const std::optional<RecusaEntrada> &r)
{
    if (!r)
        return true;
    MsgInformacao(r->mensagem);
    // The box is emptied only when the value must be retyped, and it takes the focus in every
    // case.
    if (r->esvazia)
        caixa->clear();
    caixa->setFocus();
    return false;
}

void RegistroListaRecurso::aoNovo()
{
    // The window was emptied: the resource comes from the list again.
    if (Form *l = Forms::porNome(m_lista))
        if (auto *t = l->findChild<QLineEdit *>(QStringLiteral("txtCodRecMin")))
            txtCodRecMin->setText(t->text());
}

void RegistroListaRecurso::aoMostrar()
{
    // Only a non-NULL stored key overwrites the box; otherwise it keeps what the list or aoNovo
    // copied.
    if (!rsT.isNull(QStringLiteral("COD_REC_MIN")))
        txtCodRecMin->setText(rsT.valor(QStringLiteral("COD_REC_MIN")).toString());
}
