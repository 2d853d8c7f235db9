// The module windows' roads read, then show: each row drives one road as
// the user does (a window opened, a list's choice, a button) and no
// statement of it runs outside a part of the user's step. A read given up
// at the wait box's "Cancelar" leaves the window as it was, says nothing
// more, and nothing stored changes. "Another user" is a second connection
// holding recmin.db.
#include "AplicacaoDeTeste.h"
#include "ApoioEspera.h"
#include "ApoioForaDoPasso.h"
#include "ApoioPercurso.h"
#include "EsperaBanco.h"
#include "Mensagens.h"
#include "RegrasRocha.h"
#include "db/Borda.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Rochas.h"
#include "frmIncluir_Substancia.h"
#include "frmRochas_Complementos.h"
#include "frmSubs_Complementos.h"
#include "frmSubstancia.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <functional>

using namespace percurso_teste;

namespace {

// What the user sees of a window: every box and every list with its entries.
QStringList tela(const QWidget *w)
{
    QStringList t;
    for (const QLineEdit *e : w->findChildren<QLineEdit *>())
        t << e->objectName() + QLatin1Char('=') + e->text();
    for (const QComboBox *c : w->findChildren<QComboBox *>())
        t << c->objectName() + QLatin1Char('=') + c->currentText() + QLatin1Char(c->isEnabled() ? '+' : '-')
                 + QLatin1Char('{') + entradas(c).join(QLatin1Char('|')) + QLatin1Char('}');
    return t;
}


const QString kRecursos = QStringLiteral("SELECT * FROM RM_RECURSOSMINERAIS ORDER BY 1");
const QString kSubstancias = QStringLiteral("SELECT * FROM RM_RECMIN_SUBSTMIN ORDER BY 1");


// A modal window of the road, seen and closed by its "&Sair" once it is up.
template <class Janela> void fechaAoAbrir(bool *visto)
{
    quandoAberta<Janela>([](Janela *j) { clica(j->cmdSair); }, visto);
}

} // namespace

class TstLeituraModulos : public QObject, CasoNaPasta {
    Q_OBJECT

    // One road: what comes before it (not watched; false on a wrong turn),
    // the user's act, and what shows that the road went where it should.
    struct Estrada {
        std::function<bool()> prepara;
        std::function<void()> anda;
        std::function<bool()> chegou;
    };
    QPointer<frmIncluir_Recursos> m_recurso;
    QPointer<frmIncluir_Substancia> m_substancia;
    QPointer<frmIncluir_Rochas> m_rocha;
    bool m_visto = false;

    QHash<QString, Estrada> estradas()
    {
        const auto recurso = [this](const char *campo) {
            m_recurso = abreRecursoDemo(QString::fromLatin1(campo));
            return !m_recurso.isNull();
        };
        const auto rocha = [this](const char *campo, const char *tipo) {
            qint64 aflo = 0, cod = 0;
            m_rocha = abreRochaDemo(QString::fromLatin1(campo), QString::fromUtf8(tipo), &aflo, &cod);
            return !m_rocha.isNull();
        };
        const auto abreRecurso = [] { db::borda::chamaNaBorda([] { frmIncluir_Recursos::abre(); }); };
        QHash<QString, Estrada> e;
        e[QStringLiteral("recurso gravado")] = {
            [] {
                qint64 aflo = 0;
                frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
                if (o)
                    o->mostra();
                return o && o->isVisible();
            },
            abreRecurso,
            [] {
                auto *r = Forms::loaded<frmIncluir_Recursos>();
                return r && r->isVisible() && frmIncluir_Recursos::pk == 1 && r->cbStatus->currentText() == QStringLiteral("Mina")
                       && entradas(r->cbGrauImp) == QStringList{QStringLiteral("Jazida")};
            }};
        e[QStringLiteral("status escolhido")] = {
            [=] { return recurso("AR-0002"); },
            [this] { escolhe(m_recurso->cbStatus, QStringLiteral("Garimpo")); },
            [this] {
                return entradas(m_recurso->cbGrauImp) == QStringList{QStringLiteral("Jazida"), QStringLiteral("Depósito")}
                       && entradas(m_recurso->cbGarInat).contains(QStringLiteral("Paralisada"));
            }};
        e[QStringLiteral("situação da mina escolhida")] = {
            [=, this] { return recurso("AR-0002") && escolhe(m_recurso->cbStatus, QStringLiteral("Mina")); },
            [this] { escolhe(m_recurso->cbSitMina, QStringLiteral("Inativa")); },
            [this] {
                return m_recurso->cbMinaInat->isEnabled()
                       && entradas(m_recurso->cbMinaInat).contains(QStringLiteral("Paralisada"));
            }};
        e[QStringLiteral("substância: A&pagar perguntado")] = {
            [this] {
                m_substancia = abreSubstanciaDemo(QStringLiteral("AR-0001"), QStringLiteral("Secundária"));
                rec->responde(MsgResposta::Cancelar);
                return !m_substancia.isNull() && m_substancia->cmdDelete->isEnabled();
            },
            [this] { clica(m_substancia->cmdDelete); },
            [this] { return rec->caixas.size() == 1 && rec->caixas[0].botoes == MsgBotoes::OkCancelar; }};
        e[QStringLiteral("complementos da substância")] = {
            [this] {
                m_substancia = abreSubstanciaDemo(QStringLiteral("AR-0001"), QStringLiteral("Principal"));
                return !m_substancia.isNull();
            },
            [this] {
                fechaAoAbrir<frmSubs_Complementos>(&m_visto);
                clica(m_substancia->cmdComplementos);
            },
            [this] { return m_visto; }};
        e[QStringLiteral("complementos da rocha")] = {
            [=] { return rocha("JS-0002", "Gnaisse"); },
            [this] {
                fechaAoAbrir<frmRochas_Complementos>(&m_visto);
                clica(m_rocha->cmdComplementos);
            },
            [this] { return m_visto; }};
        e[QStringLiteral("petrografia de uma rocha sem amostra")] = {
            [=] { return rocha("AR-0001", "Itabirito"); },
            [this] { clica(m_rocha->cmdPetro); },
            [this] { return rec->textos() == QStringList{msgRocha::semAmostraPetro}; }};
        return e;
    }

private slots:
    void initTestCase() { iniciaPercurso(); }

    // Each road opens its outcrop as the DEMO user (abreAfloramentoDemo).
    void init()
    {
        iniciaCaso();
        m_visto = false;
    }

    void cleanup() { encerraCaso(); }

    void leNoPasso_data()
    {
        QTest::addColumn<QString>("estrada");
        QStringList nomes = estradas().keys();
        nomes.sort();
        for (const QString &nome : std::as_const(nomes))
            QTest::newRow(qPrintable(nome)) << nome;
    }

    void leNoPasso()
    {
        QFETCH(QString, estrada);
        const Estrada e = estradas().value(estrada);
        QVERIFY(e.prepara());
        rec->limpa();
        {
            const ForaDoPasso fora;
            e.anda();
            QVERIFY2(ForaDoPasso::lista().isEmpty(), qPrintable(ForaDoPasso::lista().join(QStringLiteral(" | "))));
        }
        QVERIFY2(e.chegou(), qPrintable(rec->textos().join(QStringLiteral(" | "))));
    }

    // A read given up: the window as before the act, no box but the wait's,
    // nothing stored changed; with the file free the same act goes through.
    void desistida_data()
    {
        QTest::addColumn<QString>("estrada");
        QTest::newRow("status escolhido") << QStringLiteral("status escolhido");
        QTest::newRow("substância: A&pagar") << QStringLiteral("substância: A&pagar perguntado");
    }

    void desistida()
    {
        QFETCH(QString, estrada);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        const Estrada e = estradas().value(estrada);
        QVERIFY(e.prepara());
        // A status shown with its concentration chosen: what must stay.
        if (m_recurso) {
            QVERIFY(escolhe(m_recurso->cbStatus, QStringLiteral("Mina")));
            QVERIFY(escolhe(m_recurso->cbGrauImp, QStringLiteral("Jazida")));
        }
        rec->limpa();
        QPointer<QWidget> janela = m_recurso ? static_cast<QWidget *>(m_recurso) : static_cast<QWidget *>(m_substancia);
        QVERIFY(janela && janela->isVisible());
        const QStringList antes = tela(janela);
        const QStringList recursos = linhasGuardadas(cnRecMin, kRecursos), substancias = linhasGuardadas(cnRecMin, kSubstancias);
        {
            OutroUsuario outro(cnRecMin.path());
            CancelaEsperas cancela;
            e.anda();
            QCOMPARE(cancela.vezes, 1);
        }
        QVERIFY(janela && janela->isVisible());
        QCOMPARE(tela(janela), antes);
        SEM_CAIXAS(*rec);
        QCOMPARE(linhasGuardadas(cnRecMin, kRecursos), recursos);
        QCOMPARE(linhasGuardadas(cnRecMin, kSubstancias), substancias);
        // The file free: the road goes as it goes without another user.
        if (m_substancia)
            rec->responde(MsgResposta::Cancelar);
        e.anda();
        QVERIFY2(e.chegou(), qPrintable(rec->textos().join(QStringLiteral(" | "))));
    }
};

BRELVO_TEST_MAIN(TstLeituraModulos)
#include "tst_leitura_modulos.moc"
