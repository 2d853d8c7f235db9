// Every record window the demo's roads reach, its "&Alterar" and its "&Novo"
// double-clicked through the window as a user does (two presses within the
// double-click interval at the button's spot): one mode change, no box,
// nothing stored ("Cancela&r" and "&Confirmar", which take those places at
// the first click, are not pressed). A click on the same spot after the
// interval presses the button now there. "&Alterar" is tried as the walk
// brings the window, "&Novo" once the walk is done with it (it empties the
// window).

#include "AplicacaoDeTeste.h"
#include "ApoioEstradas.h"
#include "PasseioJanelas.h"
#include "PrazoTeste.h"
#include "RecordWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace percurso_teste;

namespace {

// Windows whose "&Novo" asks first in a dialog of its own (the outcrop's
// responsible): the dialog, modal, takes the second press.
const QStringList kNovoComDialogo{QStringLiteral("frmAfloramento")};

bool oferecido(const QPushButton *b) { return b->isVisible() && b->isEnabled(); }

class Conferencia {
public:
    MessageRecorder *rec = nullptr;
    QStringList falhas;
    QMap<QString, QStringList> vistas; // window: the buttons tried

    // "&Alterar" of a stored row, then "Cancela&r" by a later click.
    void alterar(Form *f, const QString &estrada)
    {
        auto *r = dynamic_cast<RecordWindow *>(f);
        if (!r || r->emEdicao() || !oferecido(r->cmdEdit) || !r->windowHandle())
            return;
        // What the report names is read now: the window may be gone later.
        QPointer<RecordWindow> p(r);
        const QString nome = r->nome();
        const qint64 chave = r->chaveAtual();
        const QString antes = passeio::linhaGravada(*r, chave);
        const qint64 total = passeio::linhasDaTabela(*r);
        const QPoint ponto = r->cmdEdit->mapTo(r, r->cmdEdit->rect().center());
        rec->limpa();
        passeio::comModaisFechados([&] { QTest::mouseDClick(r->windowHandle(), Qt::LeftButton, {}, ponto); });
        if (!p)
            return falha(nome, estrada, QStringLiteral("&Alterar: a janela foi embora"));
        vistas[r->nome()] << QStringLiteral("&Alterar");
        confere(r, estrada, QStringLiteral("&Alterar"), r->emEdicao() && r->acaoAtual() == 2, antes, chave, total);
        if (!r->emEdicao())
            return;
        rec->limpa();
        passeio::comModaisFechados([&] {
            QTest::mouseClick(r->windowHandle(), Qt::LeftButton, {}, ponto, QApplication::doubleClickInterval() + 50);
        });
        if (!p)
            return falha(nome, estrada, QStringLiteral("clique depois: a janela foi embora"));
        if (r->emEdicao())
            falha(nome, estrada, QStringLiteral("clique depois do intervalo: \"Cancela&r\" não foi pressionado"));
        if (!rec->caixas.isEmpty())
            falha(nome, estrada, QStringLiteral("clique depois do intervalo: caixas ") + rec->textos().join(QLatin1Char('|')));
    }

    // "&Novo" of a window browsing, as the walk leaves it.
    void novo(Form *f, const QString &estrada)
    {
        auto *r = dynamic_cast<RecordWindow *>(f);
        if (!r || r->emEdicao() || !oferecido(r->cmdAdd) || !r->windowHandle() || kNovoComDialogo.contains(r->nome()))
            return;
        QPointer<RecordWindow> p(r);
        const QString nome = r->nome();
        const qint64 chave = r->chaveAtual();
        const QString antes = chave > 0 ? passeio::linhaGravada(*r, chave) : QString();
        const qint64 total = passeio::linhasDaTabela(*r);
        const QPoint ponto = r->cmdAdd->mapTo(r, r->cmdAdd->rect().center());
        rec->limpa();
        passeio::comModaisFechados([&] { QTest::mouseDClick(r->windowHandle(), Qt::LeftButton, {}, ponto); });
        if (!p)
            return falha(nome, estrada, QStringLiteral("&Novo: a janela foi embora"));
        vistas[r->nome()] << QStringLiteral("&Novo");
        confere(r, estrada, QStringLiteral("&Novo"), r->emEdicao() && r->acaoAtual() == 1 && r->chaveAtual() <= 0,
                antes, chave, total);
    }

private:
    void confere(RecordWindow *r, const QString &estrada, const QString &botao, bool modo, const QString &antes,
                 qint64 chave, qint64 total)
    {
        if (!modo)
            falha(r->nome(), estrada, botao + QStringLiteral(": não mudou de modo uma vez só (edição %1, ação %2)")
                                       .arg(r->emEdicao())
                                       .arg(r->acaoAtual()));
        if (!rec->caixas.isEmpty())
            falha(r->nome(), estrada, botao + QStringLiteral(": caixas ") + rec->textos().join(QLatin1Char('|')));
        if (passeio::linhasDaTabela(*r) != total || (chave > 0 && passeio::linhaGravada(*r, chave) != antes))
            falha(r->nome(), estrada, botao + QStringLiteral(": gravou"));
    }
    void falha(const QString &janela, const QString &estrada, const QString &o)
    {
        falhas << QStringLiteral("%1 (%2): %3").arg(janela, estrada, o);
    }
};

} // namespace

class TstDuploCliqueJanelas : public QObject {
    Q_OBJECT
    std::unique_ptr<MessageRecorder> m_rec;
    std::unique_ptr<Conferencia> m_conf;
    std::unique_ptr<passeio::PasseioJanelas> m_passeio;

    QByteArray falhasDesde(qsizetype antes) const { return m_conf->falhas.mid(antes).join(QLatin1Char('\n')).toUtf8(); }

private slots:
    void initTestCase()
    {
        m_rec = std::make_unique<MessageRecorder>();
        m_conf = std::make_unique<Conferencia>();
        m_conf->rec = m_rec.get();
        m_passeio = std::make_unique<passeio::PasseioJanelas>(
            [this](const passeio::Janela &j) { m_conf->alterar(j.janela, j.estrada()); });
        m_passeio->antesDeDeixar = [this](Form *f) {
            m_conf->novo(f, m_passeio->caminho().join(QStringLiteral(" > ")));
        };
    }
    void cleanupTestCase()
    {
        m_passeio.reset();
        m_conf.reset();
        m_rec.reset();
    }
    void cleanup() { encerraPercurso(); }

    // The walk's steps run with the windows they raise modally closed; the
    // modal window a step runs in (a hub's editor being tried) stays, also
    // when the step outlasts the closer's interval as on a busy machine.
    void modaisDoPasso()
    {
        Form chao(QStringLiteral("frmChao")), levantada(QStringLiteral("frmLevantada"));
        bool levantadaFechada = false, chaoAberto = false;
        QTimer::singleShot(0, &chao, [&] {
            passeio::comModaisFechados([&] {
                // A closer that misses it must not hang the test.
                QTimer::singleShot(prazoTeste(10000), &levantada, &QWidget::hide);
                levantada.exec();
                levantadaFechada = !levantada.isVisible();
                QElapsedTimer relogio;
                relogio.start();
                passeio::espera([&] { return relogio.elapsed() >= 300; }, 10000);
            });
            chaoAberto = chao.isVisible();
            chao.hide();
        });
        chao.exec();
        QVERIFY(levantadaFechada);
        QVERIFY(chaoAberto);
    }

    void afloramento_data()
    {
        QTest::addColumn<QString>("campo");
        for (const char *c : {"AR-0001", "AR-0002", "JS-0001", "JS-0002", "AR-0004", "AR-0005", "AR-0006"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void afloramento()
    {
        QFETCH(QString, campo);
        PastaTeste pasta(true, true);
        iniciaPercurso();
        const qsizetype antes = m_conf->falhas.size();
        QVERIFY(passeiaAfloramento(*m_passeio, campo));
        QVERIFY2(m_conf->falhas.size() == antes, falhasDesde(antes).constData());
    }
    void petrografia()
    {
        PastaTeste pasta(true, true);
        iniciaPercurso();
        const qsizetype antes = m_conf->falhas.size();
        QVERIFY(passeiaPetrografia(*m_passeio));
        QVERIFY2(m_conf->falhas.size() == antes, falhasDesde(antes).constData());
    }
    void recurso()
    {
        PastaTeste pasta(true, true);
        iniciaPercurso();
        const qsizetype antes = m_conf->falhas.size();
        QVERIFY(passeiaRecurso(*m_passeio));
        QVERIFY2(m_conf->falhas.size() == antes, falhasDesde(antes).constData());
    }

    // The walks met the record windows, each double-clicked on both buttons
    // where it offers them.
    void todasConferidas()
    {
        QStringList alterar, novo;
        for (auto it = m_conf->vistas.cbegin(); it != m_conf->vistas.cend(); ++it) {
            if (it.value().contains(QStringLiteral("&Alterar")))
                alterar << it.key();
            if (it.value().contains(QStringLiteral("&Novo")))
                novo << it.key();
        }
        qInfo("\"&Alterar\" em %lld janelas, \"&Novo\" em %lld", qlonglong(alterar.size()), qlonglong(novo.size()));
        QVERIFY2(alterar.size() >= 53, qPrintable(alterar.join(QLatin1Char(' '))));
        QVERIFY2(novo.size() >= 43, qPrintable(novo.join(QLatin1Char(' '))));
    }
};

BRELVO_TEST_MAIN(TstDuploCliqueJanelas)
#include "tst_duplo_clique_janelas.moc"
