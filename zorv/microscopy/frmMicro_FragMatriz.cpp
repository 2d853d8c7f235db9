#include "frmMicro_FragMatriz.h"

#include "CimentosDescricao.h"

#include "FichaMicroscopia.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"
#include "RegrasSedimentoMicro.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

frmMicro_FragMatriz::frmMicro_FragMatriz() : RecordWindowT(QStringLiteral("frmMicro_FragMatriz"))
{
    declara(fichaDescritor(QStringLiteral("Microscopia"), QStringLiteral("PET_MICRO_FRAG_MATRIZ_CIMENTO"),
                           QStringLiteral("COD_MICRO_ROCHA_FRAG")));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    cmdNatCim = botaoExtra(QStringLiteral("cmdNatCim"), QStringLiteral("&Natureza Cimento"),
                           QStringLiteral("Incluir Natureza do Cimento"), true);
    connect(cmdNatCim, &QPushButton::clicked, this, &frmMicro_FragMatriz::cmdNatCim_Click);

    QGroupBox *caixa = nullptr;
    QFormLayout *q = quadro(this, QStringLiteral(" Cadastrar  Fragmentarias X Matriz Cimento"), &caixa);
    corpo()->addWidget(caixa);
    auto novoCombo = [this](const QString &nome) {
        auto *c = new LookupCombo(nome, LookupCombo::Lista, this);
        c->setFixedWidth(tw(4170));
        return c;
    };
    auto novaCaixa = [this](const QString &nome) {
        QLineEdit *t = caixaTexto(this, nome, 3);
        t->setFixedWidth(tw(855));
        return t;
    };
    cbFragNatMatriz = novoCombo(QStringLiteral("cbFragNatMatriz"));
    cbFragGranMatrizMax = novoCombo(QStringLiteral("cbFragGranMatrizMax"));
    cbFragGranMatrizMin = novoCombo(QStringLiteral("cbFragGranMatrizMin"));
    txtRelFragMatriz = novaCaixa(QStringLiteral("txtRelFragMatriz"));
    txtFragPerMatriz = novaCaixa(QStringLiteral("txtFragPerMatriz"));
    txtFragPerCim = novaCaixa(QStringLiteral("txtFragPerCim"));
    q->addRow(QStringLiteral("Natureza da Matriz:*"), cbFragNatMatriz);
    q->addRow(QStringLiteral("Granulação da Matriz Max:"), cbFragGranMatrizMax);
    q->addRow(QStringLiteral("Granulação da Matriz Min:"), cbFragGranMatrizMin);
    q->addRow(QStringLiteral("Relação Fragmento/Matriz:"), txtRelFragMatriz);
    q->addRow(QStringLiteral("Percentagem Matriz/Rocha:"), txtFragPerMatriz);
    q->addRow(QStringLiteral("Percentagem Cimento/Rocha:"), txtFragPerCim);

    // Declared from the bottom of the window up: the order of the save's
    // tests.
    decimal(txtFragPerCim, QStringLiteral("NUM_PERC_CIMENTO_ROCHA")).semNumero().regra([this] {
        return confereNumero(txtFragPerCim);
    });
    decimal(txtFragPerMatriz, QStringLiteral("NUM_PERC_MATRIZ_ROCHA")).semNumero().regra([this] {
        return confereNumero(txtFragPerMatriz);
    });
    decimal(txtRelFragMatriz, QStringLiteral("REL_FRAGMENTO_MATRIZ")).semNumero().regra([this] {
        return confereNumero(txtRelFragMatriz);
    });
    lookup(cbFragNatMatriz, QStringLiteral("COD_NATUREZA_MATRIZ"),
           QStringLiteral("SELECT COD_NATUREZA_MATRIZ, DES_NATUREZA_MATRIZ FROM BB_NAT_MATRIZ "
                          "ORDER BY DES_NATUREZA_MATRIZ COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("NATUREZA DA MATRIZ"));
    const QString granulometria = QStringLiteral(
        "SELECT COD_DENO_GRANU, DES_DENO_GRANU FROM BB_GRANULOMETRIA ORDER BY DES_DENO_GRANU COLLATE PTBR");
    lookup(cbFragGranMatrizMax, QStringLiteral("COD_GRANULACAO_MATRIZ_MAX"), granulometria, true);
    lookup(cbFragGranMatrizMin, QStringLiteral("COD_GRANULACAO_MATRIZ_MIN"), granulometria, true);
    valor(QStringLiteral("COD_LAMINA"), laminaParaGravar);
}

bool frmMicro_FragMatriz::confereNumero(QLineEdit *caixa)
{
    QString mensagem;
    switch (confereNumeroFragmentaria(caixa->text())) {
    case FalhaFragmentaria::Nenhuma:
        return true;
    case FalhaFragmentaria::NaoNumerico:
        mensagem = frase::numerico;
        break;
    case FalhaFragmentaria::AcimaDoValor:
        mensagem = msgSedimentoMicro::percentagemAcima;
        break;
    }
    caixa->clear();
    return recusa(caixa, mensagem);
}

void frmMicro_FragMatriz::aoHabilitar(bool navegar) { atalhoDoCimento(cmdNatCim, navegar); }

void frmMicro_FragMatriz::cmdNatCim_Click() { abreCimentos(pk, abreCimentosFragMatriz); }
