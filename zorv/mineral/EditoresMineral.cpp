#include "EditoresMineral.h"

#include "Conexoes.h"
#include "FichaPetrografia.h"
#include "GanchosMicroscopia.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <cmath>

db::Value mineralParaGravar()
{
    const qint64 cod = mineralMicroscopia().cod;
    return cod > 0 ? db::Value(cod) : db::Value();
}

EditorMineral::EditorMineral(const QString &nome, qint64 &pk, int &acao, const Declaracao &d)
    : RecordWindow(nome, pk, acao)
{
    RecordWindow::Ficha f = fichaItemPetrografia(QStringLiteral("Microscopia"), d.tabela, d.chave);
    f.fraseGravar = frase::inclusao;
    f.pai = paiChamado(QStringLiteral("frmMineral_Complementos"));
    declara(f);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QGroupBox *caixa = nullptr;
    m_quadro = ::quadro(this, d.quadro, &caixa);
    QFont fonte = caixa->font();
    fonte.setPointSize(12);
    caixa->setFont(fonte);
    corpo()->addWidget(caixa);

    // The mineral is the mineral editor's, read at each save: an update
    // writes it again too.
    valor(QStringLiteral("COD_MICRO_MINERAL"), [] { return mineralParaGravar(); });
}

QLabel *EditorMineral::rotuloDe(const QString &texto)
{
    auto *r = new QLabel(texto, this);
    r->setFont(font());
    return r;
}

// ---- one lookup entry per row ---------------------------------------------

const UmCombo &umCombo(int membro)
{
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
QString consultaLookup(const QString &tabela, const QString &codigo, const QString &descricao)
{
    return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(codigo, descricao, tabela);
}
} // namespace

template <int M>
frmMineral_UmCombo<M>::frmMineral_UmCombo()
    : EditorMineralT<frmMineral_UmCombo<M>>(umCombo(M).janela,
                                            EditorMineral::Declaracao{umCombo(M).tabela, umCombo(M).chave,
                                                                      umCombo(M).quadro})
{
    const UmCombo &u = umCombo(M);
    combo = new LookupCombo(u.combo, u.digitavel ? LookupCombo::Digitavel : LookupCombo::Lista, this);
    combo->setMinimumWidth(tw(3495));
    combo->setFont(this->font());
    this->quadro()->addRow(this->rotuloDe(u.rotulo), combo);

    this->lookup(combo, u.coluna, consultaLookup(u.lookup, u.codigo, u.descricao), false).regra([this] {
        // No entry chosen, or a typed text that is no entry: the focus stays.
        if (combo->escolhido())
            return true;
        MsgInformacao(msgMineral::emBranco);
        return false;
    });
}

template class frmMineral_UmCombo<MinForma>;
template class frmMineral_UmCombo<MinFenotipo>;
template class frmMineral_UmCombo<MinInclusao>;
template class frmMineral_UmCombo<MinIntercres>;

// ---- a mineral and its intensity ------------------------------------------

const ComIntensidade &comIntensidade(int membro)
{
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

template <int M>
frmMineral_Intensidade<M>::frmMineral_Intensidade()
    : EditorMineralT<frmMineral_Intensidade<M>>(
          comIntensidade(M).janela,
          EditorMineral::Declaracao{comIntensidade(M).tabela, comIntensidade(M).chave, comIntensidade(M).quadro})
{
    const ComIntensidade &c = comIntensidade(M);
    mineral = new LookupCombo(c.comboMineral, LookupCombo::Digitavel, this);
    intensidade = new LookupCombo(c.comboIntensidade, LookupCombo::Lista, this);
    for (LookupCombo *cb : {mineral, intensidade}) {
        cb->setMinimumWidth(tw(3495));
        cb->setFont(this->font());
    }
    QLabel *rMineral = this->rotuloDe(c.rotuloMineral);
    QLabel *rIntensidade = this->rotuloDe(c.rotuloIntensidade);
    if (c.mineralAcima) {
        this->quadro()->addRow(rMineral, mineral);
        this->quadro()->addRow(rIntensidade, intensidade);
    } else {
        this->quadro()->addRow(rIntensidade, intensidade);
        this->quadro()->addRow(rMineral, mineral);
    }

    // The mineral list is filled first. Neither list has a blank entry: an
    // intensity is optional (NULL) but, once chosen, can be changed, not
    // removed.
    this->lookup(mineral, QStringLiteral("COD_NM_MINERAL"),
                 consultaLookup(QStringLiteral("BB_MINERAL"), QStringLiteral("COD_MINERAL"), QStringLiteral("DES_MINERAL")),
                 false)
        .obrigatorio(c.nomeMineral);
    this->lookup(intensidade, c.colunaIntensidade,
                 consultaLookup(c.lookupIntensidade, c.codigoIntensidade, c.descricaoIntensidade), false);
}

template class frmMineral_Intensidade<MinAlteracao>;
template class frmMineral_Intensidade<MinSubstituicao>;

// ---- feldspar --------------------------------------------------------------

frmMineral_Feldspato::frmMineral_Feldspato()
    : EditorMineralT(QStringLiteral("frmMineral_Feldspato"),
                     EditorMineral::Declaracao{QStringLiteral("PET_MIN_FELDSPATO"), QStringLiteral("COD_MIN_FELDSPATO"),
                                               QStringLiteral("  Descrição do Feldspato")})
{
    cbGeminacao = new LookupCombo(QStringLiteral("cbGeminacao"), LookupCombo::Lista, this);
    cbPertita = new LookupCombo(QStringLiteral("cbPertita"), LookupCombo::Lista, this);
    for (LookupCombo *cb : {cbGeminacao, cbPertita}) {
        cb->setMinimumWidth(tw(3495));
        cb->setFont(font());
    }
    txtPer = caixaTexto(this, QStringLiteral("txtPer"), kTamanhoPercentual);
    txtPer->setFixedWidth(tw(855));
    txtPer->setFont(font());
    quadro()->addRow(rotuloDe(QStringLiteral("Geminação:*")), cbGeminacao);
    quadro()->addRow(rotuloDe(QStringLiteral("Pertita:")), cbPertita);
    quadro()->addRow(rotuloDe(QStringLiteral("Percentual Anortita:")), txtPer);

    // Declared in check order, bottom up: share, perthite, twinning (the
    // lists are filled in the same order).
    decimal(txtPer, QStringLiteral("NUM_PERCENTUAL_AN")).semNumero().regra([this] { return conferePercentual(); });
    const QString geminacao = consultaLookup(QStringLiteral("BB_GEMINACAO"), QStringLiteral("COD_GEMINACAO"),
                                             QStringLiteral("DES_GEMINACAO"));
    const QString pertita =
        consultaLookup(QStringLiteral("BB_PERTITA"), QStringLiteral("COD_PERTITA"), QStringLiteral("DES_PERTITA"));
    lookup(cbPertita, QStringLiteral("COD_PERTITA"), pertita, false);
    lookup(cbGeminacao, QStringLiteral("COD_GEMINACAO"), geminacao, false).obrigatorio(QStringLiteral("GEMINAÇÃO"));
}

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
