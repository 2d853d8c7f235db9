/*
 * Builds the mineral's characteristic editors from tables of names. doMineral adds the parts every
 * editor shares to a declaration. umCombo and comIntensidade hold one row per editor, indexed by
 * the header's enums, and editorUmCombo turns the first kind into MembroDeEntrada entries for the
 * family template. EditorComIntensidade builds its two combos from a ComIntensidade row, while the
 * feldspar editor is written out by hand with its own share check.
 */
#include "EditoresMineral.h"

#include "Conexoes.h"
#include "GanchosMicroscopia.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

// A code of 0 or below means no mineral on screen and becomes NULL; a code such as 57 is stored as
// 57.
db::Value mineralParaGravar()
{
    const qint64 cod = mineralMicroscopia().cod;
    return cod > 0 ? db::Value(cod) : db::Value();
}

// Keeps the caller's frame title, table and key and overwrites the shared fields, replacing any of
// them the caller had already set.
EditorDoHub::Declaracao doMineral(EditorDoHub::Declaracao d)
{
    d.titulo = QStringLiteral("Microscopia");
    d.linhas = EditorDoHub::Linhas::TabelaToda;
    d.fraseGravar = frase::inclusao;
    d.limpaAoCarregar = false;
    d.apagarOculto = true;
    // The mineral is the mineral editor's, read at each save: an update
    // writes it again too.
    d.dono = {QStringLiteral("COD_MICRO_MINERAL"), [] { return mineralParaGravar(); }, true};
    d.hub = QStringLiteral("frmMineral_Complementos");
    d.conexao = &cnPetrografia;
    d.tituloGrande = true;
    d.larguraCombo = 3495;
    return d;
}

// ---- one lookup entry per row ---------------------------------------------

const UmCombo &umCombo(int membro)
{
    // One row per MembroUmCombo, in the enum's order, because membro indexes the array directly.
    // Each row gives the window, table, key, stored column, frame title, label, combo name,
    // type-ahead flag, and the lookup table, code and text. Only the phenotype is a plain list;
    // inclusion and intergrowth both store COD_NM_MINERAL taken from BB_MINERAL.
    static const UmCombo membros[] = {
        {QStringLiteral("frmMineral_Forma"), QStringLiteral("PET_MIN_FORMA"), QStringLiteral("COD_MIN_FORMA"),
         QStringLiteral("COD_FORMA"), QStringLiteral(" Forma do Mineral"), QStringLiteral("Forma:"),
         QStringLiteral("cbForma"), true, QStringLiteral("BB_MORFOLOGIA"), QStringLiteral("COD_MORFOLOGIA"),
         QStringLiteral("MORFOLOGIA")},
        {QStringLiteral("frmMineral_Fenotipo"), QStringLiteral("PET_MIN_FENOTIPO"), QStringLiteral("COD_MIN_FENOTIPO"),
         QStringLiteral("COD_FENOTIPO"), QStringLiteral("Mineral  Fenótipo"), QStringLiteral("Fenótipo:"),
         QStringLiteral("cbFenotipo"), false, QStringLiteral("BB_FENOTIPO"), QStringLiteral("COD_FENOTIPO"),
         QStringLiteral("DES_FENOTIPO")},
        {QStringLiteral("frmMineral_Inclusao"), QStringLiteral("PET_MIN_INCLUSAO"), QStringLiteral("COD_MIN_INCLUSAO"),
         QStringLiteral("COD_NM_MINERAL"), QStringLiteral(" Mineral de Inclusão"), QStringLiteral("Mineral Incluso:"),
         QStringLiteral("cbMinInclu"), true, QStringLiteral("BB_MINERAL"), QStringLiteral("COD_MINERAL"),
         QStringLiteral("DES_MINERAL")},
        {QStringLiteral("frmMineral_Intercres"), QStringLiteral("PET_MIN_INTERCRESCIMENTO"),
         QStringLiteral("COD_MIN_INTERCRESCIMENTO"), QStringLiteral("COD_NM_MINERAL"),
         QStringLiteral(" Mineral Intercrescimento"), QStringLiteral("Mineral:"), QStringLiteral("cbMinInter"), true,
         QStringLiteral("BB_MINERAL"), QStringLiteral("COD_MINERAL"), QStringLiteral("DES_MINERAL")},
    };
    return membros[membro];
}

namespace {
// Copies a UmCombo into the entry family's shape, adding doMineral's shared declaration and
// choosing the combo kind from digitavel.
MembroDeEntrada editorDe(const UmCombo &u)
{
    return {u.janela, doMineral({.quadro = u.quadro, .tabela = u.tabela, .chave = u.chave}),
            {u.combo, u.rotulo, u.digitavel ? LookupCombo::Digitavel : LookupCombo::Lista, u.coluna,
             {u.lookup, u.codigo, u.descricao}}};
}
} // namespace

const MembroDeEntrada &editorUmCombo(int membro)
{
    // Built once, on the first call, from umCombo in the same enum order, so editorUmCombo(M) and
    // umCombo(M) describe the same editor.
    static const MembroDeEntrada membros[] = {editorDe(umCombo(MinForma)), editorDe(umCombo(MinFenotipo)),
                                              editorDe(umCombo(MinInclusao)), editorDe(umCombo(MinIntercres))};
    return membros[membro];
}

// ---- a mineral and its intensity ------------------------------------------

const ComIntensidade &comIntensidade(int membro)
{
    // Alteration puts the mineral above the intensity and substitution puts it below; as in
    // umCombo, the enum order indexes the rows.
    static const ComIntensidade membros[] = {
        {QStringLiteral("frmMineral_Alteracao"), QStringLiteral("PET_MIN_ALTERACAO"), QStringLiteral("COD_MIN_ALTERACAO"),
         QStringLiteral("  Alteração dos Minerais"), true, QStringLiteral("Mineral de Alteração:*"),
         QStringLiteral("cbMinAlterado"), QStringLiteral("MINERAL DE ALTERAÇÃO"),
         QStringLiteral("Intensidade da Alteração:"), QStringLiteral("cbIntAlteracao"),
         QStringLiteral("COD_INT_ALTERACAO"), QStringLiteral("BB_INT_ALTERACAO"),
         QStringLiteral("COD_INTENSIDADE_ALTERACAO"), QStringLiteral("DES_INTENSIDADE_ALTERA")},
        {QStringLiteral("frmMineral_Substituicao"), QStringLiteral("PET_MIN_SUBSTITUICAO"),
         QStringLiteral("COD_MIN_SUBSTITUICAO"), QStringLiteral(" Substituição  Mineral"), false,
         QStringLiteral("Mineral:*"), QStringLiteral("cbMineral"), QStringLiteral("MINERAL"),
         QStringLiteral("Intensidade da Substituição:"), QStringLiteral("cbIntSubs"),
         QStringLiteral("COD_INT_SUBSTITUICAO"), QStringLiteral("BB_INT_SUBSTITUICAO"),
         QStringLiteral("COD_INT_SUBSTITUICAO"), QStringLiteral("DES_INT_SUBSTITUICAO")},
    };
    return membros[membro];
}

template <class D>
EditorComIntensidade<D>::EditorComIntensidade(const ComIntensidade &c)
    : EditorDoHubT<D>(c.janela, doMineral({.quadro = c.quadro, .tabela = c.tabela, .chave = c.chave}))
{
    // The mineral comes first in the focus order, wherever its row is.
    mineral = this->novoCombo(c.comboMineral, c.rotuloMineral, LookupCombo::Digitavel);
    intensidade = this->novoCombo(c.comboIntensidade, c.rotuloIntensidade, LookupCombo::Lista);
    // takeRow hands back the layout items, which are deleted while their widgets are kept and
    // re-added as the last row. Row 0 is the mineral's because its combo was created first.
    if (!c.mineralAcima) {
        const QFormLayout::TakeRowResult linha = this->quadro()->takeRow(0);
        QWidget *rotulo = linha.labelItem->widget();
        QWidget *campo = linha.fieldItem->widget();
        delete linha.labelItem;
        delete linha.fieldItem;
        this->quadro()->addRow(rotulo, campo);
    }

    // The mineral list is filled first. Neither list has a blank entry: an
    // intensity is optional (NULL) but, once chosen, can be changed, not
    // removed.
    this->lookupDe(mineral, QStringLiteral("COD_NM_MINERAL"),
                   {QStringLiteral("BB_MINERAL"), QStringLiteral("COD_MINERAL"), QStringLiteral("DES_MINERAL")}, false)
        .obrigatorio(c.nomeMineral);
    // The intensity is not obrigatorio, so it may stay NULL.
    this->lookupDe(intensidade, c.colunaIntensidade,
                   {c.lookupIntensidade, c.codigoIntensidade, c.descricaoIntensidade}, false);
}

// The constructor is defined only in this file, so each family member needs an explicit
// instantiation here to match the header's extern template lines.
template class EditorComIntensidade<frmMineral_Alteracao>;
template class EditorComIntensidade<frmMineral_Substituicao>;

// ---- feldspar --------------------------------------------------------------

frmMineral_Feldspato::frmMineral_Feldspato()
    : EditorDoHubT(QStringLiteral("frmMineral_Feldspato"),
                   doMineral({.quadro = QStringLiteral("  Descrição do Feldspato"),
                              .tabela = QStringLiteral("PET_MIN_FELDSPATO"),
                              .chave = QStringLiteral("COD_MIN_FELDSPATO")}))
{
    // The "*" in the twinning label matches the obrigatorio set below; perthite has no "*" and is
    // optional.
    cbGeminacao = novoCombo(QStringLiteral("cbGeminacao"), QStringLiteral("Geminação:*"), LookupCombo::Lista);
    cbPertita = novoCombo(QStringLiteral("cbPertita"), QStringLiteral("Pertita:"), LookupCombo::Lista);
    txtPer = caixaTexto(this, QStringLiteral("txtPer"), kTamanhoPercentual);
    txtPer->setFixedWidth(tw(855));
    txtPer->setFont(font());
    quadro()->addRow(rotuloDe(QStringLiteral("Percentual Anortita:")), txtPer);

    // Declared in check order, bottom up: share, perthite, twinning (the
    // lists are filled in the same order).
    decimal(txtPer, QStringLiteral("NUM_PERCENTUAL_AN")).semNumero().regra([this] { return conferePercentual(); });
    lookupDe(cbPertita, QStringLiteral("COD_PERTITA"),
             {QStringLiteral("BB_PERTITA"), QStringLiteral("COD_PERTITA"), QStringLiteral("DES_PERTITA")}, false);
    lookupDe(cbGeminacao, QStringLiteral("COD_GEMINACAO"),
             {QStringLiteral("BB_GEMINACAO"), QStringLiteral("COD_GEMINACAO"), QStringLiteral("DES_GEMINACAO")}, false)
        .obrigatorio(QStringLiteral("GEMINAÇÃO"));
}

// A blank box passes as NULL. Otherwise the text must read as a decimal that rounds to at most
// 100: "100,4" rounds to 100 and passes, while "100,5" rounds to 101 and is refused. A refusal
// shows its message, empties the box and puts the focus there.
bool frmMineral_Feldspato::conferePercentual()
{
    const QString t = txtPer->text();
    if (t.trimmed().isEmpty())
        return true; // NULL
    const std::optional<double> v = lerDecimal(t);
    QString recusa;
    if (!v)
        recusa = frase::numerico;
    else if (std::round(*v) > 100.0)
        recusa = msgMineral::acimaDoValor;
    if (recusa.isEmpty())
        return true;
    MsgInformacao(recusa);
    txtPer->clear();
    txtPer->setFocus();
    return false;
}
