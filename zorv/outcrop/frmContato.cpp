/*
 * Builds the two contact windows of the current outcrop. The record window frmIncluir_Contato uses
 * three lookups to pick a contact type and two of the outcrop's rocks. The list frmContato shows
 * the outcrop's contacts and opens the record window through its declaration. The record window
 * reads the outcrop from afloramentoAtual() when it lists rocks or saves a new row, so it follows
 * whatever outcrop is current then. At save, verificaRegistro refuses a rock paired with itself,
 * and trataFalhaGravacao turns the database's refusal of a duplicate pair into a plain message.
 */
#include "frmContato.h"

#include "FilhosAfloramento.h"

#include "Auxiliares.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <sqlite3.h>

namespace {

// "101  Granito  1  11  Cota:12,5": a NULL part is left out, its blanks stay.
QString textoRocha(const db::Statement &st)
{
    // Columns 2 to 5 give the rock type's code, name, class and subclass, and column 1 gives the
    // elevation in display form; column 0, the rock record's key, is not shown.
    return st.text(2) + QStringLiteral("  ") + st.text(3) + QStringLiteral("  ") + st.text(4) + QStringLiteral("  ") +
           st.text(5) + QStringLiteral("  Cota:") + decimalParaTela(st.text(1));
}

// Lists only the rocks recorded for the outcrop bound to ?1, each joined to its type. Sorting by
// type code and then by record keeps rocks of the same type together in a stable order.
const QString kSqlRochas = QStringLiteral(
    "SELECT a.COD_ROCHA_TEMP, a.COTA, b.COD_ROCHA, b.DESC_ROCHA, b.CLASSE_ROCHA, b.SUBCLASSE_ROCHA "
    "FROM BB_TIPOS_ROCHA b, BV_ROCHAS a WHERE a.COD_AFLORAMENTO_TEMP = ?1 AND a.COD_TIPO_ROCHA = b.COD_ROCHA "
    "ORDER BY b.COD_ROCHA, a.COD_ROCHA_TEMP");

// It is passed to the rock lookups as a function, so ?1 takes the code of the outcrop that is
// current when the list is read, not the one current when the window was built.
db::Params paramsAfloramento() { return {afloramentoAtual().cod}; }
} // namespace

const QString frmIncluir_Contato::kMsgContatoRepetido =
    QStringLiteral("O contato entre essas duas rochas já foi cadastrado.");

frmIncluir_Contato::frmIncluir_Contato() : RecordWindowT(QStringLiteral("frmIncluir_Contato"))
{
    Ficha f = fichaEditorAfloramento();
    f.titulo = QStringLiteral("Cadastrar Contato");
    f.tipo = QStringLiteral("Contato");
    f.feminino = false;
    f.tabela = QStringLiteral("BV_RELACAO_CONTATO");
    f.chave = QStringLiteral("COD_RELACAO_TEMP");
    f.perguntaExcluir = QStringLiteral("Deseja realmente excluir este Contato?");
    f.pai = paiDe<frmContato>();
    declara(f);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QFormLayout *cab = quadro(this, QStringLiteral("  Afloramento  "));
    txtCod = caixaCabecalho(this, QStringLiteral("txtCod"), 10);
    txtToponimia = caixaCabecalho(this, QStringLiteral("txtToponimia"), 180);
    cab->addRow(QStringLiteral("Num Afloramento:"), txtCod);
    cab->addRow(QStringLiteral("Toponimia:"), txtToponimia);
    corpo()->addWidget(cab->parentWidget());

    QFormLayout *l = quadro(this, QStringLiteral("Contato"));
    cbContato = new LookupCombo(QStringLiteral("cbContato"), LookupCombo::Lista, this);
    cbRocha1 = new LookupCombo(QStringLiteral("cbRocha1"), LookupCombo::Digitavel, this);
    cbRocha2 = new LookupCombo(QStringLiteral("cbRocha2"), LookupCombo::Digitavel, this);
    for (LookupCombo *c : {cbContato, cbRocha1, cbRocha2})
        c->setMinimumWidth(twipsParaPixels(6000));
    l->addRow(QStringLiteral("Tipo de Contato* :"), cbContato);
    l->addRow(QStringLiteral("Rocha 1*:"), cbRocha1);
    l->addRow(QStringLiteral("Rocha 2*:"), cbRocha2);
    corpo()->addWidget(l->parentWidget());
    corpo()->addStretch();

    lookup(cbContato, QStringLiteral("COD_TIPO_CONTATO"),
           QStringLiteral("SELECT COD_TIPO_CONTATO, DESC_CONTATO FROM BV_BB_TIPO_CONTATO "
                          "ORDER BY DESC_CONTATO COLLATE PTBR"),
           false)
        .textoEntrada([](const db::Statement &st) { return st.text(0) + QStringLiteral("   ") + st.text(1); })
        .obrigatorio(QStringLiteral("TIPO CONTATO"));
    lookup(cbRocha1, QStringLiteral("COD_ROCHA1"), kSqlRochas, false)
        .parametros(paramsAfloramento)
        .textoEntrada(textoRocha)
        .obrigatorio(QStringLiteral("ROCHA 1"));
    lookup(cbRocha2, QStringLiteral("COD_ROCHA2"), kSqlRochas, false)
        .parametros(paramsAfloramento)
        .textoEntrada(textoRocha)
        .obrigatorio(QStringLiteral("ROCHA 2"));
    // Only a new contact takes the current outcrop's code; an edited one keeps the outcrop its row
    // already names.
    valor(QStringLiteral("COD_AFLORAMENTO_TEMP"), [] { return db::Value(afloramentoAtual().cod); })
        .soNaInclusao();
}

bool frmIncluir_Contato::verificaRegistro()
{
    // Both combos holding the same code would record a rock in contact with itself, so the save
    // stops and points at the first rock's combo.
    if (cbRocha1->codigo() == cbRocha2->codigo())
        return recusa(cbRocha1, QStringLiteral("A Rocha1 deve ser diferente da Rocha2."));
    return true;
}

bool frmIncluir_Contato::trataFalhaGravacao(const std::exception &e)
{
    // Only the database's refusal of a pair already recorded gets the
    // contact message; every other failure gets the support report.
    const auto *erro = dynamic_cast<const db::DbError *>(&e);
    // Returning false leaves the failure to the caller's general handling; returning true means it
    // has already been told here.
    if (!erro || erro->code() != SQLITE_CONSTRAINT_UNIQUE)
        return false;
    MsgInformacao(kMsgContatoRepetido);
    return true;
}

frmContato::frmContato() : ListaDoAfloramento(QStringLiteral("frmContato"))
{
    Declaracao d = declaracaoListaAfloramento();
    d.titulo = QStringLiteral("Contato");
    d.tituloCabecalho = QStringLiteral("Afloramento");
    d.tituloLista = QStringLiteral("Contato");
    d.nomeGrid = QStringLiteral("MSF_Contato");
    d.tipo = QStringLiteral("Contato");
    d.nomeIncluir = QStringLiteral("cmdIncluirContato");
    d.dicaIncluir = QStringLiteral("Incluir novo Contato");
    d.abrirUm = QStringLiteral("um contato");
    d.larguraColuna0 = 200;
    d.colunas = {{QStringLiteral("Nº"), 1200, 6}, {QStringLiteral("Tipo"), 5000, 2}};
    // Only the current outcrop's contacts, each with its type's description, ordered by their key.
    d.consulta = QStringLiteral(
        "SELECT b.COD_RELACAO_TEMP, a.DESC_CONTATO FROM BV_BB_TIPO_CONTATO a, BV_RELACAO_CONTATO b "
        "WHERE b.COD_AFLORAMENTO_TEMP = ?1 AND a.COD_TIPO_CONTATO = b.COD_TIPO_CONTATO ORDER BY b.COD_RELACAO_TEMP");
    // A row of this list opens an existing contact, and the include button creates one, through
    // frmIncluir_Contato.
    d.registro = abridorDe<frmIncluir_Contato>();
    declaraLista(d);
}

void abreContatos() { abreListaAfloramento<frmContato>(); }
