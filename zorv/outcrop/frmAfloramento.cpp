#include "frmAfloramento.h"

#include <QSignalBlocker>

#include "AfloramentoCampos.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Datum.h"
#include "FolhaCartografica.h"
#include "GanchosAfloramento.h"
#include "QuadroPrimeiraRocha.h"
#include "RegrasAfloramento.h"
#include "Grid.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"
#include "JanelaPrincipal.h"
#include "SessaoUsuario.h"
#include "frmContato.h"
#include "frmEstruturas.h"
#include "frmGeologo.h"
#include "frmIlustracoes.h"
#include "Teclado.h"

#include <QCheckBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <optional>

namespace {
struct Silencio {
    bool &flag;
    bool antes;
    explicit Silencio(bool &f) : flag(f), antes(f) { flag = true; }
    ~Silencio() { flag = antes; }
};

LookupCombo *combo(QWidget *pai, const char *nome, LookupCombo::Tipo tipo = LookupCombo::Lista)
{
    auto *c = new LookupCombo(QString::fromLatin1(nome), tipo, pai);
    c->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return c;
}

QLineEdit *caixa(QWidget *pai, const char *nome, int maximo = 0)
{
    QLineEdit *t = caixaTexto(pai, QString::fromLatin1(nome), maximo);
    t->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return t;
}

const QString kMsgObrigatorio = QStringLiteral("O preenchimento do campo %1 é obrigatório.");
} // namespace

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
    f.cancelaGravado = CancelaGravado::ReleRegistro;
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
    connect(cmdRochas, &QPushButton::clicked, this, &frmAfloramento::cmdRochas_Click);
    connect(cmdIlustracoes, &QPushButton::clicked, this, &frmAfloramento::cmdIlustracoes_Click);
    connect(cmdEstrutural, &QPushButton::clicked, this, &frmAfloramento::cmdEstrutural_Click);
    connect(cmdContato, &QPushButton::clicked, this, &frmAfloramento::cmdContato_Click);
    connect(cmdRecMin, &QPushButton::clicked, this, &frmAfloramento::cmdRecMin_Click);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setFixedSize(tw(1050), tw(825));

    montaTela();
    declaraCampos();
}

void frmAfloramento::montaTela()
{
    QGridLayout *g;
    // Position
    QGroupBox *posicao = grupo(this, QStringLiteral("  Posição em Coordenadas  "), &g);
    txtCodBrelvo = caixa(this, "txtCodBrelvo");
    txtCodBrelvo->setFixedWidth(tw(1500));
    marcaCampoMascarado(txtCodBrelvo);
    new FiltroNumeroCampo(txtCodBrelvo, [] { return numCampoPos1 + numCampoPos2 + QLatin1Char('-'); });
    txtLatitude = caixa(this, "txtLatitude", 11);
    txtLongitude = caixa(this, "txtLongitude", 11);
    txtLatitude->setFixedWidth(tw(1500));
    txtLongitude->setFixedWidth(tw(1500));
    chkHNorte = new QCheckBox(QStringLiteral("Norte?"), this);
    chkHNorte->setObjectName(QStringLiteral("chkHNorte"));
    chkHNorte->setStyleSheet(QStringLiteral("font-weight: normal;"));
    txtAltitude = caixa(this, "txtAltitude", 6);
    txtAltitude->setFixedWidth(tw(900));
    auto *lblAltitude = rotulo(this, QStringLiteral(" metros"));
    cbDatum = combo(this, "cbDatum");
    cbDatum->setMinimumWidth(tw(2200));
    txtBaseCart = caixa(this, "txtBaseCart");
    txtBaseCart->setReadOnly(true); // only the sheet lookup writes it
    txtBaseCart->setFixedWidth(tw(2200));
    par(g, 0, 0, this, QStringLiteral("Número de campo*"), txtCodBrelvo);
    par(g, 0, 1, this, QStringLiteral("Latitude*"), txtLatitude);
    g->addWidget(chkHNorte, 1, 2);
    par(g, 0, 3, this, QStringLiteral("Longitude*"), txtLongitude);
    // Tab follows the screen: "Norte?" belongs to the latitude.
    setTabOrder(txtLatitude, chkHNorte);
    setTabOrder(chkHNorte, txtLongitude);
    par(g, 0, 4, this, QStringLiteral("Altitude"), comUnidade(this, txtAltitude, lblAltitude));
    par(g, 0, 5, this, QStringLiteral("Datum*"), cbDatum);
    auto *exemplo = rotulo(this, QStringLiteral("Ex.: AR-0001A"));
    exemplo->setStyleSheet(QStringLiteral("font-weight: normal; color: #505050;"));
    g->addWidget(exemplo, 2, 0, Qt::AlignTop);
    par(g, 2, 1, this, QStringLiteral("Base cartográfica*"), txtBaseCart, 2);
    g->setColumnStretch(6, 1);
    corpo()->addWidget(posicao);

    // Region
    QGroupBox *regiao = grupo(this, QStringLiteral("  Região  "), &g);
    cbUF = combo(this, "cbUF");
    cbUF->setFixedWidth(tw(1000));
    cbMunicipio = combo(this, "cbMunicipio", LookupCombo::Digitavel);
    cbMunicipio->setMinimumWidth(tw(4500));
    txtData = caixa(this, "txtData", 10);
    txtData->setFixedWidth(tw(1400));
    new FiltroValor(txtData, FiltroValor::Nenhuma);
    par(g, 0, 0, this, QStringLiteral("UF*"), cbUF);
    par(g, 0, 1, this, QStringLiteral("Município*"), cbMunicipio);
    par(g, 0, 2, this, QStringLiteral("Data*"), txtData);
    g->setColumnStretch(3, 1);
    corpo()->addWidget(regiao);

    // Information
    QGroupBox *info = grupo(this, QStringLiteral("  Informações  "), &g);
    txtDimensao = caixa(this, "txtDimensao");
    txtDimensao->setFixedWidth(tw(900));
    auto *lblDimensao = rotulo(this, QStringLiteral(" metros"));
    txtToponimia = caixa(this, "txtToponimia", 180);
    cbMet = combo(this, "cbMet");
    txtErroLocacional = caixa(this, "txtErroLocacional", 180);
    cbCC = combo(this, "cbCC", LookupCombo::Digitavel);
    txtNumProjeto = caixa(this, "txtNumProjeto");
    cbTipoBrelvo = combo(this, "cbTipoBrelvo");
    txtNotas = new QPlainTextEdit(this);
    txtNotas->setObjectName(QStringLiteral("txtNotas"));
    txtNotas->setStyleSheet(QStringLiteral("font-weight: normal;"));
    txtNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNotas->setTabChangesFocus(true);
    txtNotas->setFixedHeight(tw(900));
    par(g, 0, 0, this, QStringLiteral("Dimensão do afloramento"), comUnidade(this, txtDimensao, lblDimensao));
    par(g, 0, 1, this, QStringLiteral("Toponímia*"), txtToponimia);
    par(g, 2, 0, this, QStringLiteral("Método de geoposicionamento*"), cbMet);
    par(g, 2, 1, this, QStringLiteral("Erro locacional teórico, associado ao método"), txtErroLocacional);
    par(g, 4, 0, this, QStringLiteral("Centro de custo*"), cbCC);
    par(g, 4, 1, this, QStringLiteral("Nome do projeto*"), txtNumProjeto);
    par(g, 6, 0, this, QStringLiteral("Tipo do afloramento*"), cbTipoBrelvo);
    par(g, 8, 0, this, QStringLiteral("Descrição do afloramento*"), txtNotas, 2);
    g->setColumnMinimumWidth(0, tw(3600));
    g->setColumnStretch(1, 1);
    corpo()->addWidget(info);
    for (QLineEdit *t : {txtData, txtErroLocacional, txtNumProjeto})
        t->setEnabled(false);

    // First rock
    fraRocha = grupo(this, QStringLiteral("  Rocha  "), &g);
    fraRocha->setObjectName(QStringLiteral("fraRocha"));
    m_quadroRocha = new QuadroPrimeiraRocha(fraRocha, g);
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

    // Key filters of the number boxes.
    new FiltroValor(txtAltitude, FiltroValor::Decimal, QStringLiteral("Valor inválido"));
    new FiltroValor(txtDimensao, FiltroValor::Decimal);
    for (QLineEdit *t : {txtLatitude, txtLongitude}) {
        new FiltroValor(t, FiltroValor::Coordenada);
        t->installEventFilter(this);
        // Change rule: a new coordinate has no sheet until the lookup runs.
        connect(t, &QLineEdit::textChanged, this, [this] {
            txtBaseCart->clear();
            txtBaseCart->setEnabled(true);
        });
    }
    connect(chkHNorte, &QCheckBox::toggled, this, [this] { regraFolha(Origem::Longitude); });

    // Click rules of the combos.
    connect(cbUF, &QComboBox::currentIndexChanged, this, [this] {
        // No state, no municipalities: nothing to ask the database.
        if (cbUF->currentIndex() < 0) {
            const QSignalBlocker bloqueio(cbMunicipio); // as an empty fill would
            cbMunicipio->clear();
            cbMunicipio->setEditText(QString());
            return;
        }
        try {
            cbMunicipio->preenche(cnPrincipal,
                                  QStringLiteral("SELECT COD_MUNICIPIO, MUNICIPIO FROM BB_MUNICIPIOS WHERE UF = ?1"
                                                 " ORDER BY MUNICIPIO COLLATE PTBR"),
                                  false, {cbUF->currentText().trimmed()});
        } catch (const std::exception &e) {
            MsgErroSuporte(e, frase::execucao);
        }
    });
    // Method -> its locational error; cost centre -> the project's name.
    const auto descreve = [this](LookupCombo *cb, QLineEdit *caixa, const QString &sql) {
        connect(cb, &QComboBox::currentIndexChanged, this, [cb, caixa, sql] {
            caixa->clear();
            if (cb->currentIndex() < 0)
                return;
            try {
                const auto v = cnPrincipal.scalar(sql, {cb->codigo()});
                if (v && !v->isNull())
                    caixa->setText(v->toString());
            } catch (const std::exception &e) {
                MsgErroSuporte(e, frase::execucao);
            }
        });
    };
    descreve(cbMet, txtErroLocacional,
             QStringLiteral("SELECT ORDEM_GRAND_ERRO_LOCAC FROM BB_METODO_GEOPOS WHERE COD_METODO_GEOPOS = ?1"));
    descreve(cbCC, txtNumProjeto, QStringLiteral("SELECT DESCRICAO FROM BB_CENTRO_CUSTO WHERE COD_CENTRO_CUSTO = ?1"));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAfloramento::declaraCampos()
{
    // Declared in the order the save checks them.
    texto(txtCodBrelvo, QStringLiteral("AFLO_CAMPO")).regra([this] { return confereNumero(); });
    texto(txtBaseCart, QString()).regra([this] { return confereFolha(); });
    texto(txtData, QStringLiteral("DATA_CADASTRO")).obrigatorio(QStringLiteral("DATA"));
    texto(txtLatitude, QString()).regra([this] { return confereCoordenadas(); });
    texto(txtLongitude, QString());
    marca(chkHNorte, QStringLiteral("STNORTE"), 1, 0);
    decimal(txtAltitude, QStringLiteral("ALTITUDE_M")).vazioComoTexto().semNumero();
    lookup(cbUF, QString(),
           QStringLiteral("SELECT DISTINCT CAST(substr(COD_MUNICIPIO, 1, 2) AS INTEGER) AS COD_UF, UF"
                          " FROM BB_MUNICIPIOS ORDER BY UF"),
           false)
        .obrigatorio(QStringLiteral("UF"));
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
    valor(QStringLiteral("LATITUDE"), [this] { return db::Value(latitudeAssinada()); });
    valor(QStringLiteral("LONGITUDE"), [this] { return db::Value(longitudeAssinada()); });
    valor(QStringLiteral("COD_MUNICIPIO"), [this] { return cbMunicipio->valor(); });
    valor(QStringLiteral("COD_FOLHA"), [this] {
        return txtBaseCart->text().isEmpty() ? db::Value() : db::Value(codBaseCart.toLongLong());
    });
    valor(QStringLiteral("ERRO_LOCACIONAL"), [this] { return db::Value(txtErroLocacional->text()); });
    valor(QStringLiteral("COD_GEOLOGO"), [] { return db::Value(intCodGeologo); });
    valor(QStringLiteral("WGS_LAT"), [this] {
        QString lat, lon;
        ConverteDatumWGS84(int(cbDatum->codigo()), latitudeAssinada(), longitudeAssinada(), lat, lon);
        return db::Value(lat);
    });
    valor(QStringLiteral("WGS_LON"), [this] {
        QString lat, lon;
        ConverteDatumWGS84(int(cbDatum->codigo()), latitudeAssinada(), longitudeAssinada(), lat, lon);
        return db::Value(lon);
    });
}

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
    Silencio silencio(m_silencio);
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
    m_contatos = false;
    cmdContato->setEnabled(false);
    if (pk <= 0)
        return;
    try {
        const auto n = cnPrincipal.scalar(
            QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk});
        m_contatos = n && n->toLongLong() >= 2;
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
    }
    cmdContato->setEnabled(m_contatos);
}

void frmAfloramento::aoHabilitar(bool)
{
    // Always disabled, whatever the mode; "&Contatos" follows the activation rule.
    txtData->setEnabled(false);
    cmdContato->setEnabled(m_contatos);
}

// ---- showing a row ----------------------------------------------------------

void frmAfloramento::aoMostrar()
{
    Silencio silencio(m_silencio);
    const auto semSinal = [](const db::Value &v) {
        return decimalParaTela(v.toString().remove(QLatin1Char('-')));
    };
    if (!rsT.isNull(QStringLiteral("LATITUDE")))
        txtLatitude->setText(semSinal(rsT.valor(QStringLiteral("LATITUDE"))));
    if (!rsT.isNull(QStringLiteral("LONGITUDE")))
        txtLongitude->setText(semSinal(rsT.valor(QStringLiteral("LONGITUDE"))));
    if (!rsT.isNull(QStringLiteral("COD_FOLHA"))) {
        codBaseCart = rsT.valor(QStringLiteral("COD_FOLHA")).toString();
        MOSTRA_FOLHA();
        txtBaseCart->setEnabled(false);
    }
    if (!rsT.isNull(QStringLiteral("COD_MUNICIPIO"))) {
        const QString mun = rsT.valor(QStringLiteral("COD_MUNICIPIO")).toString();
        cbUF->setCurrentIndex(-1);
        SelecionaCombo(cbUF, mun.left(2));
        cbMunicipio->setCurrentIndex(-1);
        cbMunicipio->setEditText(QString());
        SelecionaCombo(cbMunicipio, mun);
    }
    if (!rsT.isNull(QStringLiteral("COD_CENTRO_DE_CUSTO")))
        strCentroCusto = cbCC->currentText();
}

void frmAfloramento::MOSTRA_FOLHA()
{
    try {
        const auto c = folhaPorCodigo(cnPrincipal, qint64(codBaseCart.toDouble()));
        if (c)
            txtBaseCart->setText(*c);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
    }
}

// ---- coordinates and sheet --------------------------------------------------

bool frmAfloramento::eventFilter(QObject *alvo, QEvent *evento)
{
    if ((alvo == txtLatitude || alvo == txtLongitude) && saiuDaCaixa(evento))
        regraFolha(alvo == txtLatitude ? Origem::Latitude : Origem::Longitude);
    return RecordWindow::eventFilter(alvo, evento);
}

void frmAfloramento::regraFolha(Origem origem)
{
    if (m_silencio)
        return;
    if (txtLatitude->text().trimmed().isEmpty() || txtLongitude->text().trimmed().isEmpty())
        return;
    QString Base;
    codBaseCart.clear();
    try {
        LOCALIZA_FOLHA(chkHNorte->isChecked() ? QStringLiteral("N") : QStringLiteral("S"), Base);
        if (!Base.isEmpty())
            if (const auto c = codigoFolha(cnPrincipal, Base))
                codBaseCart = QString::number(*c);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
        txtBaseCart->clear();
        return;
    }
    if (!codBaseCart.isEmpty()) {
        txtBaseCart->setText(Base);
        txtBaseCart->setEnabled(false);
        return;
    }
    txtBaseCart->clear();
    QLineEdit *caixa = origem == Origem::Latitude ? txtLatitude : txtLongitude;
    caixa->clear();
    MsgInformacao(kMsgFolhaForaDoBrasil);
    caixa->setFocus();
}

void frmAfloramento::LOCALIZA_FOLHA(const QString &hemisferio, QString &base)
{
    // Without the user's scale or with a text that is no number there is no sheet.
    const auto escala = escalaDoUsuario(cnPrincipal, strUsuario);
    if (!escala)
        return;
    const auto pos = posicaoDigitada(txtLatitude->text(), txtLongitude->text(), hemisferio == QLatin1String("N"));
    if (!pos)
        return;
    if (const auto c = localizaFolha(cnPrincipal, *escala, pos->lat, pos->lon))
        base = *c;
}

CoordenadaRejeitada frmAfloramento::VerifCoord(int varint, int varintlon)
{
    const CoordenadaRejeitada r = verificaCoordenadas(chkHNorte->isChecked(), varint, varintlon);
    if (r != CoordenadaRejeitada::Nenhuma)
        MsgCaixa(MsgIcone::Aviso, kTituloAtencao, kMsgCoordenadasInvalidas);
    return r;
}

// ---- the save's checks ------------------------------------------------------

bool frmAfloramento::confereNumero()
{
    // A number left in the box without leaving it gets the padding too; anything
    // but prefix, four digits and an optional letter is incomplete (the sample
    // and thin-section numbers are cut from it by position).
    const QString completo = completaNumeroCampo(txtCodBrelvo->text());
    if (completo != txtCodBrelvo->text())
        txtCodBrelvo->setText(completo);
    if (!numeroCampoCompleto(completo))
        return recusa(txtCodBrelvo, kMsgNumeroIncompleto);
    return true;
}

bool frmAfloramento::confereFolha()
{
    if (!folhaDoUsuario(txtBaseCart->text().isEmpty() ? QStringLiteral("NULL") : codBaseCart, strBaseUsuario))
        return recusa(txtLatitude, kMsgOutroUsuario);
    return true;
}

bool frmAfloramento::confereCoordenadas()
{
    m_rejeitada = CoordenadaRejeitada::Nenhuma;
    if (txtLatitude->text().isEmpty() || txtLongitude->text().isEmpty())
        return recusa(txtLatitude, kMsgCoordenadas);
    const auto lat = grausInteiros(txtLatitude->text());
    const auto lon = grausInteiros(txtLongitude->text());
    if (!lat || !lon) {
        // Nothing (or no number) before the ",": no whole degrees to check.
        MsgCaixa(MsgIcone::Aviso, kTituloAtencao, kMsgCoordenadasInvalidas);
        m_rejeitada = !lat ? CoordenadaRejeitada::Latitude : CoordenadaRejeitada::Longitude;
    } else {
        m_rejeitada = VerifCoord(*lat, *lon);
    }
    switch (m_rejeitada) {
    case CoordenadaRejeitada::Latitude:
        txtLatitude->setFocus();
        return false;
    case CoordenadaRejeitada::Longitude:
        txtLongitude->setFocus();
        return false;
    case CoordenadaRejeitada::Nenhuma:
        break;
    }
    return true;
}

bool frmAfloramento::verificaRegistro()
{
    // Unique within the cost centre on every save: another outcrop (not this
    // one) with the number in the chosen cost centre refuses it.
    try {
        if (numeroCampoEmUso(cnPrincipal, txtCodBrelvo->text(), cbCC->codigo(), acao == 1 ? qint64(0) : pk))
            return recusa(txtCodBrelvo, kMsgNumeroExiste);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::execucao);
        return false;
    }
    return true;
}

// ---- first rock -------------------------------------------------------------

void frmAfloramento::PREENCHE_COMBOS_ROCHA() { m_quadroRocha->preenche(); }

std::optional<PrimeiraRocha> frmAfloramento::VALIDA_ROCHA() { return m_quadroRocha->valida(); }

// ---- save -------------------------------------------------------------------

void frmAfloramento::gravaExtra(db::Connection &cn, bool inclusao, qint64)
{
    // The petrography database is attached as "pet" for an edit's save.
    if (!inclusao)
        renumeraAmostras(cn, pk, txtCodBrelvo->text(), cbCC->currentText());
}

bool frmAfloramento::Confirmar()
{
    // An edit renumbers rows of the petrography database in the same
    // transaction: attached to the main connection, both files commit or
    // roll back together.
    std::optional<db::Anexo> petrografia;
    if (acao == 2) {
        try {
            petrografia.emplace(cnPrincipal, cnPetrografia, QStringLiteral("pet"));
        } catch (const std::exception &e) {
            MsgErroSuporte(e, frase::execucao);
            return false;
        }
    }
    bool ok;
    {
        Silencio silencio(m_silencio);
        ok = RecordWindow::Confirmar();
    }
    petrografia.reset();
    if (!ok)
        return false;
    // The number now carries the responsible's prefix: later edits keep it.
    flagAlteraPrefixo = false;
    return true;
}

// ---- the other record buttons -----------------------------------------------

void frmAfloramento::Novo()
{
    std::optional<Ampulheta> ampulheta(std::in_place);
    if (!txtCodBrelvo->text().isEmpty()) {
        // A window that shows an outcrop: a new responsible and prefix first.
        acao = -1;
        pk = -1;
        txtCodBrelvo->clear();
        frmGeologo::acao = -1;
        frmGeologo::pk = -1;
        PREENCHE_COMBOS_ROCHA();
        ampulheta.reset();
        Forms::get<frmGeologo>().mostraModal();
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
    if (flagAlteraPrefixo)
        txtCodBrelvo->setText(numCampoPos1 + numCampoPos2 + QLatin1Char('-'));
    txtCodBrelvo->setFocus();
}

void frmAfloramento::Cancelar()
{
    if (pk > 0) {
        Silencio silencio(m_silencio);
        RecordWindow::Cancelar();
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
    std::optional<db::Anexo> recmin;
    try {
        recmin.emplace(cnPrincipal, cnRecMin, QStringLiteral("rm"));
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::exclusao);
        return;
    }
    RecordWindow::Apagar();
    recmin.reset();
    if (!carregada())
        pk = -1;
}

bool frmAfloramento::confereExclusao()
{
    // What the user may not save, the user may not delete.
    try {
        if (afloramentoDoUsuario(cnPrincipal, pk, strBaseUsuario))
            return true;
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::exclusao);
        return false;
    }
    MsgInformacao(kMsgExcluirOutraFolha);
    return false;
}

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
        recusa(cbMet, kMsgObrigatorio.arg(QStringLiteral("MÉTODO GEOPOSICIONAMENTO")));
        return;
    }
    navega(ganchosAfloramento().abreRecursos);
}
