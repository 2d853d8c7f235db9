// Every record window the demo's roads reach, in each mode it comes in or is
// put in (a stored row browsed, "&Alterar", "Cancela&r", a new row from a
// list's or a hub's add button, its "Cancela&r"): each button of the window
// stands where it stood in every other mode it was seen in. A button that
// slides to where another stood takes the user's click meant for that one
// (the thin-section register's "A&pagar" moved, after "Cancela&r", to where
// "&Descrição Microscopica" was, and asked to delete the section).

#include "AplicacaoDeTeste.h"
#include "ApoioEstradas.h"
#include "PasseioJanelas.h"
#include "RecordWindow.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QScrollBar>

using namespace percurso_teste;

namespace {

// Record windows that no stored row puts in edit mode; they are seen in edit
// mode on a new row on their road instead.
const QHash<QString, QString> &semAlterar()
{
    static const QHash<QString, QString> t{
        {QStringLiteral("frmIncluir_Petro"), QStringLiteral("amostra registrada fica à vista, sem \"&Alterar\"")},
    };
    return t;
}

// Layouts answer a mode's change in posted events: the window as the user
// next sees it.
void assenta()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Where a button stands: its corner in its window's body (a scrolling body
// carries its buttons with it, so the scroll is taken out).
QPoint lugarDe(const QPushButton *b, const QWidget *janela)
{
    QPoint p = b->mapTo(janela, QPoint(0, 0));
    for (const QWidget *w = b->parentWidget(); w && w != janela; w = w->parentWidget())
        if (const auto *rolagem = qobject_cast<const QAbstractScrollArea *>(w)) {
            p += QPoint(rolagem->horizontalScrollBar()->value(), rolagem->verticalScrollBar()->value());
            break;
        }
    return p;
}

class Conferencia {
public:
    QStringList falhas;
    QMap<QString, QStringList> modos; // record window: the modes seen

    // A record window as the walk brings it, then through the modes its own
    // buttons reach and back.
    void confere(Form *f, const QString &estrada)
    {
        auto *r = dynamic_cast<RecordWindow *>(f);
        if (!r)
            return;
        QPointer<RecordWindow> p(r);
        anota(r, r->emEdicao() ? QStringLiteral("novo") : QStringLiteral("navegação"), estrada);
        if (r->emEdicao()) {
            passeio::comModaisFechados([&] { passeio::cancelaEdicao(r); });
            if (p && p->isVisible())
                anota(p, QStringLiteral("Cancela&r do novo"), estrada);
            return;
        }
        if (semAlterar().contains(r->nome()) || !r->cmdEdit->isVisible() || !r->cmdEdit->isEnabled())
            return;
        bool editando = false;
        passeio::comModaisFechados([&] { editando = passeio::poeEmEdicao(r); });
        if (!p)
            return;
        if (!editando) {
            falhas << QStringLiteral("%1 (%2): \"&Alterar\" não pôs a janela em edição").arg(r->nome(), estrada);
            return;
        }
        anota(p, QStringLiteral("&Alterar"), estrada);
        passeio::comModaisFechados([&] { passeio::cancelaEdicao(p); });
        if (p && p->isVisible())
            anota(p, QStringLiteral("Cancela&r da alteração"), estrada);
    }

    // The record windows seen in one mode only.
    QStringList numModoSo() const
    {
        QStringList l;
        for (auto it = modos.cbegin(); it != modos.cend(); ++it)
            if (QSet<QString>(it.value().begin(), it.value().end()).size() < 2)
                l << it.key() + QStringLiteral(" (") + it.value().join(QStringLiteral(", ")) + QLatin1Char(')');
        return l;
    }

    // The window's buttons where they stand now, each against where it
    // stood before.
    void anota(RecordWindow *r, const QString &modo, const QString &estrada);

private:
    struct Visto {
        QPoint lugar;
        QString modo;
    };
    QHash<QString, Visto> m_lugares; // "window/button": where first seen, in what mode
};

void Conferencia::anota(RecordWindow *r, const QString &modo, const QString &estrada)
{
    assenta();
    const QString nome = r->nome();
    modos[nome] << modo;
    for (QPushButton *b : r->findChildren<QPushButton *>()) {
        if (b->window() != r || !b->isVisibleTo(r) || b->objectName().isEmpty())
            continue;
        const QString chave = nome + QLatin1Char('/') + b->objectName();
        const QPoint agora = lugarDe(b, r);
        const auto visto = m_lugares.constFind(chave);
        if (visto == m_lugares.cend())
            m_lugares.insert(chave, {agora, modo});
        else if (visto->lugar != agora)
            falhas << QStringLiteral("%1 \"%2\" em %3,%4 (%5), estava em %6,%7 (%8): %9")
                          .arg(chave, b->text())
                          .arg(agora.x())
                          .arg(agora.y())
                          .arg(modo)
                          .arg(visto->lugar.x())
                          .arg(visto->lugar.y())
                          .arg(visto->modo, estrada);
    }
}

} // namespace

class TstBotoesNoLugar : public QObject {
    Q_OBJECT
    PasseioConferido<Conferencia> m_p;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { encerraPercurso(); }
    void afloramento_data();
    void afloramento();
    void petrografia();
    void recurso();
    void todasEmDoisModos();
};

void TstBotoesNoLugar::initTestCase()
{
    m_p.inicia();
}

void TstBotoesNoLugar::cleanupTestCase()
{
    m_p.encerra();
}

void TstBotoesNoLugar::afloramento_data()
{
    linhasDosAfloramentos();
}

// A demo outcrop, its "&Novo", and every window it leads to.
void TstBotoesNoLugar::afloramento()
{
    QFETCH(QString, campo);
    m_p.percorre([&](passeio::PasseioJanelas &p) { return passeiaAfloramento(p, campo); });
}

// The petrographic register as a new entry and once saved, the thin section
// beside it, and everything the section leads to.
void TstBotoesNoLugar::petrografia()
{
    Conferencia &c = *m_p.conf;
    m_p.percorre([&](passeio::PasseioJanelas &p) {
        return passeiaPetrografia(
            p,
            [&](frmIncluir_Petro *novo) {
                QVERIFY(novo->emEdicao());
                c.anota(novo, QStringLiteral("novo"), QStringLiteral("frmIncluir_Rochas > cmdPetro"));
            },
            [&](frmIncluir_Petro *gravado) { c.confere(gravado, QStringLiteral("frmIncluir_Rochas > cmdPetro > cmdUpdate")); });
    });
}

// A mine stored for an outcrop, and everything it leads to.
void TstBotoesNoLugar::recurso()
{
    m_p.percorre(passeiaRecurso);
}

// The walk compared modes: every record window was seen in two at least.
void TstBotoesNoLugar::todasEmDoisModos()
{
    QStringList l;
    for (auto it = m_p.conf->modos.cbegin(); it != m_p.conf->modos.cend(); ++it)
        l << it.key();
    qInfo("%lld janelas de registro conferidas: %s", qlonglong(l.size()), qPrintable(l.join(QLatin1Char(' '))));
    QVERIFY(l.size() >= 60);
    const QStringList um = m_p.conf->numModoSo();
    QVERIFY2(um.isEmpty(), qPrintable(QStringLiteral("vistas num modo só: ") + um.join(QStringLiteral("; "))));
}

BRELVO_TEST_MAIN(TstBotoesNoLugar)
#include "tst_botoes_no_lugar.moc"
