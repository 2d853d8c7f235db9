/*
 * A record window holding one PET_MESOSCOPIA row per sample. The row is keyed by the sample code
 * that frmIncluir_Petro holds in its static pk, and that code is checked against the main
 * database. Lookup combos and a decimal size are declared in save-check order. A yes/no contact
 * combo, bound to no column, is stored as "sim" or "nao" and shows or hides the contact-type
 * combo. The Mineral, Estrutura and Textura buttons open the matching list windows and hide this
 * one, but only once a row exists.
 */
#include "frmIncluir_Meso.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "FichaPetrografia.h"
#include "Mensagens.h"
#include "MesoscopiaListas.h"
#include "Montagem.h"
#include "frmIncluir_Petro.h"
#include "db/Borda.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString sqlLookup(const QString &codigo, const QString &texto, const QString &tabela)
{
    // %2 appears twice, once as the shown column and once as the sort key. ("COD_X", "DES_X",
    // "BB_X") gives "SELECT COD_X, DES_X FROM BB_X ORDER BY DES_X COLLATE PTBR".
    return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(codigo, texto, tabela);
}
// These are the two stored forms of the contact flag. aoMostrar ignores any other stored text.
const QString kSim = QStringLiteral("sim");
const QString kNao = QStringLiteral("nao");
} // namespace

frmIncluir_Meso::frmIncluir_Meso() : RecordWindowT(QStringLiteral("frmIncluir_Meso"))
{
    Ficha f = fichaPetrografia(QStringLiteral("Análise Petrográfica             Mesoscopia"),
                               QStringLiteral("PET_MESOSCOPIA"), QStringLiteral("COD_AMOSTRA"));
    f.fraseExibicao = QStringLiteral("Ocorreu um erro na exibicao da tela ");
    f.perguntaExcluir = QStringLiteral("Deseja realmente excluir este ítem?\n\n"
                                       "Esta operação excluirá todas as informações associadas a Mesoscopia");
    f.pai = paiDe<frmIncluir_Petro>();
    // One mesoscopy per sample; the sample lives in the main database.
    f.umPorPai = {QStringLiteral("COD_AMOSTRA"), QStringLiteral("a mesoscopia"), QStringLiteral("esta amostra")};
    f.paiEmOutroBanco = {&cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"),
                         [] { return amostra() > 0 ? db::Value(amostra()) : db::Value(); },
                         QStringLiteral("a amostra")};
    declara(f);
    cmdAdd->setToolTip(QStringLiteral("Incluir"));
    cmdEdit->setToolTip(QStringLiteral("Alterar "));
    cmdDelete->setToolTip(QStringLiteral("Excluir"));
    cmdMesoMineral = botaoExtra(QStringLiteral("cmdMesoMineral"), QStringLiteral("&Mineral"), QStringLiteral("Incluir Mineral"));
    cmdMesoEstrut = botaoExtra(QStringLiteral("cmdMesoEstrut"), QStringLiteral("&Estrutura"), QStringLiteral("Incluir Estrutura"));
    cmdMesoTextura = botaoExtra(QStringLiteral("cmdMesoTextura"), QStringLiteral("&Textura"), QStringLiteral("Incluir Textura"));
    db::liga(cmdMesoMineral, &QPushButton::clicked, this, &frmIncluir_Meso::Mineral);
    db::liga(cmdMesoEstrut, &QPushButton::clicked, this, &frmIncluir_Meso::Estrutura);
    db::liga(cmdMesoTextura, &QPushButton::clicked, this, &frmIncluir_Meso::Textura);

    // Each combo here is a fixed-list lookup with the same minimum width. cbIndTContato is
    // narrowed afterwards.
    auto combo = [this](const char *nome) {
        auto *c = new LookupCombo(QString::fromLatin1(nome), LookupCombo::Lista, this);
        c->setMinimumWidth(tw(2600));
        return c;
    };
    txtCodAmostra = caixaTexto(this, QStringLiteral("txtCodAmostra"), 50);
    // The sample code is shown only. reescreveCabecalho writes it.
    txtCodAmostra->setEnabled(false);
    txtTam = caixaTexto(this, QStringLiteral("txtTam"), 11);
    cbGImp = combo("cbGImp");
    cbCorFresca = combo("cbCorFresca");
    cbCorIntemp = combo("cbCorIntemp");
    cbGMax = combo("cbGMax");
    cbGMed = combo("cbGMed");
    cbGMin = combo("cbGMin");
    cbSelecao = combo("cbSelecao");
    cbConsist = combo("cbConsist");
    cbIndTContato = combo("cbIndTContato");
    // Set after the helper, this width replaces its 2600 for the short Sim/Não list.
    cbIndTContato->setMinimumWidth(tw(1000));
    cbTContato = combo("cbTContato");

    QGridLayout *g = nullptr;
    QGroupBox *caixa = grupo(this, QStringLiteral(" Mesoscopia"), &g);
    par(g, 0, 0, this, QStringLiteral("Cod Amostra:"), txtCodAmostra);
    par(g, 0, 1, this, QStringLiteral("Contato:*"), cbIndTContato);
    // The contact-type caption is placed by hand, above its combo in the next row, so that
    // mostraTipoContato can hide both together.
    lblTContato = rotulo(this, QStringLiteral("Tipo Contato:"));
    g->addWidget(lblTContato, 0, 2);
    g->addWidget(cbTContato, 1, 2);
    par(g, 2, 0, this, QStringLiteral("Grau Intemperismo:*"), cbGImp);
    par(g, 2, 1, this, QStringLiteral("Tamanho Amostra:*     (cm)"), txtTam);
    par(g, 2, 2, this, QStringLiteral("Consistência da Amostra:*"), cbConsist);
    par(g, 4, 0, this, QStringLiteral("Cor da Rocha Fresca:*"), cbCorFresca);
    par(g, 4, 1, this, QStringLiteral("Cor da Rocha Intemperizada:"), cbCorIntemp);
    par(g, 4, 2, this, QStringLiteral("Seleção:"), cbSelecao);
    par(g, 6, 0, this, QStringLiteral("Máxima:*"), cbGMax);
    par(g, 6, 1, this, QStringLiteral("Média:*"), cbGMed);
    par(g, 6, 2, this, QStringLiteral("Minima:*"), cbGMin);
    corpo()->addWidget(caixa);

    // Declared in the order of the save's checks; the optional combos last.
    // The size follows the program's number rule: typed 12,5, stored 12.5.
    decimal(txtTam, QStringLiteral("TAMANHO_AMOSTRA_CM"))
        .obrigatorio(QStringLiteral("TAMANHO AMOSTRA"))
        .semNumero()
        .regra([this] {
            // Anything ehDecimal rejects empties the box before recusa refuses the save with the
            // numeric message.
            if (ehDecimal(txtTam->text()))
                return true;
            txtTam->clear();
            return recusa(txtTam, frase::numerico);
        });
    lookup(cbGImp, QStringLiteral("COD_GRAU_INTEMPERISMO"),
           sqlLookup(QStringLiteral("COD_GRAU_INTEMPERISMO"), QStringLiteral("DES_GRAU_INTEMPERISMO"),
                     QStringLiteral("BB_GRAU_INTEMPERISMO")),
           false)
        .obrigatorio(QStringLiteral("GRAU IMTEMPERISMO"));
    // This combo is bound to no column. Codes 0 "Sim" and 1 "Não" come from the inline SELECT and
    // reach the table only through IND_TP_AMOSTRA_CONTATO below.
    lookup(cbIndTContato, QString(), QStringLiteral("SELECT 0, 'Sim' UNION ALL SELECT 1, 'Não'"), false)
        .obrigatorio(QStringLiteral("CONTATO"));
    lookup(cbCorFresca, QStringLiteral("COD_COR_RX_FRESCA"),
           sqlLookup(QStringLiteral("COD_TIPO_COR"), QStringLiteral("DES_TIPO_COR"), QStringLiteral("BB_COR")), false)
        .obrigatorio(QStringLiteral("COR ROCHA FRESCA"));
    // One query text serves all three grain-size combos.
    const QString granu =
        sqlLookup(QStringLiteral("COD_DENO_GRANU"), QStringLiteral("DES_DENO_GRANU"), QStringLiteral("BB_GRANULOMETRIA"));
    lookup(cbGMax, QStringLiteral("COD_GRANULACAO_MAX"), granu, false).obrigatorio(QStringLiteral("GRANULAÇÂO MÁXIMA"));
    lookup(cbGMed, QStringLiteral("COD_GRANULACAO_MED"), granu, false).obrigatorio(QStringLiteral("GRANULAÇÂO MÉDIA"));
    lookup(cbGMin, QStringLiteral("COD_GRANULACAO_MIN"), granu, false).obrigatorio(QStringLiteral("GRANULAÇÂO MÍNIMA"));
    lookup(cbConsist, QStringLiteral("COD_CONSIST_AMOSTRA"),
           sqlLookup(QStringLiteral("COD_CONSIST_AMOSTRA"), QStringLiteral("DES_CONSIST_AMOSTRA"),
                     QStringLiteral("BB_CONSISTENCIA_AMOSTRA")),
           false)
        .obrigatorio(QStringLiteral("CONSISTÊNCIA"));
    lookup(cbCorIntemp, QStringLiteral("COD_COR_RX_INTEMPERIZADA"),
           sqlLookup(QStringLiteral("COD_TIPO_COR"), QStringLiteral("DES_TIPO_COR"), QStringLiteral("BB_COR")), true);
    lookup(cbSelecao, QStringLiteral("COD_SELECAO"),
           sqlLookup(QStringLiteral("COD_SELECIONAMENTO"), QStringLiteral("DES_SELECIONAMENTO"),
                     QStringLiteral("BB_SELECIONAMENTO")),
           true);
    // A type chosen under "Sim" stays chosen, and stored, under "Não".
    lookup(cbTContato, QStringLiteral("COD_CONTATO"),
           sqlLookup(QStringLiteral("COD_CONTATO"), QStringLiteral("DES_CONTATO"), QStringLiteral("BB_CONTATO")), true)
        .rotulo(lblTContato);
    valor(QStringLiteral("IND_TP_AMOSTRA_CONTATO"), [this] {
        // Code 0 stores "sim". Code 1 and no choice at all both store "nao".
        return db::Value(cbIndTContato->escolhido() && cbIndTContato->codigo() == 0 ? kSim : kNao);
    });
    // The sample is the window's context, written by the insert only.
    valor(QStringLiteral("COD_AMOSTRA"), [] { return db::Value(amostra()); }).soNaInclusao();

    // Each change of the yes/no choice reruns the visibility. The call that follows sets the
    // starting state, where nothing chosen hides the type.
    db::liga(cbIndTContato, &QComboBox::currentIndexChanged, this, &frmIncluir_Meso::mostraTipoContato);
    mostraTipoContato();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// This is static so the captureless lambdas above can call it. It reads the sample register's
// current key.
qint64 frmIncluir_Meso::amostra() { return frmIncluir_Petro::pk; }

void frmIncluir_Meso::mostraTipoContato()
{
    const bool sim = cbIndTContato->escolhido() && cbIndTContato->codigo() == 0;
    cbTContato->setVisible(sim);
    lblTContato->setVisible(sim);
}

void frmIncluir_Meso::Form_Load()
{
    // The key is the sample code itself when a mesoscopy row exists for it, and -1 when none is
    // stored.
    const std::optional<qint64> linha = linhaInicial([this] {
        const auto v = cnPetrografia.scalar(QStringLiteral("SELECT COD_AMOSTRA FROM PET_MESOSCOPIA WHERE COD_AMOSTRA = ?1"),
                                            {amostra()});
        return v && !v->isNull() ? v->toLongLong() : qint64(-1);
    });
    if (!linha)
        return; // given up: the load ends, the window is not shown
    pk = *linha;
    RecordWindowT::Form_Load();
    // umPorPai allows one mesoscopy per sample, so Add is hidden once a row is shown. Confirmar
    // does the same after a save.
    if (pk > 0)
        cmdAdd->hide();
    reescreveCabecalho();
    // The visibility follows the combo state the load left.
    mostraTipoContato();
}

void frmIncluir_Meso::reescreveCabecalho()
{
    // The sample stays the context after "&Novo" and "Cancela&r".
    txtCodAmostra->setText(QString::number(amostra()));
}

void frmIncluir_Meso::aoMostrar()
{
    // Only the two stored forms select a choice. Null clears the choice, and any other text leaves
    // the previous choice on screen.
    const db::Value v = rsT.valor(QStringLiteral("IND_TP_AMOSTRA_CONTATO"));
    if (v.isNull())
        cbIndTContato->setCurrentIndex(-1);
    else if (v.toString() == kSim)
        SelecionaCombo(cbIndTContato, 0);
    else if (v.toString() == kNao)
        SelecionaCombo(cbIndTContato, 1);
    mostraTipoContato();
}

bool frmIncluir_Meso::Confirmar()
{
    if (!RecordWindowT::Confirmar())
        return false;
    cmdAdd->hide();
    return true;
}

// Only the Mineral button is disabled. Estrutura and Textura stay enabled and rely on abreLista's
// key check.
void frmIncluir_Meso::aoFicarSemRegistro()
{
    // No stored mesoscopy: its minerals cannot be listed.
    cmdMesoMineral->setEnabled(false);
}

// This takes a function rather than a form, so Forms::get is reached only after the key check
// passes. The list is then shown and this window hidden.
void frmIncluir_Meso::abreLista(Form &(*lista)())
{
    if (pk <= 0) {
        MsgInformacao(QStringLiteral("Não há amostra selecionada."));
        return;
    }
    lista().mostra();
    hide();
}

// Captureless lambdas convert to the Form &(*)() that abreLista expects. Each one names one alias
// from MesoscopiaListas.h.
void frmIncluir_Meso::Mineral() { abreLista([]() -> Form & { return Forms::get<frmIncluir_Meso_Mineral>(); }); }
void frmIncluir_Meso::Estrutura() { abreLista([]() -> Form & { return Forms::get<frmIncluir_Meso_Estrut>(); }); }
void frmIncluir_Meso::Textura() { abreLista([]() -> Form & { return Forms::get<frmIncluir_Meso_Textura>(); }); }
