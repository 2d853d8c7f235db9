#include "frmIncluir_Recursos.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"
#include "RecursoAtual.h"
#include "Teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

namespace {
struct Marca {
    bool &flag;
    bool antes;
    explicit Marca(bool &f) : flag(f), antes(f) { flag = true; }
    ~Marca() { flag = antes; }
};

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

// A label above its input; both returned through the list for a group.
QLabel *rotuloEm(QGridLayout *g, int linha, int coluna, QWidget *pai, const QString &texto, QWidget *w,
                 int span = 1)
{
    QLabel *l = rotulo(pai, texto);
    l->setBuddy(w);
    g->addWidget(l, linha, coluna, 1, span);
    g->addWidget(w, linha + 1, coluna, 1, span);
    return l;
}

void selecionaGravado(LookupCombo *c, const LinhaLida &linha, const char *coluna)
{
    const db::Value v = linha.valor(QString::fromLatin1(coluna));
    if (v.isNull())
        return;
    c->setCurrentIndex(-1);
    SelecionaCombo(c, v.toString());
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
    // The mining-title register is reached from code only.
    cmdProcesso->hide();
    m_listas = {cmdSubst, cmdGeom, cmdGanga, cmdMetal, cmdProcesso};
    connect(cmdSubst, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdSubst_Click);
    connect(cmdGeom, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdGeom_Click);
    connect(cmdGanga, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdGanga_Click);
    connect(cmdMetal, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdMetal_Click);
    connect(cmdProcesso, &QPushButton::clicked, this, &frmIncluir_Recursos::cmdProcesso_Click);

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
    cbLocMina = combo(this, "cbLocMina");
    cbSitMina = combo(this, "cbSitMina");
    cbMinaInat = combo(this, "cbMinaInat");
    cbSitGarimpo = combo(this, "cbSitGarimpo");
    cbGarInat = combo(this, "cbGarInat");
    for (LookupCombo *c : {cbOrigem, cbStatus, cbLocMina, cbSitMina, cbMinaInat, cbSitGarimpo, cbGarInat})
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
    m_grupoMina = {rotuloEm(g, 4, 0, this, QStringLiteral("Localização da Mina:"), cbLocMina), cbLocMina,
                   rotuloEm(g, 4, 1, this, QStringLiteral("Status da Mina:"), cbSitMina), cbSitMina,
                   rotuloEm(g, 4, 2, this, QStringLiteral("Situação da Mina Inativa:"), cbMinaInat, 2), cbMinaInat};
    m_grupoGarimpo = {rotuloEm(g, 6, 0, this, QStringLiteral("Status do Garimpo:"), cbSitGarimpo), cbSitGarimpo,
                      rotuloEm(g, 6, 1, this, QStringLiteral("Sitação do Garimpo Inativo:"), cbGarInat), cbGarInat};
    g->setColumnStretch(4, 1);
    m_lavra = {cbLocMina, cbSitMina, cbMinaInat, cbSitGarimpo, cbGarInat};

    // Handed over by the outcrop window; never shown.
    txtCodAflo = caixa(this, "txtCodAflo", 10);
    txtMet = caixa(this, "txtMet", 25);
    txtCodBase = caixa(this, "txtCodBase", 10);
    for (QLineEdit *t : {txtCodAflo, txtMet, txtCodBase})
        t->hide();
    corpo()->addWidget(fraRecurso);

    QGridLayout *s;
    fraSubstancia = grupo(this, QStringLiteral(" Substância  principal"), &s);
    fraSubstancia->setObjectName(QStringLiteral("fraSubstancia"));
    cbSubstancia = combo(this, "cbSubstancia", LookupCombo::Digitavel);
    cbTipoGenetico = combo(this, "cbTipoGenetico");
    cbImportancia = combo(this, "cbImportancia");
    cbMetGeocron = combo(this, "cbMetGeocron");
    txtIdaMin = caixa(this, "txtIdaMin", 0);
    txtIdaMin->setFixedWidth(tw(1200));
    filtraDecimal(txtIdaMin); // read by the decimal rule
    cbSubstancia->setMinimumWidth(tw(4000));
    for (LookupCombo *c : {cbTipoGenetico, cbImportancia, cbMetGeocron})
        c->setMinimumWidth(tw(2700));
    rotuloEm(s, 0, 0, this, QStringLiteral("Substância*:"), cbSubstancia, 2);
    rotuloEm(s, 0, 2, this, QStringLiteral("Tipo Genético*:"), cbTipoGenetico);
    rotuloEm(s, 2, 0, this, QStringLiteral("Importância*:"), cbImportancia);
    rotuloEm(s, 2, 1, this, QStringLiteral("Método Geocron.:"), cbMetGeocron);
    rotuloEm(s, 2, 2, this, QStringLiteral("Idade da Mineralização:"),
             comUnidade(this, txtIdaMin, rotulo(this, QStringLiteral("M.a."))));
    s->setColumnStretch(3, 1);
    m_substancia = {cbSubstancia, cbTipoGenetico, cbMetGeocron, cbImportancia, txtIdaMin};
    corpo()->addWidget(fraSubstancia);
    corpo()->addStretch();

    connect(cbStatus, &QComboBox::currentIndexChanged, this, [this] { cbStatus_Click(); });
    connect(cbSitMina, &QComboBox::currentIndexChanged, this, [this] { cbSitMina_Click(); });
    connect(cbSitGarimpo, &QComboBox::currentIndexChanged, this, [this] { cbSitGarimpo_Click(); });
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
    valor(QStringLiteral("COD_STATUS_GRAUIMPO"), [this] { return cbGrauImp->valor(); });
    valor(QStringLiteral("COD_STATUS_ECON"), [this] { return cbStatus->valor(); });
    valor(QStringLiteral("COD_PROV_RMINERAIS"), [this] { return cbOrigem->valor(); });
    valor(QStringLiteral("COD_SIT_MINA"), [this] { return cbSitMina->valor(); });
    valor(QStringLiteral("COD_MINA_INATIVA"), [this] { return cbMinaInat->valor(); });
    valor(QStringLiteral("COD_SIT_GARIMPO"), [this] { return cbSitGarimpo->valor(); });
    valor(QStringLiteral("COD_GARIMPO_INATIVO"), [this] { return cbGarInat->valor(); });
    valor(QStringLiteral("POSICAO_N_H"), [this] { return db::Value(txtLatitude->text()); });
    valor(QStringLiteral("POSICAO_E_H"), [this] { return db::Value(txtLongitude->text()); });
    valor(QStringLiteral("COD_LOC_MINA"), [this] { return cbLocMina->valor(); });
    valor(QStringLiteral("COD_AFLO"), [this] {
        const auto cod = lerInteiro(txtCodAflo->text());
        return cod ? db::Value(*cod) : db::Value();
    });
    valor(QStringLiteral("COD_FOLHA"), [this] { return strCodBase.isEmpty() ? db::Value() : db::Value(strCodBase); });
    chaveEm(txtCodRecMin);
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
    try {
        pk = recursoDoAfloramento(cnRecMin, o.cod);
    } catch (const std::exception &e) {
        // A second resource cannot follow: COD_AFLO is unique.
        MsgErroSuporte(e, frase::cargaDados);
        pk = -1;
    }
    PREENCHE_COMBOS();
    if (pk < 1) {
        PREENCHE_COMBOS_SUBSTANCIA();
        Novo();
        acao = 1;
    } else {
        fraSubstancia->hide();
        ajustaAltura(kAlturaSemSubstancia);
        ABRE_TABELA();
        MOSTRA_REGISTRO();
        cmdAdd->hide();
    }
    // Whatever the status and situation choices opened stays closed until
    // a choice in edit mode.
    cbGrauImp->setEnabled(false);
    for (QWidget *w : std::as_const(m_lavra))
        w->setEnabled(false);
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

void frmIncluir_Recursos::PREENCHE_COMBOS_SUBSTANCIA()
{
    try {
        cbSubstancia->preenche(cnRecMin, sqlRecurso::substancias, false);
        cbTipoGenetico->preenche(cnRecMin, sqlRecurso::tiposGeneticos, false);
        cbImportancia->preenche(cnRecMin, sqlRecurso::importanciaPrincipal, false);
        cbMetGeocron->preenche(cnRecMin, sqlRecurso::metodosGeocron, true);
    } catch (const std::exception &) {
        MsgErro(frase::combos);
    }
}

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
    selecionaGravado(cbLocMina, rsT, "COD_LOC_MINA");
    selecionaGravado(cbSitMina, rsT, "COD_SIT_MINA");
    selecionaGravado(cbMinaInat, rsT, "COD_MINA_INATIVA");
    selecionaGravado(cbSitGarimpo, rsT, "COD_SIT_GARIMPO");
    selecionaGravado(cbGarInat, rsT, "COD_GARIMPO_INATIVO");
}

void frmIncluir_Recursos::aoHabilitar(bool navegar)
{
    const bool edicao = !navegar;
    for (QWidget *w : {static_cast<QWidget *>(cbOrigem), static_cast<QWidget *>(cbStatus),
                       static_cast<QWidget *>(cbGrauImp)})
        w->setEnabled(edicao);
    const CombosLavra c =
        combosEmEdicao(cbStatus->currentIndex(), cbSitMina->currentIndex(), cbSitGarimpo->currentIndex());
    cbLocMina->setEnabled(edicao && c.locMina);
    cbSitMina->setEnabled(edicao && c.sitMina);
    cbMinaInat->setEnabled(edicao && c.minaInativa);
    cbSitGarimpo->setEnabled(edicao && c.sitGarimpo);
    cbGarInat->setEnabled(edicao && c.garimpoInativo);
    for (QWidget *w : std::as_const(m_substancia))
        w->setEnabled(edicao);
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

void frmIncluir_Recursos::mostraGrupoMina(bool mostra)
{
    for (QWidget *w : std::as_const(m_grupoMina))
        w->setVisible(mostra);
}

void frmIncluir_Recursos::mostraGrupoGarimpo(bool mostra)
{
    for (QWidget *w : std::as_const(m_grupoGarimpo))
        w->setVisible(mostra);
}

bool frmIncluir_Recursos::grupoMinaVisivel() const { return !cbSitMina->isHidden(); }
bool frmIncluir_Recursos::grupoGarimpoVisivel() const { return !cbSitGarimpo->isHidden(); }

void frmIncluir_Recursos::habilitaListas(bool habilita)
{
    for (QPushButton *b : std::as_const(m_listas))
        b->setEnabled(habilita);
}

// ---- choices ----------------------------------------------------------------------

void frmIncluir_Recursos::preencheInativos(LookupCombo *c) { c->preenche(cnRecMin, sqlRecurso::inativos, true); }

void frmIncluir_Recursos::cbStatus_Click()
{
    try {
        cbGrauImp->clear();
        if (!cbStatus->escolhido())
            return;
        const qint64 codigo = cbStatus->codigo();
        intStatus = int(codigo);
        cbGrauImp->preenche(cnRecMin, sqlRecurso::concentracoes, false, {codigo});
        switch (ladoPorPosicao(cbStatus->currentIndex())) {
        case LadoStatus::Mina:
            cbGarInat->clear();
            cbSitGarimpo->setCurrentIndex(-1);
            cbMinaInat->clear();
            preencheInativos(cbMinaInat);
            break;
        case LadoStatus::Garimpo:
            cbMinaInat->clear();
            cbSitMina->setCurrentIndex(-1);
            cbGarInat->clear();
            preencheInativos(cbGarInat);
            break;
        case LadoStatus::Nenhum:
            cbMinaInat->clear();
            cbGarInat->clear();
            cbSitMina->setCurrentIndex(-1);
            cbSitGarimpo->setCurrentIndex(-1);
            break;
        }
        cbGrauImp->setEnabled(true);
        const EfeitoStatus e = *efeitoDoStatus(codigo);
        mostraGrupoMina(e.grupoMina);
        mostraGrupoGarimpo(e.grupoGarimpo);
        if (e.abreMina) {
            cbLocMina->setEnabled(true);
            cbSitMina->setEnabled(true);
        } else {
            cbLocMina->setEnabled(false);
        }
        if (e.abreGarimpo)
            cbSitGarimpo->setEnabled(true);
        if (e.fechaListas) {
            for (QPushButton *b : {cmdGeom, cmdGanga, cmdMetal})
                b->setEnabled(false);
        }
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
    }
}

void frmIncluir_Recursos::situacaoEscolhida(bool mina)
{
    LookupCombo *sit = mina ? cbSitMina : cbSitGarimpo;
    LookupCombo *inativo = mina ? cbMinaInat : cbGarInat;
    try {
        inativo->clear();
        if (!m_trocandoLado) {
            // A mine choice clears the garimpo's and the reverse; the other
            // side's own reaction must not clear this one back.
            const Marca m(m_trocandoLado);
            (mina ? cbGarInat : cbMinaInat)->setCurrentIndex(-1);
            (mina ? cbSitGarimpo : cbSitMina)->setCurrentIndex(-1);
        }
        inativo->setEnabled(true);
        if (sit->currentIndex() == kPosicaoInativa)
            preencheInativos(inativo);
        else
            inativo->setEnabled(false);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
    }
}

void frmIncluir_Recursos::cbSitMina_Click() { situacaoEscolhida(true); }
void frmIncluir_Recursos::cbSitGarimpo_Click() { situacaoEscolhida(false); }

// ---- buttons ----------------------------------------------------------------------

void frmIncluir_Recursos::aoNovo()
{
    fraSubstancia->show();
    ajustaAltura(kAlturaComSubstancia);
}

void frmIncluir_Recursos::Novo()
{
    RecordWindowT::Novo();
    mostraGrupoMina(true);
    mostraGrupoGarimpo(true);
}

void frmIncluir_Recursos::Cancelar()
{
    try {
        Ampulheta ampulheta;
        HABILITA_CAMPOS(true);
        if (pk < 1)
            LimpaCampos(this);
        copiaAfloramento();
        cbGrauImp->setEnabled(false);
        for (QWidget *w : std::as_const(m_lavra))
            w->setEnabled(false);
        for (QWidget *w : std::as_const(m_substancia))
            w->setEnabled(false);
        const Grupos g = gruposAoCancelar(cbStatus->currentIndex());
        mostraGrupoMina(g.mina);
        mostraGrupoGarimpo(g.garimpo);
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
    if (!cbStatus->escolhido())
        return recusa(cbStatus, msgRecurso::status);
    {
        // Values the status rules out are not written.
        const Marca m(m_trocandoLado);
        const Limpeza l = limpezaAoGravar(intStatus);
        if (l.sitMina)
            cbSitMina->setCurrentIndex(-1);
        if (l.minaInativa)
            cbMinaInat->setCurrentIndex(-1);
        if (l.sitGarimpo)
            cbSitGarimpo->setCurrentIndex(-1);
        if (l.garimpoInativo)
            cbGarInat->setCurrentIndex(-1);
        if (l.locMina)
            cbLocMina->setCurrentIndex(-1);
    }
    EstadoGravacao e;
    e.status = true;
    e.afloramento = lerInteiro(txtCodAflo->text()).has_value();
    e.grauImportancia = cbGrauImp->escolhido();
    switch (recusaRecurso(e)) {
    case Recusa::Afloramento:
        MsgErroSuporte(std::runtime_error("afloramento não informado"), frase::inclusao);
        return false;
    case Recusa::GrauImportancia:
        return recusa(cbGrauImp, msgRecurso::grauImportancia);
    default:
        break;
    }
    if (acao == 1 && !VALIDA_SUBSTANCIA())
        return false;
    return true;
}

bool frmIncluir_Recursos::VALIDA_SUBSTANCIA()
{
    SubsOK = true;
    try {
        EstadoGravacao e;
        e.inclusao = true;
        e.idade = txtIdaMin->text();
        e.substancia = cbSubstancia->escolhido();
        e.tipoGenetico = cbTipoGenetico->escolhido();
        e.importancia = cbImportancia->escolhido();
        switch (recusaSubstancia(e)) {
        case Recusa::Idade:
            MsgInformacao(frase::numerico);
            txtIdaMin->clear();
            txtIdaMin->setFocus();
            SubsOK = false;
            break;
        case Recusa::Substancia:
            SubsOK = recusa(cbSubstancia, msgRecurso::substancia);
            break;
        case Recusa::TipoGenetico:
            SubsOK = recusa(cbTipoGenetico, msgRecurso::tipoGenetico);
            break;
        case Recusa::Importancia:
            SubsOK = recusa(cbImportancia, msgRecurso::importancia);
            break;
        default:
            strIdaMin = *idadeMineralizacao(e.idade);
            strSubs = cbSubstancia->valor();
            strImp = cbImportancia->valor();
            strMetGeocron = cbMetGeocron->valor();
            break;
        }
    } catch (const std::exception &ex) {
        // A check that cannot run does not let the save go on.
        MsgErroSuporte(ex, frase::execucao);
        SubsOK = false;
    }
    return SubsOK;
}

void frmIncluir_Recursos::gravaExtra(db::Connection &cn, bool inclusao, qint64 chave)
{
    if (!inclusao)
        return;
    gravaSubstanciaPrincipal(cn, chave, {strSubs, cbTipoGenetico->valor(), strImp, strIdaMin, strMetGeocron});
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
    fraSubstancia->hide();
    ajustaAltura(kAlturaSemSubstancia);
    return true;
}

void frmIncluir_Recursos::Apagar()
{
    const qint64 antes = pk;
    RecordWindowT::Apagar();
    if (antes > 0 && pk == -1) {
        // Deleted: a new resource starts for the same outcrop.
        mostraGrupoMina(true);
        mostraGrupoGarimpo(true);
        carregaRecurso();
    }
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
