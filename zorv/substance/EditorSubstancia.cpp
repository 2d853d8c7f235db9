#include "EditorSubstancia.h"

#include "Conexoes.h"
#include "Montagem.h"
#include "frmIncluir_Substancia.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>

db::Value EditorSubstancia::substancia() { return db::Value(frmIncluir_Substancia::pk); }

EditorSubstancia::EditorSubstancia(const QString &nome, qint64 &pk, int &acao, const Declaracao &d)
    : RecordWindow(nome, pk, acao)
{
    Ficha f;
    f.titulo = d.titulo;
    f.tipo = d.tipo;
    f.feminino = d.feminino;
    f.conexao = &cnRecMin;
    f.tabela = d.tabela;
    f.chave = d.chave;
    // A row is read and changed only within the substance on screen.
    f.colunaDono = QStringLiteral("COD_RECMIN_SUBSTMIN");
    f.dono = substancia;
    f.limpaAoCarregar = true;
    f.cabecalhoAfloramentoAtual = false; // no header boxes
    f.botaoGravar = BotaoGravar::cmdOK;
    f.fraseGravar = d.fraseGravar;
    f.aposExcluir = AposExcluir::FicaVazia;
    if (d.apagarOculto)
        f.apagarEmEdicao = ApagarEmEdicao::Oculto;
    f.combos = Relato::suporte(frase::combosSuporte);
    f.pai = paiChamado(kHubSubstancia);
    declara(f);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QGroupBox *caixa = nullptr;
    m_quadro = quadro(this, d.quadro, &caixa);
    corpo()->addWidget(caixa);
}

RecordWindow::Campo &EditorSubstancia::combo(LookupCombo *&c, const QString &nome, const QString &rotulo,
                                             LookupCombo::Tipo tipo, const QString &coluna, const Fonte &fonte,
                                             bool branco)
{
    c = new LookupCombo(nome, tipo, this);
    c->setMinimumWidth(tw(3495));
    m_quadro->addRow(rotulo, c);
    // Sorted as a Brazilian reader expects, accents aside.
    return lookup(c, coluna,
                  QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(fonte.codigo, fonte.texto, fonte.tabela),
                  branco);
}

void EditorSubstancia::gravaSubstancia(bool tambemNaAlteracao)
{
    Campo &c = valor(QStringLiteral("COD_RECMIN_SUBSTMIN"), substancia);
    if (!tambemNaAlteracao)
        c.soNaInclusao();
}
