#include "frmExporta.h"

#include "Auxiliares.h"
#include "ComandoDeEscrita.h"
#include "Conexoes.h"
#include "DanoBanco.h"
#include "Declaracoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "PastaPrograma.h"
#include "SessaoUsuario.h"
#include "db/Borda.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// Repaints at most this often while the export works (milliseconds): the
// animations' frames are 80 to 100 ms apart.
constexpr int kIntervaloRepinta = 30;

QLabel *animacaoOculta(QWidget *pai, const QString &nome, int largura, int altura)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFixedSize(tw(largura), tw(altura));
    l->setScaledContents(true);
    // Hidden, it keeps its place: the buttons do not move when it shows.
    QSizePolicy p = l->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    l->setSizePolicy(p);
    l->hide();
    return l;
}

QString caminhoBanco(const db::Connection &cn) { return cn.isOpen() ? cn.path() : QString(); }

} // namespace

frmExporta::frmExporta() : Form(QStringLiteral("frmExporta"))
{
    setWindowTitle(kCaption);
    // Fixed dialog border: no minimise or maximise button.
    setBorda(Borda::Dialogo);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(120), 0, tw(90), tw(90));
    raiz->setSpacing(tw(60));

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    auto *barra = new QHBoxLayout(picButtons);
    barra->setContentsMargins(0, tw(30), 0, 0);
    cmdExporta = botaoBarra(picButtons, QStringLiteral("cmdExporta"), QStringLiteral("&Exportar"),
                            QStringLiteral("Incluir"), QStyle::SP_DialogSaveButton, 1000);
    cmdSair = botaoBarra(picButtons, QStringLiteral("cmdSair"), QStringLiteral("&Sair"), QStringLiteral("Voltar"), 1100);
    QProGIF1 = animacaoOculta(picButtons, QStringLiteral("QProGIF1"), 2455, 360);
    QProGIF2 = animacaoOculta(picButtons, QStringLiteral("QProGIF2"), 495, 495);
    barra->addWidget(cmdExporta, 0, Qt::AlignTop);
    barra->addStretch(1);
    barra->addWidget(QProGIF1, 0, Qt::AlignVCenter);
    barra->addSpacing(tw(120));
    barra->addWidget(QProGIF2, 0, Qt::AlignVCenter);
    barra->addStretch(1);
    barra->addWidget(cmdSair, 0, Qt::AlignTop);
    raiz->addWidget(picButtons);

    auto *lista = new QVBoxLayout;
    lista->setContentsMargins(tw(80), tw(120), tw(120), tw(120));
    lista->setSpacing(tw(105));
    Check10 = new QCheckBox(QStringLiteral("Marcar/Desmarcar todas"), this);
    Check10->setObjectName(QStringLiteral("Check10"));
    lista->addWidget(Check10);
    lista->addSpacing(tw(240));
    for (int i = 0; i < exportacao::kNumConsultas; ++i) {
        chk[i] = new QCheckBox(exportacao::consultas()[i].titulo, this);
        chk[i]->setObjectName(QStringLiteral("chk%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        chk[i]->setMinimumWidth(tw(7175));
        lista->addWidget(chk[i]);
    }
    fraConsultas = grupo(this, QStringLiteral("Consultas"), lista);
    fraConsultas->setObjectName(QStringLiteral("fraConsultas"));
    raiz->addWidget(fraConsultas);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(tw(7785));

    // A change from code acts as the user's click does.
    db::liga(Check10, &QCheckBox::toggled, this, &frmExporta::Check10_Click);
    db::liga(cmdExporta, &QPushButton::clicked, this, &frmExporta::cmdExporta_Click);
    db::liga(cmdSair, &QPushButton::clicked, this, &frmExporta::cmdSair_Click);
}

void frmExporta::abre(QWidget *dono)
{
    // A window of its own above its opener, as every modal window: made a
    // child of the main window, it turned that window's controls into native
    // windows of their own.
    Forms::get<frmExporta>().mostraModal(dono);
}

void frmExporta::Form_Load()
{
    // Every load starts with nothing ticked and the animations hidden.
    LimpaCampos(this);
    m_gif1 = new QMovie(caminhoPrograma(QStringLiteral("images/aguarde.gif")), QByteArray(), this);
    m_gif2 = new QMovie(caminhoPrograma(QStringLiteral("images/waiting.gif")), QByteArray(), this);
    QProGIF1->setMovie(m_gif1);
    QProGIF2->setMovie(m_gif2);
    QProGIF1->hide();
    QProGIF2->hide();
}

void frmExporta::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    centraNaTela();
}

void frmExporta::Check10_Click(bool marcado)
{
    for (QCheckBox *c : chk)
        c->setChecked(marcado);
}

void frmExporta::mostraAnimacoes(bool mostra)
{
    for (QLabel *l : {QProGIF1, QProGIF2}) {
        QMovie *m = l->movie();
        if (mostra) {
            l->show();
            if (m)
                m->start();
        } else {
            if (m)
                m->stop();
            l->hide();
        }
    }
}

void frmExporta::repinta()
{
    // The animations' frames: this runs inside the export's statement.
    ComandoDeEscrita::repinta();
}

const db::Connection *frmExporta::banco() const { return &cnPrincipal; }

void frmExporta::EXPORTA_CONSULTAS()
{
    exportacao::Marcadas marcadas{};
    for (int i = 0; i < exportacao::kNumConsultas; ++i)
        marcadas[i] = chk[i]->isChecked();
    const exportacao::Bancos bancos{caminhoBanco(cnPrincipal), caminhoBanco(cnRecMin), caminhoBanco(cnPetrografia)};
    QElapsedTimer relogio;
    exportacao::exportaConsultas(caminhoPrograma(QStringLiteral("bd/") + kArquivoConsultas), bancos, strBaseUsuario,
                                 marcadas, [this, &relogio] {
                                     if (relogio.isValid() && relogio.elapsed() < kIntervaloRepinta)
                                         return;
                                     repinta();
                                     relogio.restart();
                                 });
}

void frmExporta::cmdExporta_Click()
{
    if (m_exportando)
        return;
    bool algum = false;
    for (const QCheckBox *c : chk)
        algum = algum || c->isChecked();
    if (!algum) {
        MsgInformacao(kMsgSelecione);
        return;
    }
    m_exportando = true;
    cmdExporta->setEnabled(false);
    cmdSair->setEnabled(false);
    fraConsultas->setEnabled(false);
    mostraAnimacoes(true);
    repinta();
    // One step: its wait's bound and box, and its one box at the bound,
    // shown once the window is put back.
    ComandoDeEscrita comando(TipoDeEscrita::Exportacao);
    bool sucesso = false;
    bool desistiu = false; // the wait for a lock given up: its own box, or none
    bool dano = false; // a database file the road of damage names
    std::exception_ptr erro;
    QStringList marcadas;
    for (int i = 0; i < exportacao::kNumConsultas; ++i)
        if (chk[i]->isChecked())
            marcadas << exportacao::consultas()[i].titulo;
    try {
        Ampulheta ampulheta;
        // Run again while another user holds a file it reads: the export
        // is all or nothing, so a try that met a lock left nothing.
        sucesso = comando.escreve([this] { EXPORTA_CONSULTAS(); }) == Escrita::Feita;
        desistiu = !sucesso;
    } catch (const db::DbError &e) {
        erro = std::current_exception();
        if (e.dano())
            for (const QString &a : e.arquivos())
                dano = dano || danificadoNaSessao(a);
    } catch (const std::exception &) {
        erro = std::current_exception();
    }
    mostraAnimacoes(false);
    fraConsultas->setEnabled(true);
    cmdExporta->setEnabled(true);
    cmdSair->setEnabled(true);
    m_exportando = false;
    if (sucesso)
        MsgInformacao(kMsgSucesso);
    else if (desistiu)
        return;
    else if (dano)
        // The file's own box first, as every road of a damaged file has it.
        aposAvisoDano([texto = kMsgNaoExportadas.arg(marcadas.join(QLatin1Char('\n')))] {
            MsgCaixa(MsgIcone::Aviso, kTituloBrelvo, texto);
        });
    else
        // The support report, or the plain box of a file this user may not
        // write (a query database another user made the maker's alone).
        try {
            std::rethrow_exception(erro);
        } catch (const std::exception &e) {
            MsgErroSuporte(e, frase::execucao);
        }
}

void frmExporta::cmdSair_Click()
{
    if (!m_exportando)
        unload();
}
