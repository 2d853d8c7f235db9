#include "EditoresRocha.h"

#include "Montagem.h"
#include "frmIncluir_Rochas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>

db::Value EditorRocha::rocha() { return db::Value(frmIncluir_Rochas::pk); }

EditorRocha::EditorRocha(const QString &nome, qint64 &pk, int &acao, const Declaracao &d)
    : RecordWindow(nome, pk, acao)
{
    Ficha f;
    f.titulo = d.titulo;
    f.tipo = d.tipo;
    f.feminino = d.feminino;
    f.tabela = d.tabela;
    f.chave = d.chave;
    if (d.linhas == Linhas::DaRocha) {
        f.colunaDono = QStringLiteral("COD_ROCHA_TEMP");
        f.dono = rocha;
    }
    f.limpaAoCarregar = d.limpaAoCarregar;
    f.cabecalhoAfloramentoAtual = false; // no header boxes
    f.botaoGravar = BotaoGravar::cmdOK;
    f.fraseGravar = d.fraseGravar;
    f.aposExcluir = AposExcluir::FicaVazia;
    if (d.apagarOculto)
        f.apagarEmEdicao = ApagarEmEdicao::Oculto;
    f.combos = Relato::suporte(frase::combosSuporte);
    f.pai = paiChamado(QStringLiteral("frmRochas_Complementos"));
    declara(f);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QGroupBox *caixa = nullptr;
    m_quadro = quadro(this, d.quadro, &caixa);
    corpo()->addWidget(caixa);
}

RecordWindow::Campo &EditorRocha::combo(LookupCombo *&c, const QString &nome, const QString &rotulo,
                                         LookupCombo::Tipo tipo, const QString &coluna, const Fonte &fonte,
                                         bool branco)
{
    c = new LookupCombo(nome, tipo, this);
    c->setMinimumWidth(tw(4200));
    m_quadro->addRow(rotulo, c);
    return lookupDe(c, coluna, fonte, branco);
}

RecordWindow::Campo &EditorRocha::lookupDe(LookupCombo *c, const QString &coluna, const Fonte &fonte, bool branco)
{
    // Sorted as a Brazilian reader expects, accents aside.
    return lookup(c, coluna,
                  QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(fonte.codigo, fonte.texto, fonte.tabela),
                  branco);
}

void EditorRocha::gravaRocha(bool tambemNaAlteracao)
{
    Campo &c = valor(QStringLiteral("COD_ROCHA_TEMP"), rocha);
    if (!tambemNaAlteracao)
        c.soNaInclusao();
}
