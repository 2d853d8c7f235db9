/*
 * Builds the metallogeny record window and the list that opens it for a mineral resource. The
 * record window declares its table and key and lays out five lookup combos. It hands the four
 * lower combos to a CascataMetalogenia, so choosing a process refills the classifications, and
 * each later choice fills the next list. The rock type is loaded at once and is the only combo
 * with a rule. The three cascaded combos are bound to their columns through valor(), so they are
 * written from their current selections rather than loaded by a query. When a stored row is shown,
 * aoMostrar sets the cascaded combos from top to bottom before the base class finishes showing it.
 */
#include "frmMetalog.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasListasRecurso.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

frmIncluir_Metalog::frmIncluir_Metalog()
    : RecordWindowT(QStringLiteral("frmIncluir_Metalog"), QStringLiteral("frmMetalog"))
{
    Ficha f = fichaListaRecurso();
    f.titulo = QStringLiteral("Cadastrar Metalogenia");
    f.tabela = QStringLiteral("RM_METALOGENIA");
    f.chave = QStringLiteral("COD_METALOGENIA");
    declara(f);
    cmdAdd->setToolTip(QStringLiteral("Incluir Nova Metalogenia"));

    txtCodMetal = caixaChaveRegistro(QStringLiteral("txtCodMetal"), QStringLiteral("Cod Metalogenia:"));

    QFormLayout *l = quadro(this, QStringLiteral("Metalogenia"));
    // Each combo gets the same minimum width and becomes a labelled row of the frame's form
    // layout. The lambda captures the layout by reference, so it is only called while the
    // constructor runs.
    auto lista = [&](const QString &nome, const QString &rotulo) {
        auto *c = new LookupCombo(nome, LookupCombo::Lista, this);
        c->setMinimumWidth(tw(5500));
        l->addRow(rotulo, c);
        return c;
    };
    cbTipoRH = lista(QStringLiteral("cbTipoRH"), QStringLiteral("Tipologia da Rocha Encaixante *:"));
    cbNatureza = lista(QStringLiteral("cbNatureza"), QStringLiteral(" Processo Gerador da Mineralização:"));
    cbClasse = lista(QStringLiteral("cbClasse"), QStringLiteral("Classificação do Processo Gerador:"));
    cbModelo = lista(QStringLiteral("cbModelo"), QStringLiteral("Modelo do Depósito:"));
    cbAssocia = lista(QStringLiteral("cbAssocia"), QStringLiteral("Tipo da Mineralização:"));
    corpo()->addWidget(l->parentWidget());

    // The cascade gets the connection and the four combos in order from top to bottom. A failure
    // while filling any of them shows only the generic combo message, not the exception's text.
    m_cascata = new CascataMetalogenia(cnRecMin, cbNatureza, cbClasse, cbModelo, cbAssocia, this);
    m_cascata->aoFalhar = [](const std::exception &) { MsgErro(frase::combos); };

    lookup(cbTipoRH, QStringLiteral("COD_TIPOLOGIA"),
           QStringLiteral("SELECT COD_TIPOLOGIA, DES_TIPOLOGIA FROM BB_TIPOLOGIA ORDER BY COD_TIPOLOGIA"), true)
        .regra([this] {
            // The only required choice; the focus stays where it is.
            if (preenchido(cbTipoRH))
                return true;
            MsgInformacao(QStringLiteral("Tipo de Rocha Encaixante é Obrigatório."));
            return false;
        });
    // The process list is loaded at once but, unlike the rock type, has no rule, so it may be left
    // empty on saving.
    lookup(cbNatureza, QStringLiteral("COD_PROCESSO"),
           QStringLiteral("SELECT COD_PROCESSO, DES_PROCESSO FROM BB_PROCESSO ORDER BY COD_PROCESSO"), false);
    // The lower lists are filled by the cascade, not at load; they are
    // enabled with the others and written from their selections.
    texto(cbClasse, QString());
    texto(cbModelo, QString());
    texto(cbAssocia, QString());
    // Each lambda reads the combo's selected value when the row is written, so the stored code is
    // whatever the cascade last left selected.
    valor(QStringLiteral("COD_CLASSIFICACAO"), [this] { return cbClasse->valor(); }).daCaixa(cbClasse);
    valor(QStringLiteral("COD_MOD_DEPOSITO"), [this] { return cbModelo->valor(); }).daCaixa(cbModelo);
    valor(QStringLiteral("COD_TP_MINERALIZACAO"), [this] { return cbAssocia->valor(); }).daCaixa(cbAssocia);
}

void frmIncluir_Metalog::aoMostrar()
{
    // The process was selected already and filled the classifications; each
    // selection here fills the next list before it is set.
    const QList<QPair<LookupCombo *, QString>> ordem{{cbClasse, QStringLiteral("COD_CLASSIFICACAO")},
                                                     {cbModelo, QStringLiteral("COD_MOD_DEPOSITO")},
                                                     {cbAssocia, QStringLiteral("COD_TP_MINERALIZACAO")}};
    for (const auto &[combo, coluna] : ordem) {
        // A null column leaves that combo as the cascade filled it, and the loop goes on to the
        // lower lists.
        const db::Value v = rsT.valor(coluna);
        if (v.isNull())
            continue;
        // The index is cleared first so that selecting the stored code counts as a change even
        // when that entry was already current.
        combo->setCurrentIndex(-1);
        SelecionaCombo(combo, v.toLongLong());
    }
    // The base showing runs last, after the lists hold the stored selections.
    RegistroListaRecurso::aoMostrar();
}

frmMetalog::frmMetalog()
    : ListaRecurso(QStringLiteral("frmMetalog"), [] {
          Declaracao d;
          d.titulo = QStringLiteral("Metalogenia");
          d.tituloLista = QStringLiteral("Metalogenia");
          d.nomeGrid = QStringLiteral("MSF_Metalog");
          d.tipo = QStringLiteral("Metalogenia");
          d.nomeIncluir = QStringLiteral("cmdIncluirMetal");
          d.dicaIncluir = QStringLiteral("Incluir Metalogenia");
          d.abrirUm = QStringLiteral("uma metalogenia");
          d.colunas = {{QStringLiteral("Nº"), 800, 6}, {QStringLiteral("Tipologia Rocha Encaixante"), 9000, 2}};
          // ?1 takes the resource's code. The inner join leaves out any row whose COD_TIPOLOGIA
          // has no entry in BB_TIPOLOGIA.
          d.consulta = QStringLiteral("SELECT a.COD_METALOGENIA, b.DES_TIPOLOGIA FROM RM_METALOGENIA a, BB_TIPOLOGIA b "
                                      "WHERE a.COD_REC_MIN = ?1 AND a.COD_TIPOLOGIA = b.COD_TIPOLOGIA "
                                      "ORDER BY a.COD_METALOGENIA");
          d.registro = abridorDe<frmIncluir_Metalog>();
          return d;
      }())
{
}

// Shows the window from Forms::get in the resource list's place through mostraListaRecurso.
void frmMetalog::abre() { mostraListaRecurso(Forms::get<frmMetalog>()); }
