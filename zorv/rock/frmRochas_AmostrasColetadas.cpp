#include "frmRochas_AmostrasColetadas.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasAmostra.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_AnaliseAmostra.h"
#include "db/Borda.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <iterator>

namespace {
// The letter box: a letter typed or pasted in either case enters upper case;
// anything else is refused.
class ValidaLetra : public db::ValidadorNaBorda {
public:
    using db::ValidadorNaBorda::ValidadorNaBorda;

protected:
    State valida(QString &entrada, int &) const override
    {
        entrada = entrada.toUpper();
        return letraValida(entrada) ? Acceptable : Invalid;
    }
};

// What the outcrop window shows: the prefix shown and checked before the
// save; the save builds the number from the outcrop as stored now.
QString prefixoDoAfloramento()
{
    try {
        return prefixoAmostra(afloramentoAtual().numeroCampo);
    } catch (const std::exception &) {
        return {}; // no outcrop window: the save refuses the empty prefix
    }
}

// The prefix of the rock's outcrop as stored now (another user may have
// renumbered it since the outcrop window read it).
db::Value prefixoGravado(db::Connection &cn, qint64 rocha)
{
    const QString p = prefixoDoAfloramentoGravado(cn, rocha);
    return p.isEmpty() ? db::Value() : db::Value(p);
}
} // namespace

frmRochas_AmostrasColetadas::frmRochas_AmostrasColetadas()
    : RecordWindowT(QStringLiteral("frmRochas_AmostrasColetadas"))
{
    Ficha f;
    f.titulo = QStringLiteral("Cadastrar Amostra Coletada");
    f.tipo = QStringLiteral("Amostra");
    f.tabela = QStringLiteral("BV_AMOSTRAS_COLETADAS");
    f.chave = QStringLiteral("COD_AMOSTRA_TEMP");
    // Only samples of the rock shown by the rock record.
    f.colunaDono = QStringLiteral("COD_ROCHA_TEMP");
    f.dono = [] { return db::Value(frmIncluir_Rochas::pk); };
    f.limpaAoCarregar = true;
    f.cabecalhoAfloramentoAtual = false;
    f.botaoGravar = BotaoGravar::cmdOK;
    f.combos = Relato::suporte(frase::combosSuporte);
    f.aposExcluir = AposExcluir::FicaVazia;
    f.pai = paiChamado(QStringLiteral("frmRochas_Complementos"));
    declara(f);

    QFormLayout *cab = quadro(this, QStringLiteral("  Afloramento - Rocha  "));
    txtCodBrelvo = caixaCabecalho(this, QStringLiteral("txtCodBrelvo"), 10);
    txtCodRocha = caixaCabecalho(this, QStringLiteral("txtCodRocha"), 10);
    for (QLineEdit *t : {txtCodBrelvo, txtCodRocha})
        t->setFixedWidth(tw(1200));
    cab->addRow(QStringLiteral("Cód. Afloramento"), txtCodBrelvo);
    cab->addRow(QStringLiteral("Cód. Rocha"), txtCodRocha);
    corpo()->addWidget(cab->parentWidget());

    QFormLayout *am = quadro(this, QStringLiteral(" Amostra Coletada  "));
    cbTipoAmostra = new LookupCombo(QStringLiteral("cbTipoAmostra"), LookupCombo::Lista, this);
    cbTipoAmostra->setMinimumWidth(tw(3000));
    txtAmCampo = caixaCabecalho(this, QStringLiteral("txtAmCampo"), 15);
    txtAmCampo->setFixedWidth(tw(1100));
    txtLetra = caixaTexto(this, QStringLiteral("txtLetra"), 1);
    txtLetra->setFixedWidth(tw(400));
    txtLetra->setValidator(new ValidaLetra(txtLetra));
    auto *linhaNumero = new QHBoxLayout;
    linhaNumero->addWidget(txtAmCampo);
    linhaNumero->addWidget(new QLabel(QStringLiteral("-"), this));
    linhaNumero->addWidget(txtLetra);
    linhaNumero->addWidget(new QLabel(QStringLiteral("Ex.: AR-0001-A"), this));
    linhaNumero->addStretch();
    am->addRow(QStringLiteral("Tipo Amostra* :"), cbTipoAmostra);
    am->addRow(QStringLiteral("Nº campo da amostra* :"), linhaNumero);
    corpo()->addWidget(am->parentWidget());

    ListaDetalhe::Declaracao d;
    d.titulo = QStringLiteral(" Amostra Analisada");
    d.nomeGrid = QStringLiteral("MSF");
    d.nomeIncluir = QStringLiteral("cmdAaAdd");
    d.nomeExcluir = QStringLiteral("cmdAaDel");
    d.colunas = {{QStringLiteral("Nº"), 700, 6}, {QStringLiteral("Tipo de Análise"), 4000, 2}};
    d.consulta = QStringLiteral(
        "SELECT a.COD_ANALISE_TEMP, b.DES_TIPO_ANALISE FROM BV_BB_TIPO_ANALISE b "
        "INNER JOIN BV_AMOSTRAS_ANALISES a ON b.COD_TIPO_ANALISE = a.COD_TIPO_ANALISE "
        "WHERE a.COD_AMOSTRA_TEMP = ?1 ORDER BY a.COD_ANALISE_TEMP");
    d.tabela = QStringLiteral("BV_AMOSTRAS_ANALISES");
    d.chave = QStringLiteral("COD_ANALISE_TEMP");
    d.editor = abridorDe<frmRochas_AnaliseAmostra>();
    d.semDono = msgAmostra::semAmostra;
    analises = detalhe(d);
    corpo()->addWidget(analises);

    // The number's rule runs first, before the class is required.
    texto(txtLetra, QString()).regra([this] { return confereNumero(); });
    lookup(cbTipoAmostra, QStringLiteral("COD_TIPO_AMOSTRA"),
           QStringLiteral("SELECT COD_CLASSE, CLASSE FROM BB_DADOS_CLASSE WHERE IND_BRELVO = 'S' ORDER BY COD_CLASSE"),
           false)
        .textoEntrada([](const db::Statement &st) { return st.text(0) + QStringLiteral("   ") + st.text(1); })
        .obrigatorio(QStringLiteral("TIPO AMOSTRA"));
    // The outcrop's prefix, from its row as stored now, and the letter.
    InsumoComposto letra = daColuna({txtLetra}, QString(), [this] { return db::Value(txtLetra->text()); });
    letra.gravado = [](db::Connection &, const LinhaLida &agora) {
        return db::Value(letraDaAmostra(agora.valor(QStringLiteral("NUM_CAMPO_AMOSTRA")).toString()));
    };
    letra.legenda = QStringLiteral("Nº campo da amostra");
    m_numero = &composto(QStringLiteral("NUM_CAMPO_AMOSTRA"),
                         {doPai(
                              [] {
                                  // The rock the rock window shows when the user confirms.
                                  return [rocha = frmIncluir_Rochas::pk](db::Connection &cn) {
                                      return prefixoGravado(cn, rocha);
                                  };
                              },
                              [] { return db::Value(prefixoDoAfloramento()); }),
                          letra},
                         [](const QList<db::Value> &v) { return db::Value(numeroAmostra(v[0].toString(), v[1].toString())); })
                   .chamado(letra.legenda);
    valor(QStringLiteral("COD_ROCHA_TEMP"), [] { return db::Value(frmIncluir_Rochas::pk); }).soNaInclusao();

    // The keyboard walks the sample, the buttons (so "&Confirmar" follows the
    // letter), then the analyses; a new sample starts on its class, a stored
    // one on "&Novo".
    QWidget *ordem[] = {cbTipoAmostra, txtLetra, cmdAdd,         cmdEdit,             cmdDelete,          cmdSalvar,
                        cmdCancel,     cmdSair,  analises->grid, analises->cmdIncluir, analises->cmdExcluir};
    ordemPropria(QList<QWidget *>(std::begin(ordem), std::end(ordem)));

    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmRochas_AmostrasColetadas::numero() const { return numeroAmostra(txtAmCampo->text(), txtLetra->text()); }

void frmRochas_AmostrasColetadas::escrevePrefixo() { txtAmCampo->setText(prefixoDoAfloramento()); }

void frmRochas_AmostrasColetadas::reescreveCabecalho()
{
    txtCodBrelvo->setText(QString::number(afloramentoAtual().cod));
    txtCodRocha->setText(QString::number(frmIncluir_Rochas::pk));
}

void frmRochas_AmostrasColetadas::aoNovo() { escrevePrefixo(); }

void frmRochas_AmostrasColetadas::aoCarregar()
{
    // A stored sample is shown under the outcrop's current prefix too.
    escrevePrefixo();
    // The load emptied the window; a new row had its header written again.
    try {
        reescreveCabecalho();
    } catch (const std::exception &) {
        MsgErro(frase::tela + windowTitle());
    }
}

void frmRochas_AmostrasColetadas::aoMostrar()
{
    const QString n = rsT.valor(QStringLiteral("NUM_CAMPO_AMOSTRA")).toString();
    txtAmCampo->setText(n.left(7));
    txtLetra->setText(letraDaAmostra(n));
}

void frmRochas_AmostrasColetadas::Alterar()
{
    RecordWindow::Alterar();
    // An edited sample takes the outcrop's current prefix.
    if (emEdicao())
        escrevePrefixo();
}

void frmRochas_AmostrasColetadas::botoesSeguemAmostra(bool navegar)
{
    // A new sample being entered keeps its analyses' buttons, which say
    // there is no sample yet.
    const bool vazia = navegar && pk <= 0;
    cmdEdit->setEnabled(!vazia);
    if (vazia)
        cmdDelete->setEnabled(false);
    analises->cmdIncluir->setEnabled(!vazia);
    analises->cmdExcluir->setEnabled(!vazia);
}

void frmRochas_AmostrasColetadas::aoHabilitar(bool navegar) { botoesSeguemAmostra(navegar); }

void frmRochas_AmostrasColetadas::aoFicarSemRegistro() { botoesSeguemAmostra(!emEdicao()); }

bool frmRochas_AmostrasColetadas::confereNumero()
{
    if (!prefixoValido(txtAmCampo->text()))
        return recusa(txtLetra, msgAmostra::semAfloramento);
    // Whatever reached the box (not only what the validator let through).
    if (!letraValida(txtLetra->text().trimmed()))
        return recusa(txtLetra, msgAmostra::letraInvalida);
    bool duplicada = false;
    try {
        duplicada = existeAmostraIgual(cnPrincipal, frmIncluir_Rochas::pk, numero(), acao == 2 ? pk : 0);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
        return false;
    }
    if (duplicada) {
        txtLetra->clear();
        return recusa(txtLetra, msgAmostra::duplicada);
    }
    return true;
}

bool frmRochas_AmostrasColetadas::verificaRegistro()
{
    if (acao != 2)
        return true;
    // An edit also rewrites the register's copy of the number, in the same
    // transaction: without the petrography database nothing is written.
    if (!bancoUtilizavel(cnPetrografia))
        return false;
    try {
        m_petrografia.emplace(cnPrincipal, cnPetrografia, kEsquemaPetrografia);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
        return false;
    }
    return true;
}

bool frmRochas_AmostrasColetadas::Confirmar()
{
    const bool gravou = RecordWindow::Confirmar();
    m_petrografia.reset();
    return gravou;
}

void frmRochas_AmostrasColetadas::gravaExtra(db::Connection &cn, bool inclusao, qint64 chave)
{
    if (!inclusao && escreve(*m_numero, cn))
        renumeraCadastroPetrografico(cn, chave, valorNaGravacao(*m_numero, cn).toString());
}

std::optional<RecordWindow::Impedimento> frmRochas_AmostrasColetadas::confereGravados(db::Connection &cn, bool inclusao)
{
    // Again under the write lock: two users giving one rock the same letter,
    // with the number as this save writes it.
    if (!mudouAqui(*m_numero)
        || !existeAmostraIgual(cn, donoNaGravacao().toLongLong(), valorNaGravacao(*m_numero, cn).toString(),
                               inclusao ? 0 : pk))
        return std::nullopt;
    return Impedimento{txtLetra, msgAmostra::duplicada, true};
}

// The register row goes with the sample: no question without its database,
// nor for a sample whose petrography is described.
bool frmRochas_AmostrasColetadas::confereExclusao()
{
    if (!bancoUtilizavel(cnPetrografia))
        return false;
    const qint64 amostra = pk;
    // The record asks its own question: only the refusal is taken here.
    return confirmaExclusao([amostra] {
        const CargaDaAmostra c = cargaDaAmostra(cnPrincipal, cnPetrografia, amostra);
        return PreparoExclusao{c.descrita() ? recusaExcluirAmostra(c) : QString(), QString()};
    });
}

bool frmRochas_AmostrasColetadas::antesDeExcluir()
{
    // The register row goes in the same transaction: attach petrography now,
    // after the question, before the transaction opens, as a part of the
    // delete's step (given up: nothing deleted, the wait said why).
    return anexaParaGravar(m_petrografia, cnPrincipal, cnPetrografia, kEsquemaPetrografia, frase::exclusao);
}

void frmRochas_AmostrasColetadas::depoisDeExcluir() { m_petrografia.reset(); }

void frmRochas_AmostrasColetadas::excluiExtra(db::Connection &cn, qint64 chave)
{
    // The analyses go with the sample (schema); the register row goes here.
    excluiCadastroPetrografico(cn, chave);
}
