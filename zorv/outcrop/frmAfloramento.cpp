#include "frmAfloramento.h"

#include "AfloramentoCampos.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "CoordenadasAfloramento.h"
#include "Datum.h"
#include "GanchosAfloramento.h"
#include "JanelaPrincipal.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"
#include "QuadroPrimeiraRocha.h"
#include "QuadrosAfloramento.h"
#include "SessaoUsuario.h"
#include "Teclado.h"
#include "frmContato.h"
#include "frmEstruturas.h"
#include "frmGeologo.h"
#include "frmIlustracoes.h"
#include "db/Borda.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <optional>


frmAfloramento::frmAfloramento() : RecordWindowT(QStringLiteral("frmAfloramento"))
{
    Ficha f;
    f.titulo = kCaption;
    f.tipo = QStringLiteral("Afloramento");
    f.feminino = false;
    f.tabela = QStringLiteral("BV_CADASTRO_LOCALIZACAO");
    f.chave = QStringLiteral("COD_AFLORAMENTO_TEMP");
    f.cabecalhoAfloramentoAtual = false;
    f.botaoGravar = BotaoGravar::cmdOK;
    f.perguntaExcluir = kPerguntaExcluir;
    f.apagarEmEdicao = ApagarEmEdicao::Oculto;
    f.combos = Relato::erro(QStringLiteral("Ocorreu um erro no preenchimento dos combos da tela ") + kCaption);
    f.fraseExibicao = QStringLiteral("Ocorreu um erro na exibicao da tela ");
    f.pai = janelaPrincipal(); // its list rebuilt and shown again at unload
    declara(f);
    cmdOK = cmdSalvar;
    cmdAdd->setToolTip(QStringLiteral("Incluir Afloramento"));
    cmdEdit->setToolTip(QStringLiteral("Alterar Afloramento"));
    cmdDelete->setToolTip(QStringLiteral("Excluir Afloramento"));
    cmdRochas = botaoExtra(QStringLiteral("cmdRochas"), QStringLiteral("&Rochas"), QStringLiteral("Incluir Rocha"));
    cmdIlustracoes = botaoExtra(QStringLiteral("cmdIlustracoes"), QStringLiteral("&Ilustrações"),
                                QStringLiteral("Incluir Ilustração"));
    cmdEstrutural = botaoExtra(QStringLiteral("cmdEstrutural"), QStringLiteral("&Estruturas"),
                               QStringLiteral("Incluir Estrutura do Afloramento"));
    cmdContato = botaoExtra(QStringLiteral("cmdContato"), QStringLiteral("&Contatos"), QStringLiteral("Incluir Contato"));
    cmdRecMin = botaoExtra(QStringLiteral("cmdRecMin"), QStringLiteral("&Ocorrência\nmineral"),
                           QStringLiteral("Incluir Recurso Mineral"));
    db::liga(cmdRochas, &QPushButton::clicked, this, &frmAfloramento::cmdRochas_Click);
    db::liga(cmdIlustracoes, &QPushButton::clicked, this, &frmAfloramento::cmdIlustracoes_Click);
    db::liga(cmdEstrutural, &QPushButton::clicked, this, &frmAfloramento::cmdEstrutural_Click);
    db::liga(cmdContato, &QPushButton::clicked, this, &frmAfloramento::cmdContato_Click);
    db::liga(cmdRecMin, &QPushButton::clicked, this, &frmAfloramento::cmdRecMin_Click);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setFixedSize(tw(1050), tw(825));

    montaTela();
    declaraCampos();
}

void frmAfloramento::montaTela()
{
    // Position
    m_coordenadas = new CoordenadasAfloramento(this, [this] { return prefixoProprio(); });
    txtCodBrelvo = m_coordenadas->txtCodBrelvo;
    txtLatitude = m_coordenadas->txtLatitude;
    chkHNorte = m_coordenadas->chkHNorte;
    txtLongitude = m_coordenadas->txtLongitude;
    txtAltitude = m_coordenadas->txtAltitude;
    cbDatum = m_coordenadas->cbDatum;
    txtBaseCart = m_coordenadas->txtBaseCart;
    corpo()->addWidget(m_coordenadas->quadro);

    const QuadroRegiao regiao = montaRegiao(this);
    cbUF = regiao.cbUF;
    cbMunicipio = regiao.cbMunicipio;
    txtData = regiao.txtData;
    corpo()->addWidget(regiao.quadro);
    const QuadroInformacoes info = montaInformacoes(this);
    txtDimensao = info.txtDimensao;
    txtToponimia = info.txtToponimia;
    cbMet = info.cbMet;
    txtErroLocacional = info.txtErroLocacional;
    cbCC = info.cbCC;
    txtNumProjeto = info.txtNumProjeto;
    cbTipoBrelvo = info.cbTipoBrelvo;
    txtNotas = info.txtNotas;
    corpo()->addWidget(info.quadro);

    // First rock
    m_quadroRocha = new QuadroPrimeiraRocha(this);
    fraRocha = m_quadroRocha->quadro;
    cbRocha = m_quadroRocha->cbRocha;
    txtCota = m_quadroRocha->txtCota;
    txtPorc_Rocha = m_quadroRocha->txtPorc_Rocha;
    txtDimensao_Rocha = m_quadroRocha->txtDimensao_Rocha;
    cbGrauIntemperismo = m_quadroRocha->cbGrauIntemperismo;
    cbCorRXSa = m_quadroRocha->cbCorRXSa;
    cbIndiceCor = m_quadroRocha->cbIndiceCor;
    cbGeometria = m_quadroRocha->cbGeometria;
    cbCorRXIntemperizada = m_quadroRocha->cbCorRXIntemperizada;
    cbGranulacao = m_quadroRocha->cbGranulacao;
    corpo()->addWidget(fraRocha);

    // Little room above and below each frame's inputs: a new outcrop, its
    // first rock's frame shown, stays whole on a 768-pixel-high screen in
    // fonts with taller lines than DejaVu Sans's (Noto Sans).
    for (QWidget *q : {m_coordenadas->quadro, regiao.quadro, info.quadro, fraRocha}) {
        QMargins margens = q->layout()->contentsMargins();
        margens.setTop(2);
        margens.setBottom(3);
        q->layout()->setContentsMargins(margens);
    }

    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAfloramento::declaraCampos()
{
    // Declared in the order the save checks them.
    texto(txtCodBrelvo, QStringLiteral("AFLO_CAMPO")).regra([this] { return m_coordenadas->confereNumero(); });
    texto(txtBaseCart, QString()).regra([this] { return confereFolha(); });
    texto(txtData, QStringLiteral("DATA_CADASTRO")).obrigatorio(QStringLiteral("DATA"));
    texto(txtLatitude, QString()).regra([this] { return m_coordenadas->confere(); });
    texto(txtLongitude, QString());
    marca(chkHNorte, QStringLiteral("STNORTE"), 1, 0);
    decimal(txtAltitude, QStringLiteral("ALTITUDE_M")).vazioComoTexto().semNumero();
    // The state has no column: it is the municipality's first two digits. A
    // kept municipality whose whole state left the lookup leaves this combo
    // empty, and the untouched save keeps the code all the same.
    lookup(cbUF, QString(),
           QStringLiteral("SELECT DISTINCT CAST(substr(COD_MUNICIPIO, 1, 2) AS INTEGER) AS COD_UF, UF"
                          " FROM BB_MUNICIPIOS ORDER BY UF"),
           false)
        .regra([this] {
            return cbUF->escolhido() || preenchido(cbMunicipio)
                || recusa(cbUF, frase::obrigatorio.arg(QStringLiteral("UF")));
        });
    lookup(cbDatum, QStringLiteral("COD_DATUM"),
           QStringLiteral("SELECT COD_DATUM, DATUM FROM BB_DATUM ORDER BY COD_DATUM"), false)
        .obrigatorio(QStringLiteral("DATUM"))
        .textoEntrada([](const db::Statement &st) { return st.text(0) + QStringLiteral(" - ") + st.text(1); });
    // Filled by the state's click rule only.
    lookup(cbMunicipio, QString(),
           QStringLiteral("SELECT COD_MUNICIPIO, MUNICIPIO FROM BB_MUNICIPIOS WHERE 0"), false)
        .obrigatorio(QStringLiteral("MUNICÍPIO"));
    texto(txtToponimia, QStringLiteral("TOPONIMIA")).obrigatorio(QStringLiteral("TOPONÍMIA")).vazioComoTexto();
    lookup(cbMet, QStringLiteral("COD_METODO_GEOPOS"),
           QStringLiteral("SELECT COD_METODO_GEOPOS, METODO_GEOPOS FROM BB_METODO_GEOPOS ORDER BY METODO_GEOPOS COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("MÉTODO GEOPOSICIONAMENTO"));
    lookup(cbCC, QStringLiteral("COD_CENTRO_DE_CUSTO"),
           QStringLiteral("SELECT COD_CENTRO_CUSTO, CENTRO_DE_CUSTO FROM BB_CENTRO_CUSTO ORDER BY CENTRO_DE_CUSTO"), false)
        .obrigatorio(QStringLiteral("CENTRO DE CUSTO"));
    lookup(cbTipoBrelvo, QStringLiteral("COD_TIPO_AFLORAMENTO"),
           QStringLiteral("SELECT COD_TIPO_AFLORAMENTO, DES_TIPO_AFLORAMENTO FROM BV_BB_TIPO_AFLORAMENTO"
                          " ORDER BY DES_TIPO_AFLORAMENTO COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("TIPO AFLORAMENTO"));
    texto(txtNotas, QStringLiteral("NOTAS")).obrigatorio(QStringLiteral("DESCRIÇÃO DO AFLORAMENTO")).vazioComoTexto();
    decimal(txtDimensao, QStringLiteral("DIMENSAO_M")).vazioComoTexto().semNumero();
    // A new outcrop is saved with its first rock, checked after the number's uniqueness.
    companheira<PrimeiraRocha>(fraRocha, [this] { return VALIDA_ROCHA(); }, gravaPrimeiraRocha);

    // Written, not shown by the generic steps (aoMostrar shows what needs showing).
    // The position's inputs: the latitude with its hemisphere, the
    // longitude, the datum; the WGS 84 columns are made of the three.
    const InsumoComposto latitude =
        daColuna({txtLatitude, chkHNorte}, QStringLiteral("LATITUDE"), [this] { return db::Value(latitudeAssinada()); });
    const InsumoComposto longitude =
        daColuna({txtLongitude}, QStringLiteral("LONGITUDE"), [this] { return db::Value(longitudeAssinada()); });
    const InsumoComposto datum = daColuna({cbDatum}, QStringLiteral("COD_DATUM"), [this] { return cbDatum->valor(); });
    const auto primeiro = [](const QList<db::Value> &v) { return v.value(0); };
    composto(QStringLiteral("LATITUDE"), {latitude}, primeiro);
    composto(QStringLiteral("LONGITUDE"), {longitude}, primeiro);
    valor(QStringLiteral("COD_MUNICIPIO"), [this] { return cbMunicipio->valor(); }).daCaixa(cbMunicipio);
    valor(QStringLiteral("COD_FOLHA"), [this] {
        return txtBaseCart->text().isEmpty() ? db::Value() : db::Value(folhaAtual().toLongLong());
    }).chamado(QStringLiteral("Base cartográfica"));
    valor(QStringLiteral("ERRO_LOCACIONAL"), [this] { return db::Value(txtErroLocacional->text()); })
        .daCaixa(txtErroLocacional);
    valor(QStringLiteral("COD_GEOLOGO"), [this] {
        return m_responsavel ? db::Value(m_responsavel->codigo) : rsT.valor(QStringLiteral("COD_GEOLOGO"));
    });
    for (const bool lat : {true, false})
        composto(lat ? QStringLiteral("WGS_LAT") : QStringLiteral("WGS_LON"), {latitude, longitude, datum},
                 [lat](const QList<db::Value> &v) {
                     QString wgsLat, wgsLon;
                     ConverteDatumWGS84(v[2].toInt(), v[0].toString(), v[1].toString(), wgsLat, wgsLon);
                     return db::Value(lat ? wgsLat : wgsLon);
                 });
    // The number and the cost centre the row will hold: what its samples
    // and thin sections are renumbered with, unique together.
    m_numeroNoCentro = &composto(
        QString(),
        {daColuna({txtCodBrelvo}, QStringLiteral("AFLO_CAMPO"), [this] { return db::Value(txtCodBrelvo->text()); }),
         daColuna({cbCC}, QStringLiteral("COD_CENTRO_DE_CUSTO"), [this] { return cbCC->valor(); })},
        [](const QList<db::Value> &v) { return db::Value(QVariantList{v[0], v[1]}); });
}

const QString &frmAfloramento::folhaAtual() const { return m_coordenadas->codFolha(); }
CoordenadaRejeitada frmAfloramento::coordenadaRejeitada() const { return m_coordenadas->rejeitada(); }

QString frmAfloramento::latitudeAssinada() const
{
    const QString t = decimalParaBanco(txtLatitude->text().trimmed());
    return chkHNorte->isChecked() ? t : QLatin1Char('-') + t;
}

QString frmAfloramento::longitudeAssinada() const
{
    return QLatin1Char('-') + decimalParaBanco(txtLongitude->text().trimmed());
}


// ---- load, activation, unload ---------------------------------------------

void frmAfloramento::Form_Load()
{
    Ampulheta ampulheta;
    const QScopedValueRollback silencio(m_coordenadas->silencio, true);
    LimpaCampos(this);
    PREENCHE_COMBOS();
    if (pk <= 0)
        PREENCHE_COMBOS_ROCHA();
    HABILITA_CAMPOS(true); // the designed state: browse mode
    if (pk > 0) {
        ABRE_TABELA();
        MOSTRA_REGISTRO();
    } else {
        Novo();
        acao = 1;
    }
}

void frmAfloramento::showEvent(QShowEvent *e)
{
    RecordWindow::showEvent(e);
    ativacao();
}

void frmAfloramento::changeEvent(QEvent *e)
{
    RecordWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        ativacao();
}

void frmAfloramento::ativacao()
{
    // Not worth a wait of its own (it follows every other window's step, one
    // the user may just have given up): "&Contatos" stays off until read.
    if (!m_contatosLidos)
        m_contatosLidos = new LeituraDeFundo<bool>(
            this,
            [this] {
                if (pk <= 0)
                    return false;
                const auto n = cnPrincipal.scalar(
                    QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk});
                return n && n->toLongLong() >= 2;
            },
            [this](const std::optional<bool> &contatos) {
                m_contatos = contatos.value_or(false);
                cmdContato->setEnabled(m_contatos);
            },
            contaFalha(frase::execucao));
    m_contatosLidos->pede();
}

void frmAfloramento::aoHabilitar(bool)
{
    // Always disabled, whatever the mode; "&Contatos" follows the activation rule.
    txtData->setEnabled(false);
    cmdContato->setEnabled(m_contatos);
}

// ---- showing a row ----------------------------------------------------------

void frmAfloramento::defineResponsavel(const Responsavel &r)
{
    m_responsavel = r;
    m_responsavelDe = pk;
}

QString frmAfloramento::prefixoProprio() const
{
    return NumeroCampo::prefixo(m_responsavel ? m_responsavel->sigla : QString());
}

void frmAfloramento::aoMostrar()
{
    const QScopedValueRollback silencio(m_coordenadas->silencio, true);
    // Another outcrop's row: its own responsible, until the dialog confirms
    // another for it.
    if (!m_responsavel || m_responsavelDe != pk)
        defineResponsavel({rsT.valor(QStringLiteral("COD_GEOLOGO")).toLongLong(),
                           NumeroCampo::siglaDe(rsT.valor(QStringLiteral("AFLO_CAMPO")).toString()), false});
    if (!rsT.isNull(QStringLiteral("LATITUDE")))
        txtLatitude->setText(coordenadaNaTela(rsT.valor(QStringLiteral("LATITUDE"))));
    if (!rsT.isNull(QStringLiteral("LONGITUDE")))
        txtLongitude->setText(coordenadaNaTela(rsT.valor(QStringLiteral("LONGITUDE"))));
    if (!rsT.isNull(QStringLiteral("COD_FOLHA")))
        m_coordenadas->mostraGravada(rsT.valor(QStringLiteral("COD_FOLHA")).toString());
    if (!rsT.isNull(QStringLiteral("COD_MUNICIPIO")))
        mostraMunicipio(cbUF, cbMunicipio, rsT.valor(QStringLiteral("COD_MUNICIPIO")).toString());
    if (!rsT.isNull(QStringLiteral("COD_CENTRO_DE_CUSTO")))
        strCentroCusto = cbCC->currentText();
}

// ---- the save's checks ------------------------------------------------------

bool frmAfloramento::confereFolha()
{
    if (!folhaDoUsuario(txtBaseCart->text().isEmpty() ? QStringLiteral("NULL") : folhaAtual(), strBaseUsuario))
        return recusa(txtLatitude, kMsgOutroUsuario);
    return true;
}

bool frmAfloramento::verificaRegistro()
{
    // A new outcrop is saved with the responsible confirmed for it, and
    // with none other.
    if (acao == 1 && (!m_responsavel || m_responsavelDe > 0))
        return recusa(txtCodBrelvo, kMsgResponsavelObrigatorio);
    // Unique within the cost centre on every save: another outcrop (not this
    // one) with the number in the chosen cost centre refuses it.
    try {
        if (NumeroCampo::emUso(cnPrincipal, txtCodBrelvo->text(), cbCC->codigo(), acao == 1 ? qint64(0) : pk))
            return recusa(txtCodBrelvo, kMsgNumeroExiste);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
        return false;
    }
    return true;
}

std::optional<RecordWindow::Impedimento> frmAfloramento::confereGravados(db::Connection &cn, bool inclusao)
{
    // Again under the write lock: two users saving the same number at once.
    // The pair the row will hold: the other one as stored now when only the
    // number or only the cost centre changed here.
    if (mudouAqui(*m_numeroNoCentro)) {
        const QVariantList v = valorNaGravacao(*m_numeroNoCentro, cn).toList();
        if (NumeroCampo::emUso(cn, v.value(0).toString(), v.value(1), inclusao ? qint64(0) : pk))
            return Impedimento{txtCodBrelvo, kMsgNumeroExiste};
    }
    // A stored outcrop whose sheet this save leaves must still be the user's
    // (another user may have moved it); a sheet written here passed its check.
    if (!inclusao && !gravaColuna(QStringLiteral("COD_FOLHA")) && !afloramentoDoUsuario(cn, pk, strBaseUsuario))
        return Impedimento{txtLatitude, kMsgOutroUsuario};
    return std::nullopt;
}

// ---- first rock -------------------------------------------------------------

bool frmAfloramento::PREENCHE_COMBOS_ROCHA() { return m_quadroRocha->preenche(); }

std::optional<PrimeiraRocha> frmAfloramento::VALIDA_ROCHA() { return m_quadroRocha->valida(); }

// ---- save -------------------------------------------------------------------

void frmAfloramento::gravaExtra(db::Connection &cn, bool inclusao, qint64)
{
    // The petrography database is attached as "pet" for an edit's save.
    // Only a number or cost centre changed here renumbers the samples, with
    // the other one as stored now (another user may have changed it).
    if (!inclusao && mudouAqui(*m_numeroNoCentro)) {
        const QVariantList v = valorNaGravacao(*m_numeroNoCentro, cn).toList();
        NumeroCampo::renumeraAmostras(cn, pk, v.value(0).toString(), NumeroCampo::nomeCentroCusto(cn, v.value(1)));
    }
}

bool frmAfloramento::Confirmar()
{
    // An edit renumbers rows of the petrography database in the same
    // transaction: attached to the main connection, both files commit or
    // roll back together.
    std::optional<db::Anexo> petrografia;
    if (acao == 2) {
        if (!bancoUtilizavel(cnPetrografia))
            return false;
        // Not attached: nothing is saved and the window stays in edit mode
        // with what was typed.
        if (!anexaParaGravar(petrografia, cnPrincipal, cnPetrografia, QStringLiteral("pet"), frase::execucao))
            return false;
    }
    bool ok;
    {
        const QScopedValueRollback silencio(m_coordenadas->silencio, true);
        ok = RecordWindow::Confirmar();
    }
    petrografia.reset();
    if (!ok)
        return false;
    // The number now carries the responsible's prefix: later edits keep it.
    if (m_responsavel)
        m_responsavel->alteraPrefixo = false;
    return true;
}

// ---- the other record buttons -----------------------------------------------

void frmAfloramento::Novo()
{
    std::optional<Ampulheta> ampulheta(std::in_place);
    if (!txtCodBrelvo->text().isEmpty()) {
        // A window that shows an outcrop: a new responsible and prefix first.
        // The click is one step: given up anywhere (the rock lists, read
        // before anything changes here, or the dialog's load), the window
        // stays as it was before it.
        const ComandoDeLeitura comando;
        if (!PREENCHE_COMBOS_ROCHA())
            return;
        const qint64 pkAntes = pk;
        const int acaoAntes = acao;
        const QString numeroAntes = txtCodBrelvo->text();
        const auto volta = [&] {
            pk = pkAntes;
            acao = acaoAntes;
            const QScopedValueRollback silencio(m_coordenadas->silencio, true);
            txtCodBrelvo->setText(numeroAntes);
        };
        acao = -1;
        pk = -1;
        txtCodBrelvo->clear();
        frmGeologo::acao = -1;
        frmGeologo::pk = -1;
        ampulheta.reset();
        if (!Forms::get<frmGeologo>().mostraModal()) {
            if (carregada())
                volta();
            return;
        }
        if (frmGeologo::cancelado || !carregada())
            return;
        ampulheta.emplace();
    }
    acao = 1;
    pk = 0;
    rsT.limpa();
    txtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (QLineEdit *t : {txtLatitude, txtLongitude, txtAltitude, txtDimensao, txtToponimia})
        t->clear();
    txtNotas->clear();
    HABILITA_CAMPOS(false);
}

void frmAfloramento::Alterar()
{
    RecordWindow::Alterar();
    if (!emEdicao())
        return;
    if (m_responsavel && m_responsavel->alteraPrefixo)
        txtCodBrelvo->setText(prefixoProprio());
    txtCodBrelvo->setFocus();
}

void frmAfloramento::Cancelar()
{
    if (pk > 0) {
        const QScopedValueRollback silencio(m_coordenadas->silencio, true);
        RecordWindow::Cancelar();
        // A read given up leaves the edit under way.
        if (!emEdicao())
            acao = -1;
        return;
    }
    descartaDigitacao(); // "Cancela&r" is the user's word already
    unload();           // its unload rebuilds and shows the main window
}

void frmAfloramento::Apagar()
{
    if (pk <= 0 || rsT.eof()) {
        RecordWindow::Apagar(); // "Não há item selecionado."
        return;
    }
    // The resource row goes in the same transaction as the outcrop.
    if (!bancoUtilizavel(cnRecMin))
        return;
    RecordWindow::Apagar();
    if (!carregada())
        pk = -1;
}

bool frmAfloramento::confereExclusao()
{
    // What the user may not save, the user may not delete. Read in a part:
    // given up, nothing is deleted.
    const qint64 chave = pk;
    return confereAntesDeExcluir([chave] { return afloramentoDoUsuario(cnPrincipal, chave, strBaseUsuario); },
                                 kMsgExcluirOutraFolha);
}

bool frmAfloramento::antesDeExcluir()
{
    // The mineral occurrence file attached after the question, before the
    // transaction opens, as a part of the delete's step (given up: nothing
    // deleted, the wait said why).
    return anexaParaGravar(m_recmin, cnPrincipal, cnRecMin, QStringLiteral("rm"), frase::exclusao);
}

void frmAfloramento::depoisDeExcluir() { m_recmin.reset(); }

void frmAfloramento::excluiExtra(db::Connection &cn, qint64 chave)
{
    cn.exec(QStringLiteral("DELETE FROM rm.RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1"), {chave});
}

// ---- navigation -------------------------------------------------------------

void frmAfloramento::navega(const std::function<void()> &gancho)
{
    if (pk <= 0) {
        MsgInformacao(kMsgSemAfloramento);
        return;
    }
    if (!gancho) {
        MsgInformacao(kMsgIndisponivel);
        return;
    }
    try {
        gancho();
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
    }
}

void frmAfloramento::cmdRochas_Click() { navega(ganchosAfloramento().abreRochas); }
void frmAfloramento::cmdIlustracoes_Click() { navega(abreIlustracoes); }
void frmAfloramento::cmdEstrutural_Click() { navega(abreEstruturas); }
void frmAfloramento::cmdContato_Click() { navega(abreContatos); }

void frmAfloramento::cmdRecMin_Click()
{
    // The resource record takes the method's code: a stored outcrop has one,
    // but a row saved elsewhere may not.
    if (pk > 0 && !cbMet->escolhido()) {
        recusa(cbMet, frase::obrigatorio.arg(QStringLiteral("MÉTODO GEOPOSICIONAMENTO")));
        return;
    }
    navega(ganchosAfloramento().abreRecursos);
}
