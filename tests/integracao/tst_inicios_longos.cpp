// A value longer than its box shows its start, in every window the demo's
// roads reach: the outcrop's toponymy at its longest (180 characters) is
// written into each window's header by the window itself or by its opener,
// after the load or after the show, and every line box wider in text than
// on screen must have its caret, and so its view, at the first character.
// Record windows showing a stored row are also put through "&Alterar" and
// "Cancela&r". (The rock list, the rock, the structure list and a new
// structure once showed the toponymy's end.)

#include "AplicacaoDeTeste.h"
#include "ApoioEstradas.h"
#include "PasseioJanelas.h"
#include "RecordWindow.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

using namespace percurso_teste;

namespace {

// 180 characters whose start and end differ, so a view at either is told.
QString toponimiaLonga()
{
    QString t = QStringLiteral("Início da toponímia: Fazenda Boa Esperança, margem esquerda do córrego das Pedras");
    while (t.size() < 170)
        t += QStringLiteral(", trilha");
    t = t.left(170);
    t += QStringLiteral(" fim ZZZZ");
    return t.left(180).leftJustified(180, QLatin1Char('Z'));
}

class Conferencia {
public:
    QStringList falhas;
    QSet<QString> comTextoLongo; // "window/box" seen holding a text longer than it

    void caixas(Form *f, const QString &quando)
    {
        if (!f || !f->isVisible())
            return;
        for (QLineEdit *c : f->findChildren<QLineEdit *>()) {
            if (c->window() != f || !c->isVisibleTo(f) || !maisLongoQueACaixa(c))
                continue;
            const QString nome = c->objectName().isEmpty() && c->parentWidget()
                                     ? c->parentWidget()->objectName()
                                     : c->objectName();
            comTextoLongo.insert(f->nome() + QLatin1Char('/') + nome);
            if (c->cursorPosition() != 0)
                falhas << QStringLiteral("%1/%2 (%3): mostra a partir do caractere %4 de \"%5\"")
                              .arg(f->nome(), nome, quando)
                              .arg(c->cursorPosition())
                              .arg(c->text());
        }
    }

    void visita(const passeio::Janela &j)
    {
        QCoreApplication::processEvents();
        caixas(j.janela, j.estrada());
        auto *r = dynamic_cast<RecordWindow *>(j.janela);
        if (!r || r->emEdicao() || !r->cmdEdit->isVisible() || !r->cmdEdit->isEnabled())
            return;
        QPointer<RecordWindow> p(r);
        bool editando = false;
        passeio::comModaisFechados([&] { editando = passeio::poeEmEdicao(r); });
        if (!p || !editando)
            return;
        caixas(p, j.estrada() + QStringLiteral(" > &Alterar"));
        passeio::comModaisFechados([&] { passeio::cancelaEdicao(p); });
        caixas(p, j.estrada() + QStringLiteral(" > &Alterar > Cancela&r"));
    }
};

} // namespace

class TstIniciosLongos : public QObject {
    Q_OBJECT
    std::unique_ptr<MessageRecorder> m_rec;
    std::unique_ptr<Conferencia> m_conf;
    std::unique_ptr<passeio::PasseioJanelas> m_passeio;

    void prepara()
    {
        iniciaPercurso();
        cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET TOPONIMIA = ?1"), {toponimiaLonga()});
        m_conf->falhas.clear();
    }
    void confere(const QStringList &janelas)
    {
        QStringList faltam;
        for (const QString &j : janelas)
            if (!std::any_of(m_conf->comTextoLongo.cbegin(), m_conf->comTextoLongo.cend(),
                             [&](const QString &v) { return v.startsWith(j + QLatin1Char('/')); }))
                faltam << j;
        QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("sem caixa de texto longo: ") + faltam.join(QLatin1Char(' '))));
        QVERIFY2(m_conf->falhas.isEmpty(), qPrintable(m_conf->falhas.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(toponimiaLonga().size(), 180);
        m_rec = std::make_unique<MessageRecorder>();
        m_conf = std::make_unique<Conferencia>();
        m_passeio = std::make_unique<passeio::PasseioJanelas>([this](const passeio::Janela &j) { m_conf->visita(j); });
        m_passeio->aoVoltar = [this](const passeio::Janela &j) {
            m_conf->caixas(j.abridor, j.estrada() + QStringLiteral(" (de volta)"));
        };
    }
    void cleanupTestCase()
    {
        m_passeio.reset();
        m_conf.reset();
        m_rec.reset();
    }
    void cleanup() { encerraPercurso(); }

    void afloramento_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("janelas"); // those that must show the long toponymy
        QTest::newRow("JS-0002") << QStringLiteral("JS-0002")
                                 << QStringList{QStringLiteral("frmAfloramento"), QStringLiteral("frmRochas"),
                                                QStringLiteral("frmIncluir_Rochas"), QStringLiteral("frmEstruturas"),
                                                QStringLiteral("frmIncluir_Estruturas"), QStringLiteral("frmIlustracoes"),
                                                QStringLiteral("frmIncluir_Ilustracao")};
        QTest::newRow("AR-0002") << QStringLiteral("AR-0002")
                                 << QStringList{QStringLiteral("frmAfloramento"), QStringLiteral("frmContato"),
                                                QStringLiteral("frmIncluir_Contato")};
    }
    // A demo outcrop and every window it leads to.
    void afloramento()
    {
        QFETCH(QString, campo);
        QFETCH(QStringList, janelas);
        PastaTeste pasta(true, true);
        prepara();
        QVERIFY(passeiaAfloramento(*m_passeio, campo));
        confere(janelas);
    }

    // The petrographic register, its thin section and everything it leads to.
    void petrografia()
    {
        PastaTeste pasta(true, true);
        prepara();
        QVERIFY(passeiaPetrografia(*m_passeio, [&](frmIncluir_Petro *novo) { m_conf->caixas(novo, QStringLiteral("novo")); },
                                   [&](frmIncluir_Petro *gravado) { m_conf->caixas(gravado, QStringLiteral("gravado")); }));
        confere({});
    }

    // A mine stored for an outcrop, and everything it leads to.
    void recurso()
    {
        PastaTeste pasta(true, true);
        prepara();
        QVERIFY(passeiaRecurso(*m_passeio));
        confere({});
    }
};

BRELVO_TEST_MAIN(TstIniciosLongos)
#include "tst_inicios_longos.moc"
