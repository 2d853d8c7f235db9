/*
 * Turns the module's Declaracao into a RecordWindow Ficha, declares it, and builds one frame of
 * inputs (label rows or a grid) below the button bar. Subclasses then add combos with novoCombo,
 * combo, entradaUnica or entrada; each is placed in the frame and bound to a column through
 * lookupDe. The owner's key is read through m_dono.valor each time dono() runs. gravaDono binds
 * that key as a written field, and donoDaGravacao reads it back inside a save.
 */
#include "EditorDoHub.h"

#include "Mensagens.h"
#include "Montagem.h"
#include "db/Borda.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

EditorDoHub::EditorDoHub(const QString &nome, qint64 &pk, int &acao, const Declaracao &d)
    : RecordWindow(nome, pk, acao), m_dono(d.dono), m_largura(d.larguraCombo), m_larguraFixa(d.larguraFixa),
      m_fonteDaJanela(d.tituloGrande)
{
    Ficha f;
    f.titulo = d.titulo;
    f.tipo = d.tipo;
    f.feminino = d.feminino;
    f.conexao = d.conexao;
    f.tabela = d.tabela;
    f.chave = d.chave;
    // Only DoDono gives the Ficha an owner column and value; with TabelaToda the key alone finds
    // any row.
    if (d.linhas == Linhas::DoDono) {
        f.colunaDono = d.dono.coluna;
        f.dono = d.dono.valor;
    }
    f.limpaAoCarregar = d.limpaAoCarregar;
    f.cabecalhoAfloramentoAtual = false; // no header boxes
    f.botaoGravar = BotaoGravar::cmdOK;
    f.fraseGravar = d.fraseGravar;
    f.aposExcluir = AposExcluir::FicaVazia;
    if (d.apagarOculto)
        f.apagarEmEdicao = ApagarEmEdicao::Oculto;
    f.combos = Relato::suporte(frase::combosSuporte);
    f.novoSoPorAtalho = d.novoSoPorAtalho;
    f.pai = paiChamado(d.hub);
    // Applied after every default above and before declara, so an editor's own choices override
    // them and still take effect.
    if (d.ficha)
        d.ficha(f);
    declara(f);
    // The window keeps the size of its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QGroupBox *caixa = nullptr;
    if (d.emGrade)
        caixa = grupo(this, d.quadro, &m_grade);
    else
        m_quadro = ::quadro(this, d.quadro, &caixa);
    if (d.tituloGrande) {
        QFont fonte = caixa->font();
        fonte.setPointSize(12);
        caixa->setFont(fonte);
    }
    corpo()->addWidget(caixa);

    // Binds the owner for both insert and update; without emCadaGravacao the subclass calls
    // gravaDono itself if it wants the key written.
    if (d.dono.emCadaGravacao)
        gravaDono(true);
}

// An empty valor function gives a null db::Value, meaning no owner.
db::Value EditorDoHub::dono() const { return m_dono.valor ? m_dono.valor() : db::Value(); }

QLabel *EditorDoHub::rotuloDe(const QString &texto)
{
    auto *r = new QLabel(texto, this);
    if (m_fonteDaJanela)
        r->setFont(font());
    return r;
}

LookupCombo *EditorDoHub::novoCombo(const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo,
                                    int larguraTwips)
{
    auto *c = new LookupCombo(nome, tipo, this);
    // A positive larguraTwips wins; otherwise the declared width is used, for example the default
    // 4200 twips, which tw converts for the screen.
    const int largura = tw(larguraTwips > 0 ? larguraTwips : m_largura);
    if (m_larguraFixa)
        c->setFixedWidth(largura);
    else
        c->setMinimumWidth(largura);
    if (m_fonteDaJanela)
        c->setFont(font());
    // m_quadro is null in grid mode (emGrade), where only m_grade was set.
    if (!m_quadro)
        return c; // a grid: the editor places it
    if (m_fonteDaJanela)
        m_quadro->addRow(rotuloDe(rotulo), c);
    else
        m_quadro->addRow(rotulo, c);
    return c;
}

RecordWindow::Campo &EditorDoHub::lookupDe(LookupCombo *c, const QString &coluna, const Fonte &fonte, bool branco)
{
    // For example, Fonte{"Minerais","Cod","Nome"} gives "SELECT Cod, Nome FROM Minerais ORDER BY
    // Nome COLLATE PTBR".
    return lookup(c, coluna,
                  QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE PTBR").arg(fonte.codigo, fonte.texto, fonte.tabela),
                  branco);
}

RecordWindow::Campo &EditorDoHub::combo(LookupCombo *&c, const QString &nome, const QString &rotulo,
                                        LookupCombo::Tipo tipo, const QString &coluna, const Fonte &fonte, bool branco)
{
    c = novoCombo(nome, rotulo, tipo);
    return lookupDe(c, coluna, fonte, branco);
}

LookupCombo *EditorDoHub::entradaUnica(const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo,
                                       const QString &coluna, const Fonte &fonte, bool focoNaEntrada)
{
    LookupCombo *c = novoCombo(nome, rotulo, tipo);
    // The rule passes when the combo is filled; otherwise recusa reports kEmBranco, and moves the
    // focus to the combo only if focoNaEntrada is set.
    lookupDe(c, coluna, fonte, false).regra([this, c, focoNaEntrada] {
        return preenchido(c) || recusa(focoNaEntrada ? c : nullptr, kEmBranco);
    });
    return c;
}

LookupCombo *EditorDoHub::entrada(const Entrada &e)
{
    LookupCombo *c = entradaUnica(e.combo, e.rotulo, e.tipo, e.coluna, e.fonte, e.focoNaEntrada);
    // Label width applies only to form rows; the cast skips a label that is not a QLabel.
    if (e.larguraRotulo > 0 && m_quadro)
        if (auto *r = qobject_cast<QLabel *>(m_quadro->labelForField(c)))
            r->setMinimumWidth(tw(e.larguraRotulo));
    return c;
}

void EditorDoHub::gravaDono(bool tambemNaAlteracao)
{
    // The lambda calls dono() when the save runs, so the owner current at that moment is written.
    Campo &c = valor(m_dono.coluna, [this] { return dono(); });
    if (!tambemNaAlteracao)
        c.soNaInclusao();
    m_campoDono = &c;
}

db::Value EditorDoHub::donoDaGravacao(db::Connection &cn) const
{
    // An owner declared in the Ficha takes precedence over gravaDono's field.
    if (!ficha().colunaDono.isEmpty())
        return donoNaGravacao();
    return m_campoDono ? valorNaGravacao(*m_campoDono, cn) : dono();
}

QPushButton *EditorDoHub::botaoDoRegistro(const QString &nome, const QString &texto, const QString &dica,
                                          bool tambemEmEdicao, std::function<void()> abre)
{
    QPushButton *b = botaoExtra(nome, texto, dica, tambemEmEdicao);
    db::liga(b, &QPushButton::clicked, this, [this, abre = std::move(abre)] {
        // A key of zero or less means the row has not been stored yet.
        if (chaveAtual() <= 0) {
            MsgInformacao(kSemAmostra);
            return;
        }
        abre();
    });
    return b;
}
