/*
 * Builds the window the descriptors share: the constructor declares the record, puts one titled
 * frame in the body and binds COD_LAMINA to the register's section. Subclasses then add their rows
 * through novoCombo, lookupDe or combo, and their list buttons through botaoMinerais. Rows land in
 * the frame in the order of these calls.
 */
#include "DescritoresDeformacao.h"

#include "Conexoes.h"
#include "FichaMicroscopia.h"
#include "GanchosPetrografia.h"
#include "Mensagens.h"
#include "Montagem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>

db::Value DescritorLamina::lamina()
{
    // With no hook registered, or a section key of 0 or less, the value is NULL.
    const auto &gancho = ganchosPetrografia().laminaAtual;
    const qint64 cod = gancho ? gancho().cod : 0;
    return cod > 0 ? db::Value(cod) : db::Value();
}

DescritorLamina::DescritorLamina(const QString &nome, qint64 &pk, int &acao, const Declaracao &d)
    : RecordWindow(nome, pk, acao)
{
    declara(fichaDescritor(d.titulo, d.tabela, d.chave));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QGroupBox *caixa = nullptr;
    m_quadro = quadro(this, d.quadro, &caixa);
    corpo()->addWidget(caixa);

    // The section on screen in the register, by insert and update alike.
    valor(QStringLiteral("COD_LAMINA"), lamina);
}

LookupCombo *DescritorLamina::novoCombo(const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo,
                                        int larguraTwips)
{
    auto *c = new LookupCombo(nome, tipo, this);
    // Widths are given in twips and converted by tw.
    c->setFixedWidth(tw(larguraTwips));
    m_quadro->addRow(rotulo, c);
    return c;
}

RecordWindow::Campo &DescritorLamina::lookupDe(LookupCombo *c, const QString &coluna, const Fonte &fonte, bool branco)
{
    // Sorted as a Brazilian reader expects, accents aside.
    return lookup(c, coluna,
                  QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(fonte.codigo, fonte.texto, fonte.tabela),
                  branco);
}

RecordWindow::Campo &DescritorLamina::combo(LookupCombo *&c, const QString &nome, const QString &rotulo,
                                             LookupCombo::Tipo tipo, const QString &coluna, const Fonte &fonte,
                                             bool branco)
{
    // c is set through the reference, so the caller's member already holds the combo when it is
    // bound.
    c = novoCombo(nome, rotulo, tipo);
    return lookupDe(c, coluna, fonte, branco);
}

QPushButton *DescritorLamina::botaoMinerais(const QString &nome, const QString &texto, const QString &dica,
                                            bool tambemEmEdicao, std::function<void()> abreLista)
{
    QPushButton *b = botaoExtra(nome, texto, dica, tambemEmEdicao);
    connect(b, &QPushButton::clicked, this, [this, abreLista = std::move(abreLista)] {
        // The list belongs to a stored row.
        if (chaveAtual() <= 0) {
            MsgInformacao(kSemAmostra);
            return;
        }
        abreLista();
    });
    return b;
}
