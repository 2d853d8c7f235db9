#include "RoteiroCapturas.h"

#include "Form.h"
#include "Grid.h"
#include "HubWindow.h"
#include "LookupCombo.h"
#include "Mensagens.h"
#include "RegistroAfloramento.h"
#include "RegistroExportacao.h"
#include "RegistroMicroscopia.h"
#include "RegistroMineral.h"
#include "RegistroOcorrencia.h"
#include "RegistroPetrografia.h"
#include "RegistroRocha.h"
#include "RegistroSubstancia.h"
#include "frmAfloramento.h"
#include "frmClasPetro.h"
#include "frmContato.h"
#include "frmEstruturas.h"
#include "frmExporta.h"
#include "frmGeologo.h"
#include "frmIlustracoes.h"
#include "NavegadorFotos.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Rochas.h"
#include "frmIncluir_Substancia.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmMicro_Complementos.h"
#include "frmMicro_Ilustracao.h"
#include "frmMicro_Minerais.h"
#include "frmMineral_Complementos.h"
#include "frmRochas.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_Complementos.h"
#include "frmSubs_Complementos.h"
#include "frmSubstancia.h"

#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

const QList<Captura> kCapturas{
    {QStringLiteral("login.png"), QStringLiteral("frmLogin")},
    {QStringLiteral("principal.png"), QStringLiteral("frmMain")},
    {QStringLiteral("geologo.png"), QStringLiteral("frmGeologo")},
    {QStringLiteral("afloramento-novo.png"), QStringLiteral("frmAfloramento")},
    {QStringLiteral("afloramento.png"), QStringLiteral("frmAfloramento")},
    {QStringLiteral("contatos.png"), QStringLiteral("frmContato")},
    {QStringLiteral("contato.png"), QStringLiteral("frmIncluir_Contato")},
    {QStringLiteral("estruturas.png"), QStringLiteral("frmIncluir_Estruturas")},
    {QStringLiteral("ilustracao.png"), QStringLiteral("frmIncluir_Ilustracao")},
    {QStringLiteral("recurso.png"), QStringLiteral("frmIncluir_Recursos")},
    {QStringLiteral("substancias.png"), QStringLiteral("frmSubstancia")},
    {QStringLiteral("substancia.png"), QStringLiteral("frmIncluir_Substancia")},
    {QStringLiteral("complementos-substancia.png"), QStringLiteral("frmSubs_Complementos")},
    {QStringLiteral("rochas.png"), QStringLiteral("frmRochas")},
    {QStringLiteral("rocha.png"), QStringLiteral("frmIncluir_Rochas")},
    {QStringLiteral("complementos-rocha.png"), QStringLiteral("frmRochas_Complementos")},
    {QStringLiteral("amostra.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("registro-petrografico.png"), QStringLiteral("frmIncluir_Petro")},
    {QStringLiteral("mesoscopia.png"), QStringLiteral("frmIncluir_Meso")},
    {QStringLiteral("lamina.png"), QStringLiteral("frmClasPetro")},
    {QStringLiteral("microscopia.png"), QStringLiteral("frmMicro_Complementos")},
    {QStringLiteral("fotomicrografia.png"), QStringLiteral("frmMicro_Ilustracao")},
    {QStringLiteral("mineral-lamina.png"), QStringLiteral("frmMicro_Minerais")},
    {QStringLiteral("caracteristicas-mineral.png"), QStringLiteral("frmMineral_Complementos")},
    {QStringLiteral("exportar.png"), QStringLiteral("frmExporta")},
};

// Answers every box OK and keeps its text: the road must not stop on a
// box nobody is there to close.
class CaixasRespondidas : public MessageSink {
public:
    explicit CaixasRespondidas(QStringList *textos) : m_textos(textos) { m_anterior = setMessageSink(this); }
    ~CaixasRespondidas() override { setMessageSink(m_anterior); }
    MsgResposta mostra(const MsgPedido &p) override
    {
        *m_textos << p.texto;
        return p.botoes == MsgBotoes::SimNao ? MsgResposta::Sim : MsgResposta::Ok;
    }

private:
    QStringList *m_textos;
    MessageSink *m_anterior = nullptr;
};

// The grid's data row whose column `col` shows `texto`; 0 when none does.
int linhaCom(const Grid *g, int col, const QString &texto)
{
    for (int i = 1; i < g->rows(); ++i)
        if (g->textMatrix(i, col) == texto)
            return i;
    return 0;
}

// A double click on a data row, where the user puts the pointer.
void duploClique(Grid *g, int linha)
{
    const QModelIndex i = g->model()->index(linha - 1, 1);
    g->scrollTo(i);
    const QPoint p = g->visualRect(i).center();
    const QPoint global = g->viewport()->mapToGlobal(p);
    const auto envia = [&](QEvent::Type tipo, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, QPointF(p), QPointF(global), Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    };
    envia(QEvent::MouseButtonPress, Qt::LeftButton);
    envia(QEvent::MouseButtonRelease, Qt::NoButton);
    envia(QEvent::MouseButtonDblClick, Qt::LeftButton);
    envia(QEvent::MouseButtonRelease, Qt::NoButton);
}

bool escolhe(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    if (i < 0)
        return false;
    c->setCurrentIndex(i);
    return true;
}

void clica(QAbstractButton *b)
{
    if (b && b->isVisible() && b->isEnabled())
        b->click();
}

class Roteiro {
public:
    Roteiro(const std::function<void(const QString &, QWidget *)> &foto, ResultadoRoteiro *r) : m_foto(foto), m_r(r) {}

    // Runs `passo` once window F is on screen (the active modal window when
    // it is modal), after `abrir` — the user's click — was made. A modal
    // window's step must close it; past the deadline every modal window is
    // closed, so a wrong turn ends the road instead of hanging it.
    template <class F> bool comJanela(const std::function<void()> &abrir, const std::function<void(F *)> &passo)
    {
        auto feito = std::make_shared<bool>(false);
        auto prazo = std::make_shared<QDeadlineTimer>(10000);
        auto *t = new QTimer;
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t, passo, feito, prazo] {
            F *f = Forms::loaded<F>();
            QWidget *modal = QApplication::activeModalWidget();
            if (f && f->isVisible() && (!f->isModal() || modal == f)) {
                t->stop();
                t->deleteLater();
                *feito = true;
                passo(f);
                return;
            }
            if (prazo->hasExpired()) {
                t->stop();
                t->deleteLater();
                while (QWidget *w = QApplication::activeModalWidget()) {
                    w->hide();
                    if (QApplication::activeModalWidget() == w)
                        break;
                }
            }
        });
        t->start();
        abrir();
        while (!*feito && !prazo->hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return *feito;
    }

    void foto(const QString &arquivo, QWidget *janela)
    {
        QApplication::processEvents();
        m_foto(arquivo, janela);
    }

    void percorre();

private:
    void afloramentoNovo(frmMain *principal);
    frmAfloramento *abreAfloramento(frmMain *principal, const QString &campo);
    void filhosDoAfloramento(frmAfloramento *a);
    void ocorrencia(frmAfloramento *a);
    void rochas(frmAfloramento *a, const QString &rocha, bool petrografia);
    void petrografia(frmIncluir_Rochas *rocha);
    void exportacao(frmMain *principal);

    std::function<void(const QString &, QWidget *)> m_foto;
    ResultadoRoteiro *m_r;
};

void Roteiro::percorre()
{
    frmLogin &login = Forms::get<frmLogin>();
    login.mostra();
    login.txtUserName->setText(QStringLiteral("DEMO"));
    login.txtPassword->setText(QStringLiteral("demo"));
    foto(QStringLiteral("login.png"), &login);
    clica(login.cmdOK);
    frmMain *principal = Forms::loaded<frmMain>();
    if (!principal || !principal->isVisible())
        return;
    foto(QStringLiteral("principal.png"), principal);

    afloramentoNovo(principal);
    if (frmAfloramento *a = abreAfloramento(principal, QStringLiteral("AR-0001"))) {
        foto(QStringLiteral("afloramento.png"), a);
        filhosDoAfloramento(a);
        ocorrencia(a);
        clica(a->cmdSair);
    }
    if (frmAfloramento *a = abreAfloramento(principal, QStringLiteral("AR-0006"))) {
        rochas(a, QStringLiteral("Granito"), false);
        clica(a->cmdSair);
    }
    if (frmAfloramento *a = abreAfloramento(principal, QStringLiteral("JS-0002"))) {
        rochas(a, QStringLiteral("Gnaisse"), true);
        clica(a->cmdSair);
    }
    if (principal->isVisible() && principal->modoPesquisa() == 1) {
        principal->txtPesqAflo->clear();
        clica(principal->cmdLocalizarTudo);
    }
    exportacao(principal);
}

// "&Afloramento": the geologist dialog over a new outcrop.
void Roteiro::afloramentoNovo(frmMain *principal)
{
    comJanela<frmGeologo>([&] { clica(principal->cmdCadastrarAfloramento); }, [&](frmGeologo *g) {
        escolhe(g->cbGeologo, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
        foto(QStringLiteral("geologo.png"), g);
        clica(g->cmdOK);
        if (Forms::isLoaded<frmGeologo>())
            g->cmdCancel_Click();
    });
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    if (!a || !a->isVisible())
        return;
    foto(QStringLiteral("afloramento-novo.png"), a);
    clica(a->cmdCancel); // a new outcrop given up: back to the main window
    if (Forms::isLoaded<frmAfloramento>())
        clica(a->cmdSair);
}

// A stored outcrop by a double click on its row of the main list, its
// geologist confirmed as the dialog comes.
frmAfloramento *Roteiro::abreAfloramento(frmMain *principal, const QString &campo)
{
    if (!principal->isVisible())
        return nullptr;
    int linha = linhaCom(principal->MSF_Afloramento, 1, campo);
    if (linha <= 0) {
        // Another sheet's outcrop: found by the search of the field number.
        principal->txtPesqAflo->setText(campo);
        clica(principal->cmdPesquisar);
        linha = linhaCom(principal->MSF_Afloramento, 1, campo);
    }
    if (linha <= 0)
        return nullptr;
    comJanela<frmGeologo>([&] { duploClique(principal->MSF_Afloramento, linha); }, [](frmGeologo *g) {
        clica(g->cmdOK);
        if (Forms::isLoaded<frmGeologo>())
            g->cmdCancel_Click();
    });
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    return a && a->isVisible() ? a : nullptr;
}

// Contacts, structures and illustrations: each list with a new row's record.
void Roteiro::filhosDoAfloramento(frmAfloramento *a)
{
    comJanela<frmContato>([&] { clica(a->cmdContato); }, [&](frmContato *l) {
        foto(QStringLiteral("contatos.png"), l);
        comJanela<frmIncluir_Contato>([&] { clica(l->cmdIncluir); }, [&](frmIncluir_Contato *r) {
            foto(QStringLiteral("contato.png"), r);
            clica(r->cmdCancel);
            if (Forms::isLoaded<frmIncluir_Contato>())
                clica(r->cmdSair);
        });
        if (Forms::isLoaded<frmContato>())
            clica(l->cmdSair);
    });
    comJanela<frmEstruturas>([&] { clica(a->cmdEstrutural); }, [&](frmEstruturas *l) {
        comJanela<frmIncluir_Estruturas>([&] { clica(l->cmdIncluir); }, [&](frmIncluir_Estruturas *r) {
            foto(QStringLiteral("estruturas.png"), r);
            clica(r->cmdCancel);
            if (Forms::isLoaded<frmIncluir_Estruturas>())
                clica(r->cmdSair);
        });
        if (Forms::isLoaded<frmEstruturas>())
            clica(l->cmdSair);
    });
    comJanela<frmIlustracoes>([&] { clica(a->cmdIlustracoes); }, [&](frmIlustracoes *l) {
        comJanela<frmIncluir_Ilustracao>([&] { clica(l->cmdIncluir); }, [&](frmIncluir_Ilustracao *r) {
            // A photo of the program's fotos/ chosen, as the user does before saving.
            if (r->cbIlustracao->count() > 1)
                r->cbIlustracao->setCurrentIndex(1);
            r->navegador->DriveList->setCurrentIndex(0);
            emit r->navegador->DriveList->activated(0); // the user's pick of the place
            if (r->navegador->FileList->count() > 0)
                r->navegador->FileList->setCurrentRow(0);
            r->txtLegenda->setPlainText(QStringLiteral("Afloramento visto do mirante."));
            foto(QStringLiteral("ilustracao.png"), r);
            clica(r->cmdCancel);
            if (Forms::isLoaded<frmIncluir_Ilustracao>())
                clica(r->cmdSair);
        });
        if (Forms::isLoaded<frmIlustracoes>())
            clica(l->cmdSair);
    });
}

// "&Ocorrência mineral": the resource, its substances and the iron ore's complements.
void Roteiro::ocorrencia(frmAfloramento *a)
{
    comJanela<frmIncluir_Recursos>([&] { clica(a->cmdRecMin); }, [&](frmIncluir_Recursos *r) {
        foto(QStringLiteral("recurso.png"), r);
        comJanela<frmSubstancia>([&] { clica(r->cmdSubst); }, [&](frmSubstancia *l) {
            foto(QStringLiteral("substancias.png"), l);
            const int linha = linhaCom(l->grid, 2, QStringLiteral("Minério de ferro"));
            if (linha > 0) {
                comJanela<frmIncluir_Substancia>([&] { duploClique(l->grid, linha); }, [&](frmIncluir_Substancia *s) {
                    foto(QStringLiteral("substancia.png"), s);
                    comJanela<frmSubs_Complementos>([&] { clica(s->cmdComplementos); }, [&](frmSubs_Complementos *h) {
                        foto(QStringLiteral("complementos-substancia.png"), h);
                        clica(h->cmdSair);
                    });
                    if (Forms::isLoaded<frmIncluir_Substancia>())
                        clica(s->cmdSair);
                });
            }
            if (Forms::isLoaded<frmSubstancia>())
                clica(l->cmdSair);
        });
        if (Forms::isLoaded<frmIncluir_Recursos>())
            clica(r->cmdSair);
    });
}

// "&Rochas", the rock by a double click; for the granite its complements
// and sample, for the gneiss its petrography.
void Roteiro::rochas(frmAfloramento *a, const QString &tipo, bool petro)
{
    comJanela<frmRochas>([&] { clica(a->cmdRochas); }, [&](frmRochas *l) {
        if (!petro)
            foto(QStringLiteral("rochas.png"), l);
        const int linha = linhaCom(l->grid, 2, tipo);
        if (linha > 0) {
            comJanela<frmIncluir_Rochas>([&] { duploClique(l->grid, linha); }, [&](frmIncluir_Rochas *r) {
                if (petro) {
                    petrografia(r);
                } else {
                    foto(QStringLiteral("rocha.png"), r);
                    comJanela<frmRochas_Complementos>([&] { clica(r->cmdComplementos); }, [&](frmRochas_Complementos *h) {
                        foto(QStringLiteral("complementos-rocha.png"), h);
                        HubWindow::Painel &p = h->painel(frmRochas_Complementos::Amostras);
                        if (p.grid->rows() > 1) {
                            comJanela<frmRochas_AmostrasColetadas>([&] { duploClique(p.grid, 1); },
                                                                   [&](frmRochas_AmostrasColetadas *s) {
                                foto(QStringLiteral("amostra.png"), s);
                                clica(s->cmdSair);
                            });
                        }
                        clica(h->cmdSair);
                    });
                }
                if (Forms::isLoaded<frmIncluir_Rochas>())
                    clica(r->cmdSair);
            });
        }
        if (Forms::isLoaded<frmRochas>())
            clica(l->cmdSair);
    });
}

// The gneiss's described sample: register, mesoscopy, thin section beside
// the register, its microscopy hub, the photomicrograph and the plagioclase
// with its characteristics.
void Roteiro::petrografia(frmIncluir_Rochas *rocha)
{
    comJanela<frmIncluir_Petro>([&] { clica(rocha->cmdPetro); }, [&](frmIncluir_Petro *registro) {
        if (escolhe(registro->cbAmColetada, QStringLiteral("JS-0002-A (Gnaisse)")))
            clica(registro->cmdSalvar);
        foto(QStringLiteral("registro-petrografico.png"), registro);
        comJanela<frmIncluir_Meso>([&] { clica(registro->cmdMesoscopia); }, [&](frmIncluir_Meso *meso) {
            foto(QStringLiteral("mesoscopia.png"), meso);
            clica(meso->cmdCancel);
            if (Forms::isLoaded<frmIncluir_Meso>())
                clica(meso->cmdSair);
        });
        comJanela<frmClasPetro>([&] { clica(registro->cmdClasPetro); }, [&](frmClasPetro *lamina) {
            foto(QStringLiteral("lamina.png"), lamina);
            comJanela<frmMicro_Complementos>([&] { clica(lamina->cmdMicroscopia); }, [&](frmMicro_Complementos *h) {
                foto(QStringLiteral("microscopia.png"), h);
                HubWindow::Painel &pi = h->painel(frmMicro_Complementos::Ilustracoes);
                if (pi.grid->rows() > 1) {
                    comJanela<frmMicro_Ilustracao>([&] { duploClique(pi.grid, 1); }, [&](frmMicro_Ilustracao *e) {
                        foto(QStringLiteral("fotomicrografia.png"), e);
                        clica(e->cmdSair);
                    });
                }
                HubWindow::Painel &pm = h->painel(frmMicro_Complementos::Minerais);
                const int linha = linhaCom(pm.grid, 2, QStringLiteral("Plagioclásio"));
                if (linha > 0) {
                    comJanela<frmMicro_Minerais>([&] { duploClique(pm.grid, linha); }, [&](frmMicro_Minerais *m) {
                        foto(QStringLiteral("mineral-lamina.png"), m);
                        comJanela<frmMineral_Complementos>([&] { clica(m->cmdCaracteristica); },
                                                           [&](frmMineral_Complementos *hm) {
                            foto(QStringLiteral("caracteristicas-mineral.png"), hm);
                            clica(hm->cmdSair);
                        });
                        clica(m->cmdSair);
                    });
                }
                clica(h->cmdSair);
            });
            if (Forms::isLoaded<frmClasPetro>())
                clica(lamina->cmdSair);
        });
        if (Forms::isLoaded<frmIncluir_Petro>())
            clica(registro->cmdSair);
    });
}

// "&Exportar" (a warning about the regional settings may come first).
void Roteiro::exportacao(frmMain *principal)
{
    if (!principal->isVisible())
        return;
    comJanela<frmExporta>([&] { clica(principal->cmdExporta); }, [&](frmExporta *e) {
        foto(QStringLiteral("exportar.png"), e);
        e->close();
    });
}

} // namespace

const QList<Captura> &capturasDoRoteiro() { return kCapturas; }

ResultadoRoteiro percorreRoteiro(const std::function<void(const QString &arquivo, QWidget *janela)> &foto)
{
    ResultadoRoteiro r;
    CaixasRespondidas caixas(&r.caixas);
    registraJanelasAfloramento();
    registraJanelasRocha();
    registraJanelasPetrografia();
    registraJanelasMicroscopia();
    registraJanelasMineral();
    registraJanelasOcorrencia();
    registraJanelasSubstancia();
    registraJanelasExportacao();
    Roteiro roteiro(
        [&](const QString &arquivo, QWidget *janela) {
            // Only the window the manual names counts as its picture.
            for (const Captura &c : kCapturas)
                if (c.arquivo == arquivo && janela->objectName() != c.janela) {
                    r.falhas << QStringLiteral("%1: a janela na tela é %2, não %3")
                                    .arg(arquivo, janela->objectName(), c.janela);
                    return;
                }
            foto(arquivo, janela);
            r.tiradas << arquivo;
        },
        &r);
    roteiro.percorre();
    for (const Captura &c : kCapturas)
        if (!r.tiradas.contains(c.arquivo))
            r.falhas << QStringLiteral("%1: a janela %2 não abriu").arg(c.arquivo, c.janela);
    Forms::descartaTodas();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return r;
}
