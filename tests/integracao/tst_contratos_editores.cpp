// The record window's contracts, held for every editor of the program at
// once: the picture tool's road walks the demo data through every list, hub
// and record a user reaches, and at each record opened on a stored row this
// test checks, whatever the window:
// - janela: the stored row shown, browsing, under the declared caption, with
//   "&Alterar" and "A&pagar" offered and the save and cancel buttons away;
// - modosEBotoes: "&Alterar" edits (action 2, save and cancel offered, the
//   delete button as declared), "Cancela&r" browses again, nothing stored;
// - falhaNaGravacao: a save the database refuses is rolled back, reported in
//   one box, and leaves the window editing with its action; the retry saves;
// - apaga: the declared question, Cancel keeping the row, OK deleting that
//   row alone, then the window as declared (unloaded, or emptied with no key).
// What a check changes is undone (the databases copied before a delete and
// put back after it), so the road goes on as it would. Each window's own cases stay in
// its module's tests.

#include "Apoio.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "Form.h"
#include "PasseioJanelas.h"
#include "RecordWindow.h"
#include "RoteiroCapturas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>
#include <memory>

namespace {

// What the window shows: every box's text and every list's entry.
QString mostrado(const RecordWindow &r)
{
    QStringList v;
    for (const QLineEdit *e : r.findChildren<QLineEdit *>())
        v << e->objectName() + QLatin1Char('=') + e->text();
    for (const QPlainTextEdit *e : r.findChildren<QPlainTextEdit *>())
        v << e->objectName() + QLatin1Char('=') + e->toPlainText();
    for (const QComboBox *c : r.findChildren<QComboBox *>())
        v << c->objectName() + QLatin1Char('=') + QString::number(c->currentIndex());
    return v.join(QLatin1Char(';'));
}

// The inputs the user can change now (edit mode): boxes and lists enabled
// and not read-only; a header box never is.
QStringList entradasHabilitadas(const RecordWindow &r)
{
    QStringList n;
    for (const QLineEdit *e : r.findChildren<QLineEdit *>())
        if (e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget()))
            n << e->objectName();
    for (const QPlainTextEdit *e : r.findChildren<QPlainTextEdit *>())
        if (e->isEnabled() && !e->isReadOnly())
            n << e->objectName();
    for (const QComboBox *c : r.findChildren<QComboBox *>())
        if (c->isEnabled())
            n << c->objectName();
    return n;
}

// Changes one input as a user would (a free text gets " x", else a list
// takes another entry) and gives what puts it back; nothing when the window
// has no such input.
std::function<void()> mudaUmaEntrada(RecordWindow &r, int qual)
{
    QList<std::function<std::function<void()>()>> mudancas;
    for (QPlainTextEdit *e : r.findChildren<QPlainTextEdit *>())
        if (e->isEnabled() && !e->isReadOnly())
            mudancas << [e]() -> std::function<void()> {
                const QString antes = e->toPlainText();
                e->setPlainText(antes + QStringLiteral(" x"));
                return [e, antes] { e->setPlainText(antes); };
            };
    for (QLineEdit *e : r.findChildren<QLineEdit *>())
        if (e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget()))
            mudancas << [e]() -> std::function<void()> {
                const QString antes = e->text();
                e->setText(antes.isEmpty() ? QStringLiteral("1") : antes.left(antes.size() - 1));
                return [e, antes] { e->setText(antes); };
            };
    for (QComboBox *c : r.findChildren<QComboBox *>())
        if (c->isEnabled() && c->count() > 1)
            mudancas << [c]() -> std::function<void()> {
                const int antes = c->currentIndex();
                for (int i = 0; i < c->count(); ++i)
                    if (i != antes && !c->itemText(i).trimmed().isEmpty()) {
                        c->setCurrentIndex(i);
                        break;
                    }
                return [c, antes] { c->setCurrentIndex(antes); };
            };
    return qual < mudancas.size() ? mudancas[qual]() : std::function<void()>();
}

// Of the inputs named, those holding something: a text, an entry chosen (a
// blank entry is nothing). An emptied window has none.
QStringList preenchidas(const RecordWindow &r, const QStringList &nomes)
{
    QStringList cheias;
    for (const QLineEdit *e : r.findChildren<QLineEdit *>())
        if (nomes.contains(e->objectName()) && !e->text().isEmpty())
            cheias << e->objectName();
    for (const QPlainTextEdit *e : r.findChildren<QPlainTextEdit *>())
        if (nomes.contains(e->objectName()) && !e->toPlainText().isEmpty())
            cheias << e->objectName();
    for (const QComboBox *c : r.findChildren<QComboBox *>())
        if (nomes.contains(c->objectName())
            && (c->currentIndex() > 0 || (c->currentIndex() == 0 && !c->currentText().isEmpty())))
            cheias << c->objectName();
    return cheias;
}

bool oferecido(const QPushButton *b) { return b->isVisible() && b->isEnabled(); }

db::Connection &conexaoDe(const RecordWindow &r) { return r.ficha().conexao ? *r.ficha().conexao : cnPrincipal; }

QList<db::Connection *> bancos() { return {&cnPrincipal, &cnPetrografia, &cnRecMin}; }

// The three databases as they are, kept in memory and put back by restaura()
// (a savepoint would not do: some deletes attach another database, which
// SQLite refuses inside a transaction).
class CopiaBancos {
public:
    CopiaBancos()
    {
        for (db::Connection *cn : bancos()) {
            sqlite3 *m = nullptr;
            sqlite3_open(":memory:", &m);
            m_ok = copia(cn->handle(), m) && m_ok;
            m_copias.append({cn, m});
        }
    }
    ~CopiaBancos()
    {
        for (const auto &[cn, m] : m_copias)
            sqlite3_close(m);
    }
    bool restaura()
    {
        for (const auto &[cn, m] : m_copias)
            m_ok = copia(m, cn->handle()) && m_ok;
        return m_ok;
    }

private:
    static bool copia(sqlite3 *de, sqlite3 *para)
    {
        sqlite3_backup *b = sqlite3_backup_init(para, "main", de, "main");
        if (!b)
            return false;
        const int rc = sqlite3_backup_step(b, -1);
        return sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE;
    }
    QList<QPair<db::Connection *, sqlite3 *>> m_copias;
    bool m_ok = true;
};

// Windows whose "&Alterar" asks again for an input before any save (the
// picture of a photomicrograph is chosen anew), with the message a save
// without it gets.
const QHash<QString, QString> kPedeDeNovo{
    {QStringLiteral("frmMicro_Ilustracao"), QStringLiteral("O preenchimento do campo NOME DO ARQUIVO é obrigatório.")}};

class Contratos {
public:
    QMap<QString, QStringList> falhas;  // window -> what broke
    QMap<QString, QStringList> vistos;  // window -> contracts checked

    void visita(QWidget *w)
    {
        auto *r = qobject_cast<RecordWindow *>(w);
        if (!r)
            return;
        const QString nome = r->objectName();
        const qint64 chave = r->chaveAtual();
        QStringList &erros = falhas[nome];
        auto confere = [&](bool ok, const QString &o) {
            if (!ok)
                erros << QStringLiteral("%1 (chave %2)").arg(o).arg(chave);
            return ok;
        };
        QPointer<RecordWindow> p(r);
        const QString antes = passeio::linhaGravada(*r, chave);
        MessageRecorder rec;

        // janela
        confere(chave > 0 && !antes.isEmpty(), QStringLiteral("janela: a linha gravada não está à vista"));
        confere(!r->emEdicao(), QStringLiteral("janela: em edição ao abrir"));
        confere(r->windowTitle() == r->ficha().titulo, QStringLiteral("janela: título ") + r->windowTitle());
        confere(oferecido(r->cmdEdit) && r->cmdDelete->isVisible(), QStringLiteral("janela: Alterar/Apagar"));
        confere(!r->cmdSalvar->isVisible() && !r->cmdCancel->isVisible(), QStringLiteral("janela: Confirmar/Cancelar"));
        vistos[nome] << QStringLiteral("janela");

        // modosEBotoes
        r->Alterar();
        confere(r->emEdicao() && r->acaoAtual() == 2, QStringLiteral("modos: Alterar não edita"));
        const QStringList editaveis = entradasHabilitadas(*r);
        confere(oferecido(r->cmdSalvar) && oferecido(r->cmdCancel) && !r->cmdEdit->isVisible(),
                QStringLiteral("modos: botões da edição"));
        if (r->ficha().apagarEmEdicao == RecordWindow::ApagarEmEdicao::Oculto)
            confere(!r->cmdDelete->isVisible(), QStringLiteral("modos: Apagar à vista na edição"));
        else
            confere(r->cmdDelete->isVisible() && !r->cmdDelete->isEnabled(), QStringLiteral("modos: Apagar na edição"));
        r->Cancelar();
        confere(!r->emEdicao() && oferecido(r->cmdEdit), QStringLiteral("modos: Cancelar não volta a navegar"));
        confere(passeio::linhaGravada(*r, chave) == antes, QStringLiteral("modos: Cancelar gravou"));
        confere(rec.caixas.isEmpty(), QStringLiteral("modos: caixas ") + rec.textos().join(QStringLiteral(" | ")));
        vistos[nome] << QStringLiteral("modosEBotoes");
        rec.limpa();

        // falhaNaGravacao (a change of the stored row, refused by the database)
        const RecordWindow::Ficha f = r->ficha(); // a copy: the delete may unload the window
        conexaoDe(*r).exec(QStringLiteral("CREATE TEMP TRIGGER contrato_falha BEFORE UPDATE ON main.%1 "
                                          "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END")
                               .arg(f.tabela));
        r->Alterar();
        bool gravou = r->Confirmar();
        std::function<void()> desfaz;
        // An untouched save writes nothing: a change of one input reaches
        // the database (inputs tried in turn, each put back after a check
        // refused it or nothing was written).
        for (int i = 0; gravou && rec.caixas.isEmpty() && passeio::linhaGravada(*r, chave) == antes; ++i) {
            if (desfaz)
                desfaz();
            if (!r->emEdicao())
                r->Alterar();
            desfaz = mudaUmaEntrada(*r, i);
            if (!desfaz)
                break;
            gravou = r->Confirmar();
            if (!gravou && !rec.textos().join(QString()).contains(QStringLiteral("falha provocada"))) {
                rec.limpa();
                gravou = true; // a check refused this one: the next input
            }
        }
        conexaoDe(*r).exec(QStringLiteral("DROP TRIGGER temp.contrato_falha"));
        if (desfaz)
            desfaz(); // the retry below saves the row untouched
        if (kPedeDeNovo.contains(nome)) {
            // Refused before the database is reached: nothing to roll back.
            confere(!gravou && rec.textos() == QStringList{kPedeDeNovo.value(nome)} && r->emEdicao()
                        && passeio::linhaGravada(*r, chave) == antes,
                    QStringLiteral("pede de novo: ") + rec.textos().join(QStringLiteral(" | ")));
        } else if (confere(!gravou, QStringLiteral("falha: Confirmar deu certo"))) {
            confere(rec.caixas.size() == 1 && rec.caixas.first().icone != MsgIcone::Informacao
                        && rec.caixas.first().texto.contains(QStringLiteral("falha provocada")),
                    QStringLiteral("falha: caixas ") + rec.textos().join(QStringLiteral(" | ")));
            confere(r->emEdicao() && r->acaoAtual() == 2, QStringLiteral("falha: saiu da edição"));
            confere(passeio::linhaGravada(*r, chave) == antes, QStringLiteral("falha: a linha mudou"));
            rec.limpa();
            confere(r->Confirmar() && !r->emEdicao(), QStringLiteral("falha: nova tentativa não gravou ")
                                                          + rec.textos().join(QStringLiteral(" | ")));
            confere(passeio::linhaGravada(*r, chave) == antes, QStringLiteral("falha: nova tentativa mudou a linha: ") + antes
                                                   + QStringLiteral(" -> ") + passeio::linhaGravada(*r, chave));
        }
        if (r->emEdicao())
            r->Cancelar();
        vistos[nome] << QStringLiteral("falhaNaGravacao");
        rec.limpa();

        // apaga
        const qint64 total = passeio::linhasDaTabela(*r);
        const QString tela = mostrado(*r);
        rec.responde(MsgResposta::Cancelar);
        r->Apagar();
        const bool perguntou = rec.caixas.size() == 1 && rec.caixas.first().texto == f.perguntaExcluir
                               && rec.caixas.first().botoes == MsgBotoes::OkCancelar;
        confere(passeio::linhaGravada(*r, chave) == antes && p && Forms::porNome(nome) == r && r->chaveAtual() == chave
                    && !r->emEdicao() && mostrado(*r) == tela,
                QStringLiteral("apaga: Cancelar excluiu, fechou ou mudou a tela"));
        if (!perguntou) {
            // The window refused the delete and said why: no question asked.
            confere(rec.caixas.size() == 1 && rec.caixas.first().botoes == MsgBotoes::Ok,
                    QStringLiteral("apaga: caixas ") + rec.textos().join(QStringLiteral(" | ")));
            vistos[nome] << QStringLiteral("apaga recusado");
            return;
        }
        rec.limpa();
        const RecordWindow::AposExcluir apos = f.aposExcluir;
        CopiaBancos copia;
        r->Apagar();
        const bool foi = passeio::linhaGravada(*p, chave).isEmpty();
        confere(foi && passeio::linhasDaTabela(*p) == total - 1, QStringLiteral("apaga: OK não excluiu só a linha"));
        confere(rec.textos() == QStringList{f.perguntaExcluir}, QStringLiteral("apaga: caixas ") + rec.textos().join(QStringLiteral(" | ")));
        if (apos == RecordWindow::AposExcluir::Descarrega)
            confere(!p || !p->carregada(), QStringLiteral("apaga: não descarregou"));
        else if (confere(p && p->carregada() && p->chaveAtual() <= 0 && !p->emEdicao(),
                         QStringLiteral("apaga: não ficou vazia"))) {
            const QStringList cheias = preenchidas(*p, editaveis);
            confere(cheias.isEmpty(), QStringLiteral("apaga: campos com valores: ") + cheias.join(QLatin1Char(',')));
            // No row left to change or delete.
            rec.limpa();
            p->Alterar();
            p->Apagar();
            confere(rec.textos() == QStringList({frase::semItem, frase::semItem}) && !p->emEdicao(),
                    QStringLiteral("apaga: depois, ") + rec.textos().join(QStringLiteral(" | ")));
        }
        confere(copia.restaura(), QStringLiteral("apaga: os bancos não voltaram"));
        vistos[nome] << QStringLiteral("apaga");
        // The list behind shows the row again, as the road expects it.
        if (p && p->carregada())
            p->unload();
    }
};

// Every editor whose list has a stored row on the road (the demo rows, and
// the rows the road stores on its way).
QStringList editores()
{
    QStringList r;
    for (const char *j :
         {"frmIncluir_Geom", "frmIncluir_Ganga", "frmIncluir_Metalog", "frmIncluir_Substancia", "frmSubs_Reserva",
           "frmReser_Teor", "frmSubs_Lavra", "frmSubs_Encaixante", "frmSubs_Classe", "frmSubs_Estrut",
           "frmSubs_Textura", "frmSubs_Hidrotermal", "frmSubs_Producao", "frmProd_Teor", "frmSubs_Hospedeira",
           "frmSubs_Assoc", "frmRochas_AmostrasColetadas", "frmRochas_AnaliseAmostra", "frmRochas_TexturasdaRocha",
           "frmRochas_EstruturasdaRocha", "frmRochas_AlteracoesdaRocha", "frmRochas_MineraisdaRocha",
           "frmRochas_EnclavesdaRocha", "frmRochas_Metamorfismos", "frmRochas_Sedimentares",
           "frmRochas_MarcaOndulada", "frmRochas_Fragmentarias", "frmRochas_ComposicaoFragmentos",
           "frmMicro_Textura", "frmMicro_Estrut", "frmMicro_Deform", "frmMicro_Petrogenese", "frmMicro_Minerais",
           "frmMicro_Ilustracao", "frmMicro_Metamorfismo", "frmMicro_Sedimentar", "frmMicro_FragMatriz",
           "frmClassificacao", "frmMineral_Forma", "frmMineral_Intercres", "frmMineral_Alteracao",
           "frmMineral_Feldspato"})
        r << QString::fromLatin1(j);
    return r;
}

} // namespace

class TstContratosEditores : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> m_pasta;
    Contratos m_contratos;
    ResultadoRoteiro m_resultado;

private slots:
    void initTestCase()
    {
        m_pasta = std::make_unique<PastaTeste>(true, true);
        Forms::setFimDoPrograma([] {});
        m_resultado = percorreRoteiro([](const QString &, QWidget *) {},
                                      [this](QWidget *w) { m_contratos.visita(w); });
    }
    void cleanupTestCase()
    {
        Forms::setFimDoPrograma({});
        m_pasta.reset();
    }

    // The checks undid what they did: the road ran to its end as it does
    // without them.
    void roteiroInteiro()
    {
        QVERIFY2(m_resultado.falhas.isEmpty(), qPrintable(m_resultado.falhas.join(QLatin1Char('\n'))));
    }

    void contratos_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString &j : editores())
            QTest::newRow(qPrintable(j)) << j;
    }
    void contratos()
    {
        QFETCH(QString, janela);
        const QStringList vistos = m_contratos.vistos.value(janela);
        QVERIFY2(vistos.contains(QStringLiteral("janela")), "a janela não foi aberta numa linha gravada");
        QVERIFY(vistos.contains(QStringLiteral("modosEBotoes")));
        QVERIFY(vistos.contains(QStringLiteral("falhaNaGravacao")));
        QVERIFY(vistos.contains(QStringLiteral("apaga")) || vistos.contains(QStringLiteral("apaga recusado")));
        const QStringList falhas = m_contratos.falhas.value(janela);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // No record window the road opened on a stored row is left out of the
    // table.
    void todasNaTabela()
    {
        QStringList fora;
        for (auto it = m_contratos.vistos.cbegin(); it != m_contratos.vistos.cend(); ++it)
            if (!editores().contains(it.key()))
                fora << it.key();
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TstContratosEditores)
#include "tst_contratos_editores.moc"
