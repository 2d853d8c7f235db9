#include "frmMain.h"

#include "LeituraExibicao.h"

#include "Auxiliares.h"
#include "CopiasSeguranca.h"
#include "Conexoes.h"
#include "Teclado.h"
#include "Grid.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "PastaPrograma.h"
#include "SessaoUsuario.h"
#include "Versao.h"
#include "platform/Plataforma.h"
#include "db/Borda.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <optional>
#include <stdexcept>

namespace {

// "Ajuda" and "Exportar" need the 4.2 update: read in a part of the click's
// step; given up, or not done (its box), the command stops there.
bool atualizacao42Feita(const QString &indisponivel)
{
    bool feita = false;
    leEMostra([] { return AtualizacaoConcluida(QStringLiteral("4.2")); }, [&](bool f) {
        feita = f;
        if (!f)
            MsgCaixa(MsgIcone::Aviso, kTituloAviso, indisponivel);
    });
    return feita;
}

// The application's font with every attribute set, so a control inside a
// bold frame does not inherit the frame's title font.
QFont fonteNormal()
{
    QFont f = QApplication::font();
    f.setBold(false);
    f.setPointSizeF(QApplication::font().pointSizeF());
    f.setFamily(QApplication::font().family());
    return f;
}

QFont fonteTitulo()
{
    QFont f;
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// A group box whose own title is bold 12-point while its controls keep the
// normal font.
QGroupBox *moldura(const QString &titulo, const QString &nome, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    g->setFont(fonteTitulo());
    return g;
}

bool ehDigitos(const QString &s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

bool ehTeclaDelete(QEvent *ev)
{
    return ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_Delete;
}

} // namespace

frmMain::frmMain() : Form(QStringLiteral("frmMain"))
{
    // The modules' windows reach this one as their parent through the framework.
    setJanelaPrincipal(paiDe<frmMain>());
    setWindowTitle(QStringLiteral("Afloramento"));
    setBorda(Borda::Redimensionavel);
    setMinimumSize(640, 420);
    resize(1024, 700);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setAutoFillBackground(true);
    cmdCadastrarAfloramento = botaoBarra(picButtons, QStringLiteral("cmdCadastrarAfloramento"), QStringLiteral("&Afloramento"), QStringLiteral("Incluir afloramento"), QStyle::SP_FileDialogNewFolder, 1470);
    cmdExporta = botaoBarra(picButtons, QStringLiteral("cmdExporta"), QStringLiteral("&Exportar"), QStringLiteral("Exportar dados"), QStyle::SP_DialogSaveButton, 1470);
    cmdAjuda = botaoBarra(picButtons, QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"), QString(), QStyle::SP_MessageBoxQuestion, 1470);
    cmdSair = botaoBarra(picButtons, QStringLiteral("cmdSair"), QStringLiteral("&Sair"), QStringLiteral("Sair do Sistema"), QStyle::SP_BrowserStop, 1470);
    const int margemBarra = tw(60);
    cmdCadastrarAfloramento->move(margemBarra, margemBarra);
    cmdExporta->move(margemBarra + cmdCadastrarAfloramento->width() + margemBarra, margemBarra);
    cmdAjuda->move(0, margemBarra);
    cmdSair->move(0, margemBarra);

    fraPesquisa = moldura(QStringLiteral("  Pesquisar Afloramento"), QStringLiteral("fraPesquisa"), this);
    Label1 = new QLabel(QStringLiteral("Centro de custo"), fraPesquisa);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtCCusto = new QLineEdit(fraPesquisa);
    txtCCusto->setObjectName(QStringLiteral("txtCCusto"));
    txtCCusto->setMaxLength(7);
    txtCCusto->setAttribute(Qt::WA_InputMethodEnabled, false);
    Label2 = new QLabel(QStringLiteral("ou  Número de campo"), fraPesquisa);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtPesqAflo = new QLineEdit(fraPesquisa);
    txtPesqAflo->setObjectName(QStringLiteral("txtPesqAflo"));
    txtPesqAflo->setMaxLength(10);
    cmdPesquisar = new QPushButton(QStringLiteral("Pesquisar"), fraPesquisa);
    cmdPesquisar->setObjectName(QStringLiteral("cmdPesquisar"));
    cmdPesquisar->setToolTip(QStringLiteral("Pesquisar Afloramento"));
    cmdPesquisar->setDefault(true);
    cmdLocalizarTudo = new QPushButton(QStringLiteral("Localizar Tudo"), fraPesquisa);
    cmdLocalizarTudo->setObjectName(QStringLiteral("cmdLocalizarTudo"));
    cmdLocalizarTudo->setToolTip(QStringLiteral("Localizar todos os Afloramentos"));
    cmdLocalizarTudo->setAutoDefault(false);
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(txtCCusto), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(txtPesqAflo), static_cast<QWidget *>(cmdPesquisar),
                       static_cast<QWidget *>(cmdLocalizarTudo)})
        w->setFont(fonteNormal());
    for (QLineEdit *e : {txtCCusto, txtPesqAflo}) {
        preparaCaixaFiltrada(e);
        e->installEventFilter(this);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 9);
    }
    auto *linha = new QHBoxLayout(fraPesquisa);
    linha->setContentsMargins(tw(150), 2, tw(150), 4);
    linha->addWidget(Label1);
    linha->addWidget(txtCCusto);
    linha->addSpacing(tw(300));
    linha->addWidget(Label2);
    linha->addWidget(txtPesqAflo);
    linha->addSpacing(tw(300));
    linha->addWidget(cmdPesquisar);
    linha->addWidget(cmdLocalizarTudo);
    linha->addStretch();

    Label3 = new QLabel(QStringLiteral("Dê um duplo clique numa linha do grid para abrir um afloramento."), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    fraAfloramentos = moldura(QStringLiteral("  Afloramento  "), QStringLiteral("fraAfloramentos"), this);
    MSF_Afloramento = new Grid(fraAfloramentos);
    MSF_Afloramento->setObjectName(QStringLiteral("MSF_Afloramento"));
    MSF_Afloramento->setFont(fonteNormal());
    MSF_Afloramento->horizontalHeader()->setFont(fonteNormal());

    // Fixed tops; widths and heights follow the window (ajustaTamanhos).
    const int altBarra = cmdSair->height() + 2 * margemBarra;
    picButtons->setGeometry(0, 0, width(), altBarra);
    const int altPesquisa = fraPesquisa->sizeHint().height();
    fraPesquisa->setGeometry(tw(75), altBarra + 1, width() - tw(150), altPesquisa);
    Label3->adjustSize();
    Label3->move(tw(75) + tw(60), fraPesquisa->geometry().bottom() + 3);
    fraAfloramentos->move(tw(75), Label3->geometry().bottom() + 2);
    const int topoGrid = std::max(QFontMetrics(fonteTitulo()).height() + 2, tw(450) - tw(120));
    MSF_Afloramento->move(tw(75), std::min(topoGrid, tw(450) - 2));

    db::liga(cmdCadastrarAfloramento, &QPushButton::clicked, this, &frmMain::cmdCadastrarAfloramento_Click);
    db::liga(cmdExporta, &QPushButton::clicked, this, &frmMain::cmdExporta_Click);
    db::liga(cmdAjuda, &QPushButton::clicked, this, &frmMain::cmdAjuda_Click);
    db::liga(cmdSair, &QPushButton::clicked, this, &frmMain::cmdSair_Click);
    db::liga(cmdPesquisar, &QPushButton::clicked, this, &frmMain::cmdPesquisar_Click);
    db::liga(cmdLocalizarTudo, &QPushButton::clicked, this, &frmMain::cmdLocalizarTudo_Click);
    db::liga(MSF_Afloramento, &Grid::duploClique, this, &frmMain::MSF_Afloramento_DblClick);

    setWindowState(Qt::WindowMaximized);
    ajustaTamanhos();
}

void frmMain::Form_Load()
{
    Ampulheta ampulheta;
    try {
        setWindowTitle(kCaption);
        LimpaCampos(this);
        txtCCusto->setFocus(); // the user starts at the search
        MONTA_GRID();
        PREENCHE_GRID();
        intModoPesquisa = -1;
    } catch (const std::exception &e) {
        MsgErroSuporte(e, QStringLiteral("Ocorreu um na carga da tela ") + windowTitle());
    }
}

void frmMain::Form_Unload()
{
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
}

void frmMain::MONTA_GRID()
{
    try {
        Grid *g = MSF_Afloramento;
        g->setRows(1);
        g->setCols(4);
        g->clear();
        g->setTextMatrix(0, 0, QString());
        g->setTextMatrix(0, 1, QStringLiteral("Nº campo"));
        g->setTextMatrix(0, 2, QStringLiteral("Nº afloramento"));
        g->setTextMatrix(0, 3, QStringLiteral("Toponímia"));
        g->setColWidth(0, 400);
        g->setColWidth(1, 1300);
        g->setColWidth(2, 1300);
        g->setColAlignment(1, 6);
        g->setColAlignment(2, 6);
        g->setColAlignment(3, 1);
        g->setRow(0);
        ajustaTamanhos();
    } catch (const std::exception &) {
        MsgErro(QStringLiteral("Ocorreu um erro na montagem do Grid."));
    }
}

void frmMain::PREENCHE_GRID()
{
    try {
        QString sql;
        QString contagem; // the same rows counted, through the same index
        db::Params params;
        if (!txtCCusto->text().isEmpty() && intModoPesquisa == 1) {
            bool ok = false;
            const qint64 numero = txtCCusto->text().toLongLong(&ok);
            sql = QStringLiteral(
                "SELECT a.AFLO_CAMPO, a.COD_AFLORAMENTO_TEMP, a.TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO a "
                "JOIN BB_CENTRO_CUSTO b ON a.COD_CENTRO_DE_CUSTO = b.COD_CENTRO_CUSTO "
                "WHERE b.CENTRO_DE_CUSTO = ?1 ORDER BY a.COD_AFLORAMENTO_TEMP");
            contagem = QStringLiteral(
                "SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO a "
                "JOIN BB_CENTRO_CUSTO b ON a.COD_CENTRO_DE_CUSTO = b.COD_CENTRO_CUSTO WHERE b.CENTRO_DE_CUSTO = ?1");
            params = {ok ? db::Value(numero) : db::Value(txtCCusto->text())};
        } else if (!txtPesqAflo->text().isEmpty() && intModoPesquisa == 1) {
            // The typed text is a prefix: % and _ are matched as themselves.
            QString prefixo = txtPesqAflo->text();
            prefixo.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            prefixo.replace(QLatin1Char('%'), QStringLiteral("\\%"));
            prefixo.replace(QLatin1Char('_'), QStringLiteral("\\_"));
            sql = QStringLiteral(
                "SELECT a.AFLO_CAMPO, a.COD_AFLORAMENTO_TEMP, a.TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO a "
                "WHERE a.AFLO_CAMPO LIKE ?1 ESCAPE '\\' ORDER BY a.COD_AFLORAMENTO_TEMP");
            contagem = QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO a WHERE a.AFLO_CAMPO LIKE ?1 ESCAPE '\\'");
            params = {prefixo + QLatin1Char('%')};
        } else {
            bool ok = false;
            const qint64 folha = strBaseUsuario.toLongLong(&ok);
            sql = QStringLiteral(
                "SELECT AFLO_CAMPO, COD_AFLORAMENTO_TEMP, TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO "
                "WHERE COD_FOLHA = ?1 ORDER BY COD_AFLORAMENTO_TEMP");
            contagem = QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_FOLHA = ?1");
            params = {ok ? db::Value(folha) : db::Value()};
        }
        // A list that never held rows (the login's) would grow its buffers
        // from nothing, step by step: the rows are counted first (the base
        // sheet's on its index alone) and the buffers sized once. Later fills
        // reuse the room of the earlier ones.
        // Read, then shown: run again while another user holds the file; a
        // list not read says so.
        MSF_Afloramento->le([&](Grid::Linhas &linhas) {
            int previstas = 0;
            if (linhas.linhasComLugar() == 0)
                previstas = int(std::min<qint64>(cnPrincipal.scalar(contagem, params).value_or(0).toLongLong(), 1 << 26));
            auto st = cnPrincipal.query(sql, params);
            linhas.reserva(previstas);
            while (st.next()) {
                if (st.isNull(0) || st.isNull(2))
                    throw std::runtime_error(QStringLiteral("O afloramento %1 não tem %2.")
                                                 .arg(st.text(1), st.isNull(0) ? QStringLiteral("número de campo")
                                                                               : QStringLiteral("toponímia"))
                                                 .toStdString());
                linhas.adicionaLinhaUtf8({st.utf8(0), st.utf8(1), st.utf8(2)});
            }
        });
    } catch (const std::exception &e) {
        MsgErroSuporte(e, QStringLiteral("Ocorreu um erro no preenchimento do Grid."));
    }
    // The rows decide the vertical scroll bar and the toponymy's width.
    ajustaTamanhos();
}

void frmMain::cmdPesquisar_Click()
{
    if (txtCCusto->text().isEmpty() && txtPesqAflo->text().isEmpty()) {
        MsgInformacao(kMsgPesquisaVazia);
        txtCCusto->setFocus();
        return;
    }
    Ampulheta ampulheta;
    intModoPesquisa = 1;
    MONTA_GRID();
    PREENCHE_GRID();
}

void frmMain::cmdLocalizarTudo_Click()
{
    Ampulheta ampulheta;
    intModoPesquisa = 0;
    MONTA_GRID();
    PREENCHE_GRID();
}

bool frmMain::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj != txtCCusto && obj != txtPesqAflo)
        return Form::eventFilter(obj, ev);
    QString texto;
    const TipoTecla tipo = classificaTecla(ev, &texto);
    if (tipo == TipoTecla::Livre || ehTeclaDelete(ev))
        return false;
    if (obj == txtCCusto) {
        // A key in one box empties the other: a search uses one of them.
        txtPesqAflo->clear();
        if (tipo == TipoTecla::Retrocesso || (tipo == TipoTecla::Texto && ehDigitos(texto)))
            return false;
        MsgInformacao(kMsgCentroCusto);
        txtCCusto->setFocus();
        return true;
    }
    txtCCusto->clear();
    if (tipo == TipoTecla::Retrocesso)
        return false;
    if (tipo == TipoTecla::Texto)
        acrescentaNoFim(txtPesqAflo, texto.toUpper());
    return true;
}

void frmMain::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    ajustaTamanhos();
}

void frmMain::ajustaTamanhos()
{
    const int largura = width();
    const int altura = height();
    picButtons->resize(largura, picButtons->height());
    cmdSair->move(largura - cmdSair->width() - tw(140), cmdSair->y());
    cmdAjuda->move(largura - cmdAjuda->width() - tw(1610), cmdAjuda->y());

    QSize quadro = fraAfloramentos->size();
    if (largura - tw(150) > 0)
        quadro.setWidth(largura - tw(150));
    // The tops above follow the font: with a taller one than the twips were
    // measured for, the list ends above the window's bottom all the same.
    const int alturaQuadro = std::min(altura - tw(2150), altura - fraAfloramentos->y() - tw(75));
    if (alturaQuadro > 0)
        quadro.setHeight(alturaQuadro);
    fraAfloramentos->resize(quadro);

    QSize grade = MSF_Afloramento->size();
    if (quadro.width() - tw(150) > 0)
        grade.setWidth(quadro.width() - tw(150));
    if (quadro.height() - tw(450) > 0)
        grade.setHeight(quadro.height() - tw(450));
    MSF_Afloramento->resize(grade);

    fraPesquisa->resize(quadro.width(), fraPesquisa->height());

    // The toponymy takes the room the other columns leave in the view (a
    // horizontal scroll bar only for a toponymy wider than that).
    if (MSF_Afloramento->cols() > 3)
        MSF_Afloramento->estendeColuna(3);
}

void frmMain::MSF_Afloramento_DblClick()
{
    if (MSF_Afloramento->row() <= 0) {
        MsgInformacao(kMsgEscolha);
        return;
    }
    MSF_Afloramento->setCol(2);
    abreAfloramento(MSF_Afloramento->text().toLongLong(), true);
}

void frmMain::cmdCadastrarAfloramento_Click()
{
    abreAfloramento(-1, false);
}

void frmMain::abreAfloramento(qint64 pk, bool existente)
{
    const GanchosPrincipal &g = ganchosPrincipal();
    if (!g.mostraAfloramento || !g.mostraGeologo) {
        MsgInformacao(kMsgAfloramentoIndisponivel);
        return;
    }
    bool escondida = false;
    try {
        // Not on screen: this window stays as it was.
        if (!g.mostraAfloramento(pk))
            return;
        hide();
        escondida = true;
        g.mostraGeologo(pk, existente);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, QStringLiteral("Ocorreu um erro na execução da tarefa."));
        // Before the outcrop window came up nothing else can bring this one back.
        if (!escondida && carregada())
            mostra();
    }
}

void frmMain::cmdAjuda_Click()
{
    try {
        if (!atualizacao42Feita(kAjudaIndisponivel))
            return;
        const QString manual = caminhoPrograma(QStringLiteral("help/Manual_BRELVO.pdf"));
        const bool haManual = QFileInfo(manual).isFile();
        if (!plataforma().leitorPdfRegistrado()) {
            MsgCaixa(MsgIcone::Aviso, kTituloAviso,
                     haManual ? kSemLeitorPdf + kLocalManual.arg(QDir::toNativeSeparators(manual)) : kSemLeitorPdf);
            return;
        }
        if (!haManual) {
            MsgCaixa(MsgIcone::Aviso, kTituloAviso, kManualAusente);
            return;
        }
        if (!plataforma().abreDocumento(manual))
            throw std::runtime_error(
                QStringLiteral("O leitor de PDF não abriu %1.").arg(QDir::toNativeSeparators(manual)).toStdString());
    } catch (const std::exception &e) {
        MsgErroSuporte(e, QStringLiteral("Ocorreu um erro na execução da tarefa."));
    }
}

void frmMain::cmdExporta_Click()
{
    try {
        if (!atualizacao42Feita(kExportacaoIndisponivel))
            return;
        const ConfiguracaoRegional r = plataforma().configuracaoRegional();
        if (r.pais.toUpper() != QLatin1String("BRASIL") || r.idioma.toUpper() != QLatin1String("PTB")
            || r.decimal != QLatin1String(",") || r.milhar != QLatin1String("."))
            MsgCaixa(MsgIcone::Informacao, kTituloAviso, kRegional);
        ganchosPrincipal().mostraExporta(this);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, QStringLiteral("Ocorreu um erro na execução da tarefa."));
    }
}

void frmMain::cmdSair_Click()
{
    // The copies read the files on connections of their own; ours are closed
    // first, so nothing of this program holds them meanwhile. The window stays
    // on screen saying what goes on, and unloading it last ends the program.
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    fazCopiasSeguranca();
    hide();
    unload();
}

void frmMain::mostraCopiando(const QString &texto)
{
    if (!lblCopias) {
        lblCopias = new QLabel(picButtons);
        lblCopias->setObjectName(QStringLiteral("lblCopias"));
        QFont f = lblCopias->font();
        f.setBold(true);
        lblCopias->setFont(f);
        lblCopias->setWordWrap(true);
        lblCopias->setAlignment(Qt::AlignCenter);
        const int margem = tw(60);
        const int esquerda = cmdExporta->geometry().right() + 1 + margem;
        lblCopias->setGeometry(esquerda, 0, std::max(tw(1470), cmdAjuda->x() - margem - esquerda), picButtons->height());
        // Nothing else may start now: the connections are closed.
        for (QWidget *w : {static_cast<QWidget *>(cmdCadastrarAfloramento), static_cast<QWidget *>(cmdExporta),
                           static_cast<QWidget *>(cmdAjuda), static_cast<QWidget *>(cmdSair),
                           static_cast<QWidget *>(fraPesquisa), static_cast<QWidget *>(fraAfloramentos)})
            w->setEnabled(false);
        lblCopias->show();
    }
    if (lblCopias->text() == texto)
        return;
    lblCopias->setText(texto);
    // Painted now: the copies hold this thread until they are done. Clicks
    // wait (the window is disabled by then).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::fazCopiasSeguranca()
{
    const QScopedValueRollback<bool> copiando(m_copiando, true);
    std::optional<Ampulheta> ampulheta(std::in_place);
    const QDateTime quando = relogio();
    const ProgressoCopia progresso = [this](const QString &banco, int feitas, int total) {
        mostraCopiando(kTextoCopiando.arg(banco).arg(total > 0 ? qint64(feitas) * 100 / total : 100));
    };
    mostraCopiando(kTextoCopiando.arg(kArquivoPrincipal).arg(0));
    // One exit's copies are one set, named together once each is made or
    // given up. Each try waits on its own: one given up (its bound, the
    // user's "Cancelar") gives up that try only, the user is asked, and a
    // try again waits anew.
    ConjuntoCopias saida(pastaCopias(pastaPrograma()), carimboCopia(quando));
    for (ResultadoCopia r : copiaBancos(saida, pastaPrograma(), progresso, esperaCopiaMs)) {
        // Another user's save or copy held the file past the wait: the user
        // says whether to try again or leave without this copy.
        while (r.emUso()) {
            ampulheta.reset();
            if (MsgConfirma(kCopiaEmUso.arg(r.origem)) != 1)
                break;
            ampulheta.emplace();
            mostraCopiando(kTextoCopiando.arg(r.banco).arg(0));
            r = refazCopia(saida, pastaPrograma(), r, progresso, esperaCopiaMs);
        }
    }
    const QList<ResultadoCopia> resultados = saida.nomeia();
    QStringList avisos;
    QStringList falhas;
    int primeiroCodigo = 0;
    for (const ResultadoCopia &r : resultados) {
        if (r.danificada && r.feita)
            avisos << kCopiaDanificada.arg(r.origem, r.copia);
        else if (r.danificada)
            avisos << kCopiaImpossivel.arg(
                r.origem, QDir::toNativeSeparators(QDir(pastaPrograma()).absoluteFilePath(QStringLiteral("backup"))));
        else if (r.vazia)
            avisos << kCopiaVazia.arg(r.origem);
        else if (r.semPermissao)
            // Nothing for support: whom to ask, and for which file.
            avisos << kMsgSemPermissao.arg(QDir::toNativeSeparators(
                QDir(pastaPrograma()).absoluteFilePath(QStringLiteral("backup/") + r.nome)));
        else if (!r.feita && !r.emUso()) {
            falhas << QStringLiteral("backup/%1: %2").arg(r.nome, r.motivo);
            if (!primeiroCodigo)
                primeiroCodigo = r.numero;
        }
    }
    ampulheta.reset();
    if (!avisos.isEmpty())
        MsgCaixa(MsgIcone::Aviso, kTituloAviso, avisos.join(QStringLiteral("\n\n")));
    if (!falhas.isEmpty())
        MsgErroSuporte(ErroCapturado{primeiroCodigo, falhas.join(QLatin1Char('\n'))}, kFraseCopia);
}
