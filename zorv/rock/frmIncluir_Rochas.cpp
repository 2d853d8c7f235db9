/*
 * Builds the rock record window and binds its inputs to BV_ROCHAS, adding this record's rules to
 * its base record window through overrides. The constructor declares the record, lays out the
 * header and two input columns and binds each input in the order of the checks; the bindings kept
 * in m_afloramento, m_tipo, m_cota and m_percentual are read back inside the save by
 * confereGravados. aoMostrar and aoNovo keep the shown elevation and type, podeApagar and
 * excluiExtra hold the rule that an outcrop keeps a rock, and the two extra buttons open
 * complements and petrography through ganchosRocha.
 */
#include "frmIncluir_Rochas.h"

#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "FiltroNumerico.h"
#include "GanchosRocha.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasRocha.h"
#include "frmRochas.h"
#include "db/Borda.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Example: ("COD_ROCHA", "DESC_ROCHA", "BB_TIPOS_ROCHA") gives "SELECT COD_ROCHA, DESC_ROCHA FROM
// BB_TIPOS_ROCHA ORDER BY DESC_ROCHA COLLATE PTBR"; the description is used twice, as column and
// as sort key.
QString lookupSql(const char *codigo, const char *descricao, const char *tabela)
{
    return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR")
        .arg(QLatin1String(codigo), QLatin1String(descricao), QLatin1String(tabela));
}
} // namespace

frmIncluir_Rochas::frmIncluir_Rochas() : RecordWindowT(QStringLiteral("frmIncluir_Rochas"))
{
    Ficha f;
    f.titulo = QStringLiteral("Cadastrar Rocha");
    f.tipo = QStringLiteral("Rocha");
    f.tabela = QStringLiteral("BV_ROCHAS");
    f.chave = QStringLiteral("COD_ROCHA_TEMP");
    f.perguntaExcluir = QStringLiteral("Deseja realmente excluir esta Rocha?");
    f.pai = paiDe<frmRochas>();
    declara(f);

    // Header.
    QGroupBox *gCab = nullptr;
    QFormLayout *cab = quadro(this, QStringLiteral("  Afloramento  "), &gCab);
    txtCod = caixaCabecalho(this, QStringLiteral("txtCod"), 10);
    txtToponimia = caixaCabecalho(this, QStringLiteral("txtToponimia"), 180);
    txtCodRocha = caixaCabecalho(this, QStringLiteral("txtCodRocha"));
    txtCod->setFixedWidth(100);
    txtCodRocha->setFixedWidth(100);
    cab->addRow(QStringLiteral("Cód. afloramento:"), txtCod);
    cab->addRow(QStringLiteral("Toponímia:"), txtToponimia);
    cab->addRow(QStringLiteral("Cód. rocha"), txtCodRocha);
    corpo()->addWidget(gCab);

    // Inputs, created in screen (and tab) order.
    QGroupBox *gRocha = nullptr;
    QFormLayout *quadroRocha = quadro(this, QStringLiteral("  Rocha  "), &gRocha);
    // The rock type is the only combo built Digitavel; the six descriptors are Lista.
    cbRocha = new LookupCombo(QStringLiteral("cbRocha"), LookupCombo::Digitavel, this);
    txtCota = caixaTexto(this, QStringLiteral("txtCota"), 6);
    txtPorc_Rocha = caixaTexto(this, QStringLiteral("txtPorc_Rocha"), 3);
    lblPorcento = new QLabel(QStringLiteral(" %"), this);
    txtDimensao = caixaTexto(this, QStringLiteral("txtDimensao"), 6);
    lblMetro = new QLabel(QStringLiteral(" m"), this);
    cbGrauIntemperismo = new LookupCombo(QStringLiteral("cbGrauIntemperismo"), LookupCombo::Lista, this);
    cbCorRXSa = new LookupCombo(QStringLiteral("cbCorRXSa"), LookupCombo::Lista, this);
    cbIndiceCor = new LookupCombo(QStringLiteral("cbIndiceCor"), LookupCombo::Lista, this);
    cbGeometria = new LookupCombo(QStringLiteral("cbGeometria"), LookupCombo::Lista, this);
    cbCorRXIntemperizada = new LookupCombo(QStringLiteral("cbCorRXIntemperizada"), LookupCombo::Lista, this);
    cbGranulacao = new LookupCombo(QStringLiteral("cbGranulacao"), LookupCombo::Lista, this);

    cbRocha->setMinimumWidth(240);
    for (QLineEdit *t : {txtCota, txtPorc_Rocha, txtDimensao})
        t->setFixedWidth(70);
    for (LookupCombo *c : {cbGrauIntemperismo, cbCorRXSa, cbIndiceCor, cbGeometria, cbCorRXIntemperizada, cbGranulacao})
        c->setMinimumWidth(200);

    auto *esquerda = new QFormLayout;
    esquerda->addRow(QStringLiteral("Rocha* :"), cbRocha);
    esquerda->addRow(QStringLiteral("Cota*"), txtCota);
    esquerda->addRow(QStringLiteral("% da Rocha*"), comUnidade(gRocha, txtPorc_Rocha, lblPorcento));
    esquerda->addRow(QStringLiteral("Dimensão"), comUnidade(gRocha, txtDimensao, lblMetro));
    esquerda->addRow(QStringLiteral("Grau Intemperismo:"), cbGrauIntemperismo);
    auto *direita = new QFormLayout;
    direita->addRow(QStringLiteral("Cor da RX Sã:"), cbCorRXSa);
    direita->addRow(QStringLiteral("Indice Cor:"), cbIndiceCor);
    direita->addRow(QStringLiteral("Geometria:"), cbGeometria);
    direita->addRow(QStringLiteral("Cor da RX Intemperizada:"), cbCorRXIntemperizada);
    direita->addRow(QStringLiteral("Granulação:"), cbGranulacao);
    // The record is filled down each column: Tab goes from "Rocha" to "Cota".
    colunaDeLeitura(esquerda);
    colunaDeLeitura(direita);
    auto *colunas = new QHBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addSpacing(16);
    colunas->addLayout(direita);
    quadroRocha->addRow(colunas);
    corpo()->addWidget(gRocha);

    // Elevation: digits, "," and "-"; "." typed becomes ","; not even
    // Backspace (Delete still edits). Dimension: digits, blank, Backspace
    // and Enter; no decimal point.
    new FiltroNumerico(txtCota, {QStringLiteral("0123456789,-"), true, false, false});
    new FiltroNumerico(txtDimensao, {QStringLiteral("0123456789 "), false, true, true});

    cmdComplementos = botaoExtra(QStringLiteral("cmdComplementos"), QStringLiteral("Complementos"),
                                 QStringLiteral("Incluir Complementos da Rocha"));
    cmdPetro = botaoExtra(QStringLiteral("cmdPetro"), QStringLiteral("&Petrografia"), QStringLiteral("Incluir Petrografia"));
    db::liga(cmdComplementos, &QPushButton::clicked, this, &frmIncluir_Rochas::Complementos);
    db::liga(cmdPetro, &QPushButton::clicked, this, &frmIncluir_Rochas::Petrografia);

    // Inputs bound to the table, in the order of the checks and of the lookups.
    chaveEm(txtCodRocha);
    // The outcrop key has no input of its own: it is taken from the header's txtCod through
    // afloramento() when the save asks for it.
    m_afloramento =
        &valor(QStringLiteral("COD_AFLORAMENTO_TEMP"), [this] { return db::Value(afloramento()); }).soNaInclusao();
    m_tipo = &lookup(cbRocha, QStringLiteral("COD_TIPO_ROCHA"),
                     lookupSql("COD_ROCHA", "DESC_ROCHA", "BB_TIPOS_ROCHA"), false)
                  .obrigatorio(QStringLiteral("ROCHA"));
    m_cota = &decimal(txtCota, QStringLiteral("COTA")).obrigatorio(QStringLiteral("COTA"));
    m_percentual = &inteiro(txtPorc_Rocha, QStringLiteral("PERCENTAGEM_RX_AFLORAMENTO"))
        .obrigatorio(QStringLiteral("PERCENTAGEM"))
        .rotulo(lblPorcento)
        .regra([this] {
            // A non-number keeps its text for correction, while a number out of 1 to 100 is
            // cleared before the refusal: "0" empties the box and shows foraDaFaixa.
            const LeituraPercentual p = lePercentual(txtPorc_Rocha->text());
            if (p.estado == LeituraPercentual::NaoNumerico)
                return recusa(txtPorc_Rocha, frase::numerico);
            if (p.estado == LeituraPercentual::ForaDaFaixa) {
                txtPorc_Rocha->clear();
                return recusa(txtPorc_Rocha, msgRocha::foraDaFaixa);
            }
            return true;
        });
    // The dimension is optional: a blank box passes, and anything but digits is refused.
    inteiro(txtDimensao, QStringLiteral("DIMENSAO_M")).rotulo(lblMetro).regra([this] {
        return dimensaoValida(txtDimensao->text()) || recusa(txtDimensao, frase::numerico);
    });
    lookup(cbGrauIntemperismo, QStringLiteral("COD_GRAU_INTEMPERISMO"),
           lookupSql("COD_GRAU_INTEMPERISMO", "DES_GRAU_INTEMPERISMO", "BB_GRAU_INTEMPERISMO"), true);
    lookup(cbCorRXSa, QStringLiteral("COD_COR_RX_SA"), lookupSql("COD_TIPO_COR", "DES_TIPO_COR", "BB_COR"), true);
    lookup(cbIndiceCor, QStringLiteral("COD_INDICE_COR"),
           lookupSql("COD_INDICE_COR", "DES_INDICE_COR", "BV_BB_INDICE_COR"), true);
    lookup(cbGeometria, QStringLiteral("COD_GEOMETRIA"),
           lookupSql("COD_TIPO_GEOMETRIA", "DES_GEOMETRIA", "BV_BB_GEOMETRIA"), true);
    lookup(cbCorRXIntemperizada, QStringLiteral("COD_COR_RX_INTEMPE"),
           lookupSql("COD_TIPO_COR", "DES_TIPO_COR", "BB_COR"), true);
    lookup(cbGranulacao, QStringLiteral("COD_GRANULACAO"),
           lookupSql("COD_DENO_GRANU", "DES_DENO_GRANU", "BB_GRANULOMETRIA"), true);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Non-numeric or empty header text gives toLongLong's 0, which no outcrop key is matched against
// here.
qint64 frmIncluir_Rochas::afloramento() const { return txtCod->text().trimmed().toLongLong(); }

void frmIncluir_Rochas::Form_Load()
{
    // The shown elevation and type are cleared before the base load, the same state aoNovo sets
    // for a new rock.
    strTelaRocha.clear();
    m_tipoTela = 0;
    RecordWindow::Form_Load();
}

void frmIncluir_Rochas::aoNovo()
{
    strTelaRocha.clear();
    m_tipoTela = 0;
}

void frmIncluir_Rochas::aoMostrar()
{
    // Kept in the stored form, so it can be compared with what the save writes rather than with
    // the box's "," text.
    strTelaRocha = decimalParaBanco(txtCota->text());
    m_tipoTela = cbRocha->codigo();
}

// Enabled only while navigating a rock that has a key; a new unsaved rock (pk 0) cannot reach
// petrography.
void frmIncluir_Rochas::aoHabilitar(bool navegar) { cmdPetro->setEnabled(navegar && pk > 0); }

void frmIncluir_Rochas::aoFicarSemRegistro() { cmdPetro->setEnabled(false); }

ListWindow *frmIncluir_Rochas::vizinha() const
{
    // The list behind keeps up with the rocks saved here.
    return Forms::loaded<frmRochas>();
}

// Example: an outcrop with two rocks offers the delete; with one it does not.
bool frmIncluir_Rochas::podeApagar() const
{
    // An outcrop keeps at least one rock.
    if (pk <= 0)
        return false;
    // Given up or failed: not offered, as when it cannot be told.
    return leOuDesiste([] { return rochasDoAfloramentoDe(cnPrincipal, pk); }, [](const std::exception &) {}, 0)
               .value_or(0)
           > 1;
}

void frmIncluir_Rochas::excluiExtra(db::Connection &cn, qint64)
{
    // Guards the rule in the delete itself, whatever the button showed.
    const qint64 dono = rsT.valor(QStringLiteral("COD_AFLORAMENTO_TEMP")).toLongLong();
    if (rochasDoAfloramento(cn, dono) == 0)
        throw std::runtime_error("o afloramento ficaria sem rocha");
}

std::optional<RecordWindow::Impedimento> frmIncluir_Rochas::confereGravados(db::Connection &cn, bool inclusao)
{
    // Both rules read the outcrop's other rocks: run under the save's write
    // lock, on the values this save writes, so that a rock another user
    // stored meanwhile counts.
    const qint64 aflo = valorNaGravacao(*m_afloramento, cn).toLongLong();
    const QString cota = valorNaGravacao(*m_cota, cn).toString();
    // On insert 0 is passed as the rock to leave out; on edit the rock's own key, so its stored
    // row does not count against itself.
    const qint64 exceto = inclusao ? 0 : pk;
    // A stored pair that stays as it was is not checked again.
    if ((mudouAqui(*m_tipo) || mudouAqui(*m_cota)) && comFrase(msgRocha::verificaRocha, [&] {
            return existeRochaIgual(cn, aflo, valorNaGravacao(*m_tipo, cn).toLongLong(), cota, exceto);
        }))
        return Impedimento{nullptr, msgRocha::duplicada};
    // The 100 % test runs on every save, changed share or not, since other rocks at this elevation
    // may have been stored since. Example: others sum 70 and this rock is 40, so 110 refuses the
    // save on txtPorc_Rocha; the duplicate refusal names no box.
    const int percentual = int(valorNaGravacao(*m_percentual, cn).toLongLong());
    if (comFrase(msgRocha::verificaPercentual,
                 [&] { return excedeCem(somaPercentuais(cn, aflo, cota, exceto), percentual); }))
        return Impedimento{txtPorc_Rocha, msgRocha::excedeu};
    return std::nullopt;
}

void frmIncluir_Rochas::Complementos()
{
    // Without a saved rock there is nothing to complement, so only a message is shown.
    if (pk <= 0) {
        MsgInformacao(msgRocha::semRocha);
        return;
    }
    // The hook may be unset, and then a message is shown instead of a call.
    if (!ganchosRocha().abreComplementos) {
        MsgInformacao(msgRocha::complementosIndisponiveis);
        return;
    }
    ganchosRocha().abreComplementos();
}

void frmIncluir_Rochas::Petrografia()
{
    // Returns silently: aoHabilitar already keeps the button off without a rock.
    if (pk <= 0)
        return;
    // Runs with the read's answer: no rock sample with petrographic analysis, or no petrography
    // hook, stops at a message.
    const auto abre = [this](bool tem) {
        if (!tem) {
            MsgInformacao(msgRocha::semAmostraPetro);
            return;
        }
        if (!ganchosRocha().abrePetrografia) {
            MsgInformacao(msgRocha::petrografiaIndisponivel);
            return;
        }
        // The record hides only when the hook reports that petrography opened; it gets the outcrop
        // and rock codes as the header shows them.
        if (ganchosRocha().abrePetrografia(txtCod->text(), txtCodRocha->text()))
            hide();
    };
    // The sample test runs on the shared main connection for the current key, and a failed read is
    // reported with the data-selection phrase.
    leEMostra([] { return temAmostraPetrografica(cnPrincipal, pk); }, abre, contaFalha(frase::selecaoDados));
}
