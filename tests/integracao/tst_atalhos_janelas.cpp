// Every window the demo's roads reach, in each mode it comes in or is put
// in (a stored row browsed, "&Alterar", a new row): the buttons in sight and
// enabled that share an access key are listed, and Alt+letter, pressed as a
// user presses it, presses the one button written below for that window,
// mode and letter, never only moving the focus between them (the outcrop's
// "&Confirmar" and "&Contatos" in edit mode). A pair not written below
// fails: which button wins is a decision, not a discovery.

#include "ApoioEstradas.h"
#include "PasseioJanelas.h"
#include "RecordWindow.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <algorithm>

using namespace percurso_teste;

namespace {

// "window [mode] letter" -> the button Alt+letter presses.
const QHash<QString, QString> &vencedores()
{
    static const QHash<QString, QString> t{
        // Edit mode is about saving: "&Confirmar" over "&Contatos".
        {QStringLiteral("frmAfloramento [edição] C"), QStringLiteral("cmdOK")},
        // Browsing a resource: its own "&Substância" over "&Sair", which
        // stays in every mode; the record's "&Alterar" over "G&anga".
        {QStringLiteral("frmIncluir_Recursos [navegação] S"), QStringLiteral("cmdSubst")},
        {QStringLiteral("frmIncluir_Recursos [navegação] A"), QStringLiteral("cmdEdit")},
        // Browsing a rock: the record's "A&pagar" (which asks first) over
        // "&Petrografia".
        {QStringLiteral("frmIncluir_Rochas [navegação] P"), QStringLiteral("cmdDelete")},
        // Two buttons of the sample's own: the first on the bar.
        {QStringLiteral("frmIncluir_Petro [navegação] M"), QStringLiteral("cmdMesoscopia")},
    };
    return t;
}

QString letraDe(const QKeySequence &k)
{
    return QKeySequence(k[0].key()).toString();
}

// Alt+letter on the focused control, through the application's shortcut
// map: the written button goes down (its click's reaction held back, so the
// walk goes on with the window as it was), no other does.
void aperta(Form *f, const QList<QAbstractButton *> &botoes, const QString &letra, const QString &chave,
            const QString &vencedor, const QString &estrada, QStringList &falhas)
{
    for (QAbstractButton *b : botoes)
        b->blockSignals(true);
    QWidget *foco = QApplication::focusWidget();
    QWidget *alvo = foco && foco->window() == f ? foco : f;
    QTest::keyClick(alvo, Qt::Key(QKeySequence(letra)[0].key()), Qt::AltModifier);
    QStringList apertados;
    for (QAbstractButton *b : botoes)
        if (b->isDown())
            apertados << b->objectName();
    passeio::espera(
        [&] { return std::none_of(botoes.begin(), botoes.end(), [](QAbstractButton *b) { return b->isDown(); }); },
        5000);
    for (QAbstractButton *b : botoes)
        b->blockSignals(false);
    if (apertados != QStringList{vencedor})
        falhas << QStringLiteral("%1: Alt+%2 apertou [%3], devia apertar %4 (%5)")
                      .arg(chave, letra, apertados.join(QStringLiteral(", ")), vencedor, estrada);
}

class Conferencia {
public:
    QStringList falhas;
    QSet<QString> pares; // "window [mode] letter: buttons" seen
    int janelas = 0;

    // A window as the walk brings it; a record window browsing a stored row
    // also in edit mode, and one on a new row as it came.
    void confere(Form *f, const QString &estrada)
    {
        ++janelas;
        auto *r = dynamic_cast<RecordWindow *>(f);
        if (!r) {
            anota(f, QStringLiteral("janela"), estrada);
            return;
        }
        QPointer<RecordWindow> p(r);
        anota(r, r->emEdicao() ? QStringLiteral("edição") : QStringLiteral("navegação"), estrada);
        if (!p || p->emEdicao() || !p->cmdEdit->isVisible() || !p->cmdEdit->isEnabled())
            return;
        bool editando = false;
        passeio::comModaisFechados([&] { editando = passeio::poeEmEdicao(p); });
        if (!p || !editando)
            return;
        anota(p, QStringLiteral("edição"), estrada);
        passeio::comModaisFechados([&] { passeio::cancelaEdicao(p); });
    }

private:
    void anota(Form *f, const QString &modo, const QString &estrada);
};

void Conferencia::anota(Form *f, const QString &modo, const QString &estrada)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    f->activateWindow();
    if (!passeio::espera([&] { return f->isActiveWindow(); }, 5000)) {
        falhas << QStringLiteral("%1 [%2] (%3): a janela não ficou ativa").arg(f->nome(), modo, estrada);
        return;
    }
    QHash<QString, QList<QAbstractButton *>> porLetra;
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
        if (b->window() == f && b->isVisible() && b->isEnabled() && !b->shortcut().isEmpty())
            porLetra[letraDe(b->shortcut())] << b;
    for (auto it = porLetra.cbegin(); it != porLetra.cend(); ++it) {
        const QList<QAbstractButton *> &botoes = it.value();
        if (botoes.size() < 2)
            continue;
        QStringList nomes;
        for (QAbstractButton *b : botoes)
            nomes << QStringLiteral("\"%1\" (%2)").arg(b->text(), b->objectName());
        nomes.sort();
        const QString chave = QStringLiteral("%1 [%2] %3").arg(f->nome(), modo, it.key());
        pares.insert(chave + QStringLiteral(": ") + nomes.join(QStringLiteral(", ")));
        const QString vencedor = vencedores().value(chave);
        if (vencedor.isEmpty()) {
            falhas << QStringLiteral("%1: %2 dividem a letra, sem vencedor escrito (%3)")
                          .arg(chave, nomes.join(QStringLiteral(", ")), estrada);
            continue;
        }
        aperta(f, botoes, it.key(), chave, vencedor, estrada, falhas);
    }
}

} // namespace


class TstAtalhosJanelas : public QObject {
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
    void paresVistos();
};

void TstAtalhosJanelas::initTestCase()
{
    m_p.inicia();
}

void TstAtalhosJanelas::cleanupTestCase()
{
    m_p.encerra();
}

void TstAtalhosJanelas::afloramento_data()
{
    linhasDosAfloramentos();
}

// A demo outcrop, its "&Novo", and every window it leads to.
void TstAtalhosJanelas::afloramento()
{
    QFETCH(QString, campo);
    m_p.percorre([&](passeio::PasseioJanelas &p) { return passeiaAfloramento(p, campo); });
}

// The petrographic register, the thin section beside it, and everything the
// section leads to.
void TstAtalhosJanelas::petrografia()
{
    m_p.percorre([](passeio::PasseioJanelas &p) { return passeiaPetrografia(p); });
}

// A mine stored for an outcrop, and everything it leads to.
void TstAtalhosJanelas::recurso()
{
    m_p.percorre(passeiaRecurso);
}

// The walk saw every written pair (a pair no longer met is a table out of
// date), and went through the windows.
void TstAtalhosJanelas::paresVistos()
{
    QStringList vistos(m_p.conf->pares.begin(), m_p.conf->pares.end());
    vistos.sort();
    qInfo("%d janelas; letras divididas: %s", m_p.conf->janelas, qPrintable(vistos.join(QStringLiteral("; "))));
    QVERIFY(m_p.conf->janelas >= 60);
    for (auto it = vencedores().cbegin(); it != vencedores().cend(); ++it)
        QVERIFY2(std::any_of(vistos.cbegin(), vistos.cend(), [&](const QString &p) { return p.startsWith(it.key() + QLatin1Char(':')); }),
                 qPrintable(it.key() + QStringLiteral(" não foi visto")));
}

QTEST_MAIN(TstAtalhosJanelas)
#include "tst_atalhos_janelas.moc"
