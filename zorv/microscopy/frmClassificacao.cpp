#include "frmClassificacao.h"

#include "FichaPetrografia.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

// The thin-section register's caption: thirteen blanks between the words.
const QString frmClassificacao::kTitulo = QStringLiteral("Análise Petrográfica") + QString(13, QLatin1Char(' ')) +
                                          QStringLiteral("Microscopia");

namespace {
// Rock types of a subclass the petrography database knows; a type of an
// unknown subclass is offered in neither combo.
const QString kRochas = QStringLiteral(
    "SELECT a.COD_ROCHA, a.DESC_ROCHA, a.CLASSE_ROCHA, b.SUBCLASSE FROM BB_TIPOS_ROCHA a, BB_SUBCLASSE_ROCHA b "
    "WHERE a.SUBCLASSE_ROCHA = b.COD_SUBCLASSE ORDER BY a.DESC_ROCHA COLLATE PTBR");
} // namespace

frmClassificacao::frmClassificacao() : RecordWindowT(QStringLiteral("frmClassificacao"))
{
    Ficha f = fichaPetrografia(kTitulo, QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_CLASSIFICACAO"));
    f.limpaAoCarregar = true;
    f.novoOcultoNoRegistro = true;
    f.fraseExibicao = QStringLiteral("Ocorreu um erro na exibicao da tela ");
    f.fraseTela = QStringLiteral("Ocorreu um erro na na tela ");
    f.dicaAlterar = QStringLiteral("Alterar ");
    f.pai = paiChamado(QStringLiteral("frmMicro_Complementos"));
    declara(f);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QGroupBox *caixa = nullptr;
    QFormLayout *q = quadro(this, QStringLiteral(" Classificação Petrográfica"), &caixa);
    corpo()->addWidget(caixa);
    cbNRocha = new LookupCombo(QStringLiteral("cbNRocha"), LookupCombo::Digitavel, this);
    cbNProt = new LookupCombo(QStringLiteral("cbNProt"), LookupCombo::Digitavel, this);
    for (LookupCombo *c : {cbNRocha, cbNProt})
        c->setMinimumWidth(tw(4800));
    auto *lRocha = rotulo(this, QStringLiteral("Nome Rocha:*"));
    auto *lProt = rotulo(this, QStringLiteral("Nome do Protolito:"));
    q->addRow(lRocha, cbNRocha);
    q->addRow(lProt, cbNProt);

    // The section is the register's, read at each save, by an update too.
    valor(QStringLiteral("COD_LAMINA"), [] { return laminaParaGravar(); });
    lookup(cbNRocha, QStringLiteral("COD_NM_ROCHA"), kRochas, false).obrigatorio(QStringLiteral("NOME ROCHA"));
    // A blank or unlisted protolith is stored as NULL.
    lookup(cbNProt, QStringLiteral("COD_NM_PROTOLITO"), kRochas, true);
}
