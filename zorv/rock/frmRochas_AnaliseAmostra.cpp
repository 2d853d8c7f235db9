/*
 * Editor for one analysis row in BV_AMOSTRAS_ANALISES. It offers a required analysis-type lookup,
 * and on insert it writes the owning sample key, read from frmRochas_AmostrasColetadas::pk at save
 * time. Each time it is shown, it recentres itself over the sample window if that window is loaded
 * and visible.
 */
#include "frmRochas_AnaliseAmostra.h"

#include "Montagem.h"
#include "frmRochas_AmostrasColetadas.h"

#include <QFormLayout>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>

frmRochas_AnaliseAmostra::frmRochas_AnaliseAmostra() : RecordWindowT(QStringLiteral("frmRochas_AnaliseAmostra"))
{
    Ficha f;
    f.titulo = QStringLiteral("Cadastrar Análise da Amostra ");
    f.tipo = QStringLiteral("Análise");
    f.tabela = QStringLiteral("BV_AMOSTRAS_ANALISES");
    f.chave = QStringLiteral("COD_ANALISE_TEMP");
    f.limpaAoCarregar = true;
    f.cabecalhoAfloramentoAtual = false;
    f.botaoGravar = BotaoGravar::cmdOK;
    f.fraseGravar = frase::inclusao;
    f.combos = Relato::suporte(frase::combosSuporte);
    f.aposExcluir = AposExcluir::FicaVazia;
    f.pai = paiDe<frmRochas_AmostrasColetadas>();
    declara(f);
    cmdEdit->setToolTip(QStringLiteral("AlterarAnálise"));
    cmdSalvar->setToolTip(QStringLiteral("Gravar "));

    QFormLayout *l = quadro(this, QStringLiteral("  Análise da Amostra"));
    cbTipo = new LookupCombo(QStringLiteral("cbTipo"), LookupCombo::Lista, this);
    cbTipo->setMinimumWidth(tw(4000));
    l->addRow(QStringLiteral("Tipo Análise* :"), cbTipo);
    corpo()->addWidget(l->parentWidget());

    // The types are listed by description with the PTBR collation, and the lookup is required
    // under the caption TIPO ANÁLISE.
    lookup(cbTipo, QStringLiteral("COD_TIPO_ANALISE"),
           QStringLiteral("SELECT COD_TIPO_ANALISE, DES_TIPO_ANALISE FROM BV_BB_TIPO_ANALISE "
                          "ORDER BY DES_TIPO_ANALISE COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("TIPO ANÁLISE"));
    // The sample shown beneath at the moment of the save.
    valor(QStringLiteral("COD_AMOSTRA_TEMP"), [] { return db::Value(frmRochas_AmostrasColetadas::pk); }).soNaInclusao();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The frame keeps its size and only its centre moves. For example, a 400×300 frame over a sample
// window centred at (800,500) gets its top-left near (600,350). The base showEvent runs
// afterwards.
void frmRochas_AnaliseAmostra::showEvent(QShowEvent *e)
{
    const QWidget *amostra = Forms::loaded<frmRochas_AmostrasColetadas>();
    if (amostra && amostra->isVisible()) {
        QRect r = frameGeometry();
        r.moveCenter(amostra->frameGeometry().center());
        move(r.topLeft());
    }
    RecordWindowT::showEvent(e);
}
