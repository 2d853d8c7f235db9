#include "frmIncluir_Recursos.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"
#include "LavraRecurso.h"
#include "QuadroSubstanciaPrincipal.h"
#include "RecursoAtual.h"
#include "RegrasAfloramento.h"
#include "SessaoUsuario.h"
#include "Teclado.h"
#include "db/Borda.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

namespace {
LookupCombo *combo(QWidget *pai, const char *nome, LookupCombo::Tipo tipo = LookupCombo::Lista)
{
    auto *c = new LookupCombo(QString::fromLatin1(nome), tipo, pai);
    c->setStyleSheet(QStringLiteral("font-weight: normal;"));
    c->setEnabled(false);
    return c;
}

QLineEdit *caixa(QWidget *pai, const char *nome, int maximo)
{
    QLineEdit *t = caixaTexto(pai, QString::fromLatin1(nome), maximo);
    t->setStyleSheet(QStringLiteral("font-weight: normal;"));
    t->setEnabled(false);
    return t;
}

} // namespace

frmIncluir_Recursos::frmIncluir_Recursos() : RecordWindowT(QStringLiteral("frmIncluir_Recursos"))
{
    Ficha f;
    f.titulo = msgRecurso::caption;
    f.conexao = &cnRecMin;
    f.tabela = QStringLiteral("RM_RECURSOSMINERAIS");
    f.chave = QStringLiteral("COD_REC_MIN");
    f.cabecalhoAfloramentoAtual = false;
    f.botaoGravar = BotaoGravar::cmdOK;
    f.fraseGravar = frase::inclusao;
    f.perguntaExcluir = msgRecurso::perguntaExcluir;
    f.aposExcluir = AposExcluir::FicaVazia;
    f.combos = Relato::erro(msgRecurso::combosTela + msgRecurso::caption);
    f.fraseTela = msgRecurso::tela;
    f.pai = paiChamado(kJanelaAfloramento); // shown again at unload
    // One resource per outcrop; the outcrop lives in the main database.
    f.umPorPai = {QStringLiteral("COD_AFLO"), QStringLiteral("o recurso mineral"), QStringLiteral("este afloramento")};
    f.paiEmOutroBanco = {&cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO"), QStringLiteral("COD_AFLORAMENTO_TEMP"),
                         [this] {
                             const auto cod = lerInteiro(txtCodAflo->text());
                             return cod ? db::Value(*cod) : db::Value();
                         },
                         QStringLiteral("o afloramento")};
    declara(f);
    cmdOK = cmdSalvar;
    cmdAdd->setToolTip(QStringLiteral("Incluir Recurso Mineral"));
    cmdEdit->setToolTip(QStringLiteral("Alterar Recurso Mineral"));
    cmdDelete->setToolTip(QStringLiteral("Excluir Recurso Mineral"));
    cmdSubst = botaoExtra(QStringLiteral("cmdSubst"), QStringLiteral("&Substância"), QStringLiteral("Incluir Substâncias"));
    cmdGeom = botaoExtra(QStringLiteral("cmdGeom"), QStringLiteral("&Geometria"), QStringLiteral("Incluir Geometria"));
    cmdGanga = botaoExtra(QStringLiteral("cmdGanga"), QStringLiteral("G&anga"), QStringLiteral("Incluir Ganga"));
    cmdMetal = botaoExtra(QStringLiteral("cmdMetal"), QStringLiteral("&Metalogenia"), QStringLiteral("Incluir Metalogenia"));
    cmdProcesso = botaoExtra(QStringLiteral("cmdProcesso"), QStringLiteral("&Processo"), QStringLiteral("Incluir Processo"));
    // The mining-title register is reached from code only: no slot kept.
    cmdProcesso->hide();
    QSizePolicy semLugar = cmdProcesso->sizePolicy();
    semLugar.setRetainSizeWhenHidden(false);
    cmdProcesso->setSizePolicy(semLugar);
    m_listas = {cmdSubst, cmdGeom, cmdGanga, cmdMetal, cmdProcesso};
    db::liga(cmdSubst, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdSubst_Click);
    db::liga(cmdGeom, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdGeom_Click);
    db::liga(cmdGanga, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdGanga_Click);
    db::liga(cmdMetal, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdMetal_Click);
    db::liga(cmdProcesso, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdProcesso_Click);

    montaTela();
    declaraCampos();
    ajustaAltura(kAlturaComSubstancia);
}

void frmIncluir_Recursos::montaTela()
{
    QGridLayout *g;
    fraRecurso = grupo(this, QStringLiteral("  Recursos Minerais  "), &g);
    fraRecurso->setObjectName(QStringLiteral("fraRecurso"));
    txtCodRecMin = caixa(this, "txtCodRecMin", 10);
    txtLatitude = caixa(this, "txtLatitude", 11);
    txtLongitude = caixa(this, "txtLongitude", 11);
    txtLatitude->setReadOnly(true);
    txtLongitude->setReadOnly(true);
    for (QLineEdit *t : {txtCodRecMin, txtLatitude, txtLongitude})
        t->setFixedWidth(tw(1500));
    cbOrigem = combo(this, "cbOrigem");
    cbStatus = combo(this, "cbStatus");
    cbGrauImp = combo(this, "cbGrauImp");
    for (LookupCombo *c : {cbOrigem, cbStatus})
        c->setMinimumWidth(tw(2700));

    rotuloEm(g, 0, 0, this, QStringLiteral("Cod Rec Min:"), txtCodRecMin);
    rotuloEm(g, 0, 1, this, QStringLiteral("Latitude:"), txtLatitude);
    rotuloEm(g, 0, 2, this, QStringLiteral("Longitude:"), txtLongitude);
    // The province is kept but not offered: nothing shows it.
    QLabel *lblOrigem = rotuloEm(g, 0, 3, this, QStringLiteral("Província:"), cbOrigem);
    lblOrigem->hide();
    cbOrigem->hide();
    rotuloEm(g, 2, 0, this, QStringLiteral("Status Econômico*:"), cbStatus);
    rotuloEm(g, 2, 1, this, QStringLiteral("Tipo de Concentração Mineral*:"), cbGrauImp, 2);
    m_lavra = new LavraRecurso(this, g, 4);
    cbLocMina = m_lavra->cbLocMina;
    cbSitMina = m_lavra->cbSitMina;
    cbMinaInat = m_lavra->cbMinaInat;
    cbSitGarimpo = m_lavra->cbSitGarimpo;
    cbGarInat = m_lavra->cbGarInat;
    g->setColumnStretch(4, 1);

    // Handed over by the outcrop window; never shown.
    txtCodAflo = caixa(this, "txtCodAflo", 10);
    txtMet = caixa(this, "txtMet", 25);
    txtCodBase = caixa(this, "txtCodBase", 10);
    for (QLineEdit *t : {txtCodAflo, txtMet, txtCodBase})
        t->hide();
    corpo()->addWidget(fraRecurso);

    m_quadroSubstancia = new QuadroSubstanciaPrincipal(this);
    fraSubstancia = m_quadroSubstancia->quadro;
    cbSubstancia = m_quadroSubstancia->cbSubstancia;
    cbTipoGenetico = m_quadroSubstancia->cbTipoGenetico;
    cbImportancia = m_quadroSubstancia->cbImportancia;
    cbMetGeocron = m_quadroSubstancia->cbMetGeocron;
    txtIdaMin = m_quadroSubstancia->txtIdaMin;
    corpo()->addWidget(fraSubstancia);
    corpo()->addStretch();

    ligaStatus();
}

void frmIncluir_Recursos::declaraCampos()
{
    // Filled at load, in this order; the values below are what is written.
    lookup(cbOrigem, QString(), sqlRecurso::provincias, true);
    lookup(cbStatus, QString(), sqlRecurso::status, false);
    lookup(cbSitMina, QString(), sqlRecurso::situacoes, true);
    lookup(cbSitGarimpo, QString(), sqlRecurso::situacoes, true);
    lookup(cbLocMina, QString(), sqlRecurso::locaisMina, true);

    // Blank entries and no choice alike are written as NULL.
    for (auto [coluna, c] : {std::pair{"COD_STATUS_GRAUIMPO", cbGrauImp}, std::pair{"COD_STATUS_ECON", cbStatus},
                             std::pair{"COD_PROV_RMINERAIS", cbOrigem}, std::pair{"COD_SIT_MINA", cbSitMina},
                             std::pair{"COD_MINA_INATIVA", cbMinaInat}, std::pair{"COD_SIT_GARIMPO", cbSitGarimpo},
                             std::pair{"COD_GARIMPO_INATIVO", cbGarInat}})
        valor(QString::fromLatin1(coluna), [c] { return c->valor(); }).daCaixa(c);
    // The outcrop's position and map sheet follow the outcrop as stored now,
    // read under the save's lock, never the outcrop window's boxes (another
    // user may have moved it since they were read): written with a new
    // resource, and when a stored one is out of step with its outcrop.
    const auto doAfloramento = [this](QString PosicaoAfloramento::*parte) {
        // The outcrop the window names when the user confirms.
        return doPai([this, parte] {
            return [cod = lerInteiro(txtCodAflo->text()), parte](db::Connection &) {
                const std::optional<PosicaoAfloramento> p = cod ? posicaoGravada(cnPrincipal, *cod) : std::nullopt;
                return p ? db::Value((*p).*parte) : db::Value();
            };
        });
    };
    const auto comoTexto = [](const QList<db::Value> &v) { return db::Value(v.value(0).toString()); };
    composto(QStringLiteral("POSICAO_N_H"), {doAfloramento(&PosicaoAfloramento::latitude)}, comoTexto);
    composto(QStringLiteral("POSICAO_E_H"), {doAfloramento(&PosicaoAfloramento::longitude)}, comoTexto);
    valor(QStringLiteral("COD_LOC_MINA"), [this] { return cbLocMina->valor(); }).daCaixa(cbLocMina);
    valor(QStringLiteral("COD_AFLO"), [this] {
        const auto cod = lerInteiro(txtCodAflo->text());
        return cod ? db::Value(*cod) : db::Value();
    });
    composto(QStringLiteral("COD_FOLHA"), {doAfloramento(&PosicaoAfloramento::folha)}, [](const QList<db::Value> &v) {
        const QString folha = v.value(0).toString();
        return folha.isEmpty() ? db::Value() : db::Value(folha);
    });
    chaveEm(txtCodRecMin);
    // A new resource is saved with its main substance, checked after the resource.
    companheira<SubstanciaPrincipal>(fraSubstancia, [this] { return VALIDA_SUBSTANCIA(); }, gravaSubstanciaPrincipal);
}

// ---- opening and load ---------------------------------------------------------

namespace {
// The outcrop the resource belongs to; none when the outcrop window is not
// loaded, which the normal course never does.
std::optional<AfloramentoAtual> afloramento()
{
    try {
        return afloramentoAtual();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
} // namespace

void frmIncluir_Recursos::abre()
{
    const QString aflo = QString::number(afloramento().value_or(AfloramentoAtual{}).cod);
    // Loaded for another outcrop (never in the normal course): start over.
    if (auto *antes = Forms::loaded<frmIncluir_Recursos>(); antes && antes->txtCodAflo->text() != aflo)
        antes->unload();
    frmIncluir_Recursos &f = Forms::get<frmIncluir_Recursos>(); // the load step runs here
    // Written after the load, as the outcrop window shows them now: a stored
    // resource is shown, and saved again, with the outcrop's coordinates.
    f.copiaAfloramento();
    f.mostra();
    if (Form *o = Forms::porNome(kJanelaAfloramento))
        o->hide();
}

void frmIncluir_Recursos::Form_Load()
{
    setFonteRecursoAtual([] {
        const frmIncluir_Recursos *f = Forms::loaded<frmIncluir_Recursos>();
        return RecursoAtual{pk, f ? f->txtCodAflo->text() : QString()};
    });
    carregaRecurso();
}

void frmIncluir_Recursos::carregaRecurso()
{
    Ampulheta ampulheta;
    const AfloramentoAtual o = afloramento().value_or(AfloramentoAtual{});
    txtCodAflo->setText(QString::number(o.cod));
    txtCodBase->setText(o.folha);
    strCodBase = txtCodBase->text().trimmed();
    // Given up, the load ends here: the window is not shown. Failed, a
    // second resource cannot follow (COD_AFLO is unique): a new one.
    const std::optional<qint64> recurso = leOuDesiste([cod = o.cod] { return recursoDoAfloramento(cnRecMin, cod); },
                                                      contaFalha(frase::cargaDados), qint64(-1));
    if (!recurso)
        return;
    pk = *recurso;
    PREENCHE_COMBOS();
    m_statusMostrado->acompanha(); // the lists read anew: no status shown
    if (pk < 1) {
        PREENCHE_COMBOS_SUBSTANCIA();
        Novo();
        acao = 1;
    } else {
        HABILITA_CAMPOS(true); // browse: the main substance's frame hidden
        ABRE_TABELA();
        MOSTRA_REGISTRO();
        cmdAdd->hide();
    }
    // Whatever the status and situation choices opened stays closed until
    // a choice in edit mode.
    cbGrauImp->setEnabled(false);
    m_lavra->habilita(false, -1);
}

void frmIncluir_Recursos::copiaAfloramento()
{
    const std::optional<AfloramentoAtual> o = afloramento();
    txtCodAflo->setText(QString::number(o ? o->cod : 0));
    if (o) {
        txtLatitude->setText(o->latitude);
        txtLongitude->setText(o->longitude);
        txtMet->setText(o->metodo);
        txtCodBase->setText(o->folha);
    }
}

void frmIncluir_Recursos::reescreveCabecalho() { copiaAfloramento(); }

void frmIncluir_Recursos::PREENCHE_COMBOS_SUBSTANCIA() { m_quadroSubstancia->preenche(); }

std::optional<SubstanciaPrincipal> frmIncluir_Recursos::VALIDA_SUBSTANCIA() { return m_quadroSubstancia->valida(); }

// ---- show and modes -------------------------------------------------------------

void frmIncluir_Recursos::aoMostrar()
{
    // The displayed coordinates carry no sign.
    for (auto [coluna, caixaTexto] : {std::pair{"POSICAO_N_H", txtLatitude}, std::pair{"POSICAO_E_H", txtLongitude}}) {
        const db::Value v = rsT.valor(QString::fromLatin1(coluna));
        if (!v.isNull())
            caixaTexto->setText(v.toString().remove(QLatin1Char('-')));
    }
    if (!rsT.isNull(QStringLiteral("COD_AFLO")))
        txtCodAflo->setText(rsT.valor(QStringLiteral("COD_AFLO")).toString());
    // Each choice fills the next list before it is read.
    selecionaGravado(cbOrigem, rsT, "COD_PROV_RMINERAIS");
    selecionaGravado(cbStatus, rsT, "COD_STATUS_ECON");
    selecionaGravado(cbGrauImp, rsT, "COD_STATUS_GRAUIMPO");
    m_lavra->mostraGravado(rsT);
}

void frmIncluir_Recursos::aoHabilitar(bool navegar)
{
    const bool edicao = !navegar;
    for (QWidget *w : {static_cast<QWidget *>(cbOrigem), static_cast<QWidget *>(cbStatus),
                       static_cast<QWidget *>(cbGrauImp)})
        w->setEnabled(edicao);
    m_lavra->habilita(edicao, cbStatus->currentIndex());
    for (QWidget *w : m_quadroSubstancia->entradas())
        w->setEnabled(edicao);
    ajustaAltura(fraSubstancia->isHidden() ? kAlturaSemSubstancia : kAlturaComSubstancia);
    // One resource per outcrop: "&Novo" only after a cancelled new one.
    cmdAdd->hide();
    cmdEdit->setEnabled(pk >= 1);
    cmdDelete->setEnabled(navegar);
    habilitaListas(navegar);
}

void frmIncluir_Recursos::ajustaAltura(int twips)
{
    m_alturaTwips = twips;
    setFixedSize(tw(10800), tw(twips));
}

bool frmIncluir_Recursos::grupoMinaVisivel() const { return m_lavra->minaVisivel(); }
bool frmIncluir_Recursos::grupoGarimpoVisivel() const { return m_lavra->garimpoVisivel(); }

void frmIncluir_Recursos::habilitaListas(bool habilita)
{
    for (QPushButton *b : std::as_const(m_listas))
        b->setEnabled(habilita);
}

// ---- choices ----------------------------------------------------------------------

frmIncluir_Recursos::LidoDoStatus frmIncluir_Recursos::leDoStatus(db::Connection &cn, qint64 status)
{
    return {LookupCombo::le(cn, sqlRecurso::concentracoes, false, {status}), LavraRecurso::leInativos(cn)};
}

void frmIncluir_Recursos::ligaStatus()
{
    // Another status: its concentration types and the mine and garimpo
    // groups; no status (or none read) leaves no concentration of another.
    m_statusMostrado = regraDaEscolha<LidoDoStatus>(
        cbStatus, this, [](const Escolha &e) { return leDoStatus(cnRecMin, e.codigo); },
        [this](const std::optional<LidoDoStatus> &lido) {
            cbGrauImp->clear();
            esqueceLido(cbGrauImp);
            if (!lido)
                return;
            const qint64 codigo = cbStatus->codigo();
            intStatus = int(codigo);
            cbGrauImp->aplica(lido->concentracoes);
            const EfeitoStatus e = *efeitoDoStatus(codigo);
            m_lavra->statusEscolhido(cbStatus->currentIndex(), e, lido->inativos);
            cbGrauImp->setEnabled(true);
            if (e.fechaListas) {
                for (QPushButton *b : {cmdGeom, cmdGanga, cmdMetal})
                    b->setEnabled(false);
            }
        },
        contaFalha(frase::execucao));
}

void frmIncluir_Recursos::cbSitMina_Click() { m_lavra->situacaoEscolhida(true); }
void frmIncluir_Recursos::cbSitGarimpo_Click() { m_lavra->situacaoEscolhida(false); }

// ---- buttons ----------------------------------------------------------------------

void frmIncluir_Recursos::Novo()
{
    RecordWindowT::Novo();
    m_lavra->mostra(true, true);
}

void frmIncluir_Recursos::Cancelar()
{
    try {
        Ampulheta ampulheta;
        // The row as stored now (or another user's), browsing.
        if (!voltaAoGravado([this] { LimpaCampos(this); }))
            return; // given up: edit mode and the typing as they were
        copiaAfloramento();
        cbGrauImp->setEnabled(false);
        m_lavra->habilita(false, -1);
        for (QWidget *w : m_quadroSubstancia->entradas())
            w->setEnabled(false);
        const Grupos g = gruposAoCancelar(cbStatus->currentIndex());
        m_lavra->mostra(g.mina, g.garimpo);
        const bool gravado = pk >= 1;
        cmdAdd->setVisible(!gravado);
        cmdEdit->setEnabled(gravado);
        cmdDelete->setEnabled(gravado);
        habilitaListas(gravado);
    } catch (const std::exception &) {
        MsgErro(msgRecurso::tela + windowTitle());
    }
}

bool frmIncluir_Recursos::verificaRegistro()
{
    if (!preenchido(cbStatus))
        return recusa(cbStatus, msgRecurso::status);
    m_lavra->limpaAoGravar(intStatus);
    EstadoGravacao e;
    e.status = true;
    e.afloramento = lerInteiro(txtCodAflo->text()).has_value();
    e.grauImportancia = preenchido(cbGrauImp);
    switch (recusaRecurso(e)) {
    case Recusa::Afloramento:
        MsgErroSuporte(std::runtime_error("afloramento não informado"), frase::inclusao);
        return false;
    case Recusa::GrauImportancia:
        return recusa(cbGrauImp, msgRecurso::grauImportancia);
    default:
        break;
    }
    return true;
}

bool frmIncluir_Recursos::Confirmar()
{
    if (!RecordWindowT::Confirmar())
        return false;
    cmdAdd->hide();
    if (!temListasDeLavra(cbStatus->codigo())) {
        for (QPushButton *b : {cmdGeom, cmdGanga, cmdMetal})
            b->setEnabled(false);
    }
    return true;
}

void frmIncluir_Recursos::aoFicarSemRegistro()
{
    // Deleted: a new resource starts for the same outcrop.
    m_lavra->mostra(true, true);
    carregaRecurso();
}

bool frmIncluir_Recursos::confereExclusao()
{
    // The resource goes with its outcrop's rights: not from another sheet's.
    // Read in a part: it waits out another user's lock, and given up nothing
    // is deleted.
    const db::Value aflo = rsT.valor(QStringLiteral("COD_AFLO"));
    return confereAntesDeExcluir(
        [aflo] { return !aflo.isNull() && afloramentoDoUsuario(cnPrincipal, aflo.toLongLong(), strBaseUsuario); },
        msgRecurso::excluirOutraFolha);
}

// ---- lists ------------------------------------------------------------------------

void frmIncluir_Recursos::abreLista(const std::function<void()> &gancho)
{
    if (pk <= 0) {
        MsgInformacao(msgRecurso::semRecurso);
        return;
    }
    if (!gancho) {
        MsgInformacao(msgRecurso::indisponivel);
        return;
    }
    try {
        gancho();
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
    }
}

void frmIncluir_Recursos::cmdSubst_Click() { abreLista(ganchosRecurso().abreSubstancias); }
void frmIncluir_Recursos::cmdGeom_Click() { abreLista(ganchosRecurso().abreGeometria); }
void frmIncluir_Recursos::cmdGanga_Click() { abreLista(ganchosRecurso().abreGanga); }
void frmIncluir_Recursos::cmdMetal_Click() { abreLista(ganchosRecurso().abreMetalogenia); }
void frmIncluir_Recursos::cmdProcesso_Click() { abreLista(ganchosRecurso().abreProcessos); }
