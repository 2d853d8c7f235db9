// Every set of columns the schema keeps unique that a user's save can meet
// because another user saved the same values meanwhile: the window's lists
// offered them free when the entry began, the other user's row came before
// "&Confirmar". One clear box (never SQLite's text), nothing written, the
// typing kept; where the box says so, "Cancela&r" shows the other user's
// row. "Another user" is a connection of its own to the file.
// - RM_RECMIN_SUBSTMIN: a resource's substance, and its importance;
// - RM_ASSOCMIN_X_SUBS: a substance's associated mineral, and its order;
// - BV_RELACAO_CONTATO: the pair of rocks (its own box, "já foi cadastrado");
// - RM_RECURSOSMINERAIS.COD_AFLO: the one resource of an outcrop.
#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "Auxiliares.h"
#include "LookupCombo.h"
#include "PastaPrograma.h"
#include "frmContato.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Substancia.h"
#include "frmSubs_Assoc.h"
#include "frmSubstancia.h"

#include <QApplication>

using namespace percurso_teste;

namespace {

constexpr qint64 kRecurso = 1;   // AR-0001's, with iron (main) and manganese
constexpr qint64 kSubstancia = 1; // its iron, with three associated minerals

QString gravadoPorOutro(const QString &registro, const QString &paraPai)
{
    return QStringLiteral("Outro usuário acabou de gravar %1 para %2. Nada foi gravado. "
                          "Use \"Cancelar\" para ver o registro gravado.")
        .arg(registro, paraPai);
}

qint64 numero(db::Connection &cn, const QString &sql, const db::Params &p = {})
{
    const auto v = cn.scalar(sql, p);
    return v ? v->toLongLong() : -1;
}

// The first code of a lookup that no row of the owner uses and is not `alem`.
qint64 livre(const QString &lookup, const QString &codigo, const QString &tabela, const QString &dono, qint64 chave,
             qint64 alem)
{
    return numero(cnRecMin, QStringLiteral("SELECT min(%2) FROM %1 WHERE %2 <> ?2 AND %2 NOT IN "
                                           "(SELECT %2 FROM %3 WHERE %4 = ?1 AND %2 IS NOT NULL)")
                                .arg(lookup, codigo, tabela, dono),
                  {chave, alem});
}

// The first entry of a list that is not its blank one.
void primeira(LookupCombo *c)
{
    c->setCurrentIndex(c->count() > 1 && c->itemText(0).trimmed().isEmpty() ? 1 : 0);
}

// One window where the user meets it.
struct Caso {
    QString arquivo;                              // the other user's file
    std::function<RecordWindow *()> abre;          // in edit mode, typed in
    std::function<QString(RecordWindow &)> outro;  // the other user's INSERT, once A has typed
    QString contagem;                              // the table's rows in scope (cnPrincipal or cnRecMin)
    bool principal = false;                        // contagem on the main file
    std::function<QString(RecordWindow &)> digitado;
    QString caixa;
    bool mostraDele = true;                        // "Cancela&r" shows the other user's row
};

} // namespace

class TstUnicosConcorrentes : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;

    // AR-0001's resource, "&Substância": its list, in the resource's place.
    frmSubstancia *listaDeSubstancias()
    {
        frmIncluir_Recursos *r = abreRecursoDemo(QStringLiteral("AR-0001"));
        if (!r || frmIncluir_Recursos::pk != kRecurso)
            return nullptr;
        clica(r->cmdSubst);
        return Forms::loaded<frmSubstancia>();
    }

    // A new substance beside the list: the first substance and importance
    // still free, the first genetic type.
    RecordWindow *substanciaNova()
    {
        frmSubstancia *l = listaDeSubstancias();
        if (!l)
            return nullptr;
        clica(l->cmdIncluir);
        frmIncluir_Substancia *s = Forms::loaded<frmIncluir_Substancia>();
        if (!s || !s->emEdicao())
            return nullptr;
        primeira(s->cbSubstancia);
        primeira(s->cbTipoGenetico);
        primeira(s->cbImportancia);
        return s;
    }

    // AR-0001's manganese, "&Alterar", another substance still free.
    RecordWindow *substanciaAlterada()
    {
        frmSubstancia *l = listaDeSubstancias();
        if (!l)
            return nullptr;
        duploClique(l->grid, linhaCom(l->grid, 2, QStringLiteral("Manganês")));
        frmIncluir_Substancia *s = Forms::loaded<frmIncluir_Substancia>();
        if (!s || s->chaveAtual() <= 0)
            return nullptr;
        clica(s->cmdEdit);
        const qint64 propria = s->cbSubstancia->codigo();
        for (int i = 0; i < s->cbSubstancia->count(); ++i)
            if (s->cbSubstancia->itemData(i).isValid() && s->cbSubstancia->itemData(i).toLongLong() != propria) {
                s->cbSubstancia->setCurrentIndex(i);
                break;
            }
        return s->emEdicao() && s->cbSubstancia->codigo() != propria ? s : nullptr;
    }

    // An association of AR-0001's iron, opened as its hub opens it: the
    // first mineral and order still free.
    RecordWindow *associacaoNova()
    {
        frmIncluir_Substancia::pk = kSubstancia;
        frmSubs_Assoc::pk = -1;
        frmSubs_Assoc::acao = -1;
        frmSubs_Assoc &f = Forms::get<frmSubs_Assoc>();
        f.show();
        QApplication::setActiveWindow(&f);
        primeira(f.cbAssoc);
        primeira(f.cbOrdem);
        return f.emEdicao() ? &f : nullptr;
    }

    Caso caso(const QString &nome)
    {
        Caso c;
        const QString recmin = pastaPrograma() + QStringLiteral("/bd/recmin.db");
        c.arquivo = recmin;
        if (nome.startsWith(QLatin1String("substancia"))) {
            c.abre = [this, nome] {
                return nome == QLatin1String("substancia alterada") ? substanciaAlterada() : substanciaNova();
            };
            const bool mesma = nome != QLatin1String("substancia importancia");
            c.outro = [mesma](RecordWindow &w) {
                auto &s = static_cast<frmIncluir_Substancia &>(w);
                const qint64 sub = s.cbSubstancia->codigo(), imp = s.cbImportancia->codigo();
                const qint64 outraSub = mesma ? sub
                                              : livre(QStringLiteral("BB_SUBST_MINERAL"), QStringLiteral("COD_SUBSTMIN"),
                                                      QStringLiteral("RM_RECMIN_SUBSTMIN"), QStringLiteral("COD_REC_MIN"),
                                                      kRecurso, sub);
                const qint64 outraImp = mesma ? livre(QStringLiteral("BB_TIPOSIMPORTANCIA"), QStringLiteral("COD_TPIMPO"),
                                                      QStringLiteral("RM_RECMIN_SUBSTMIN"), QStringLiteral("COD_REC_MIN"),
                                                      kRecurso, imp)
                                              : imp;
                return QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN, COD_TP_GENETICO, "
                                      "COD_TPIMPO) VALUES (%1, %2, 1, %3)")
                    .arg(kRecurso)
                    .arg(outraSub)
                    .arg(outraImp);
            };
            c.contagem = QStringLiteral("SELECT count(*) FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = %1").arg(kRecurso);
            c.digitado = [](RecordWindow &w) {
                auto &s = static_cast<frmIncluir_Substancia &>(w);
                return s.cbSubstancia->currentText() + QLatin1Char('|') + s.cbImportancia->currentText();
            };
            c.caixa = mesma ? gravadoPorOutro(QStringLiteral("esta substância"), QStringLiteral("este recurso"))
                            : gravadoPorOutro(QStringLiteral("uma substância com esta importância"),
                                              QStringLiteral("este recurso"));
        } else if (nome.startsWith(QLatin1String("associacao"))) {
            c.abre = [this] { return associacaoNova(); };
            const bool mesmo = nome == QLatin1String("associacao mineral");
            c.outro = [mesmo](RecordWindow &w) {
                auto &a = static_cast<frmSubs_Assoc &>(w);
                const qint64 mineral = a.cbAssoc->codigo(), ordem = a.cbOrdem->codigo();
                const qint64 outroMineral =
                    mesmo ? mineral
                          : livre(QStringLiteral("BB_MINERAL_MINERIO"), QStringLiteral("COD_MINERAL_MINERIO"),
                                  QStringLiteral("RM_ASSOCMIN_X_SUBS"), QStringLiteral("COD_RECMIN_SUBSTMIN"), kSubstancia,
                                  mineral);
                const qint64 outraOrdem = mesmo ? (ordem == 10 ? 9 : 10) : ordem;
                return QStringLiteral("INSERT INTO RM_ASSOCMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_MINERAL_MINERIO, ORDEM) "
                                      "VALUES (%1, %2, %3)")
                    .arg(kSubstancia)
                    .arg(outroMineral)
                    .arg(outraOrdem);
            };
            c.contagem =
                QStringLiteral("SELECT count(*) FROM RM_ASSOCMIN_X_SUBS WHERE COD_RECMIN_SUBSTMIN = %1").arg(kSubstancia);
            c.digitado = [](RecordWindow &w) {
                auto &a = static_cast<frmSubs_Assoc &>(w);
                return a.cbAssoc->currentText() + QLatin1Char('|') + a.cbOrdem->currentText();
            };
            c.caixa = mesmo ? gravadoPorOutro(QStringLiteral("este mineral"), QStringLiteral("esta substância"))
                            : gravadoPorOutro(QStringLiteral("um mineral nesta ordem"), QStringLiteral("esta substância"));
        } else if (nome == QLatin1String("contato")) {
            c.arquivo = pastaPrograma() + QStringLiteral("/bd/brelvo.db");
            // AR-0001's two rocks, opened as the contact list opens it.
            c.abre = []() -> RecordWindow * {
                qint64 aflo = 0;
                if (!abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo))
                    return nullptr;
                frmIncluir_Contato::pk = -1;
                frmIncluir_Contato &f = Forms::get<frmIncluir_Contato>();
                f.show();
                primeira(f.cbContato);
                SelecionaCombo(f.cbRocha1, qint64(1));
                SelecionaCombo(f.cbRocha2, qint64(2));
                return f.emEdicao() ? &f : nullptr;
            };
            // The same pair the other way round.
            c.outro = [](RecordWindow &) {
                return QStringLiteral("INSERT INTO BV_RELACAO_CONTATO (COD_AFLORAMENTO_TEMP, COD_ROCHA1, COD_ROCHA2, "
                                      "COD_TIPO_CONTATO) VALUES (1, 2, 1, 1)");
            };
            c.contagem = QStringLiteral("SELECT count(*) FROM BV_RELACAO_CONTATO WHERE COD_AFLORAMENTO_TEMP = 1");
            c.principal = true;
            c.digitado = [](RecordWindow &w) {
                auto &f = static_cast<frmIncluir_Contato &>(w);
                return f.cbRocha1->currentText() + QLatin1Char('|') + f.cbRocha2->currentText();
            };
            c.caixa = QStringLiteral("O contato entre essas duas rochas já foi cadastrado.");
            c.mostraDele = false;
        } else {
            // AR-0002 has no resource yet.
            c.abre = []() -> RecordWindow * {
                frmIncluir_Recursos *r = abreRecursoDemo(QStringLiteral("AR-0002"));
                if (!r || !r->emEdicao() || !escolhe(r->cbStatus, QStringLiteral("Mina")))
                    return nullptr;
                r->cbGrauImp->setCurrentIndex(0);
                if (!escolhe(r->cbSubstancia, QStringLiteral("Ouro")) || !escolhe(r->cbTipoGenetico, QStringLiteral("Primário"))
                    || !escolhe(r->cbImportancia, QStringLiteral("Principal")))
                    return nullptr;
                return r;
            };
            c.outro = [](RecordWindow &) {
                return QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO, COD_STATUS_ECON) VALUES (2, 2)");
            };
            c.contagem = QStringLiteral("SELECT count(*) FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = 2");
            c.digitado = [](RecordWindow &w) {
                auto &r = static_cast<frmIncluir_Recursos &>(w);
                return r.cbStatus->currentText() + QLatin1Char('|') + r.cbSubstancia->currentText();
            };
            c.caixa = gravadoPorOutro(QStringLiteral("o recurso mineral"), QStringLiteral("este afloramento"));
        }
        return c;
    }

private slots:
    void init()
    {
        pasta = std::make_unique<PastaTeste>(true, true);
        rec = std::make_unique<MessageRecorder>();
        iniciaPercurso();
    }
    void cleanup()
    {
        encerraPercurso();
        rec.reset();
        pasta.reset();
    }

    void outroGravouOsMesmos_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("substância nova: a mesma substância") << "substancia";
        QTest::newRow("substância nova: a mesma importância") << "substancia importancia";
        QTest::newRow("substância alterada: a mesma substância") << "substancia alterada";
        QTest::newRow("associação nova: o mesmo mineral") << "associacao mineral";
        QTest::newRow("associação nova: a mesma ordem") << "associacao ordem";
        QTest::newRow("contato novo: o mesmo par de rochas") << "contato";
        QTest::newRow("recurso novo: o mesmo afloramento") << "recurso";
    }

    // A types, B saves the same values, A's "&Confirmar".
    void outroGravouOsMesmos()
    {
        QFETCH(QString, nome);
        const Caso c = caso(nome);
        RecordWindow *f = c.abre();
        QVERIFY(f);
        QVERIFY(f->emEdicao());
        SEM_CAIXAS(*rec);
        const QString meu = c.digitado(*f);
        db::Connection &minha = c.principal ? cnPrincipal : cnRecMin;
        const auto conta = [&] { return numero(minha, c.contagem); };

        db::Connection b;
        b.open(c.arquivo);
        b.exec(c.outro(*f));
        const qint64 dele = b.lastInsertId();
        const qint64 comODele = conta();

        clica(f->cmdSalvar);
        QCOMPARE(rec->textos(), QStringList{c.caixa});
        // Nothing of A's written; the typing still on screen.
        QCOMPARE(conta(), comODele);
        QVERIFY(f->emEdicao());
        QCOMPARE(c.digitado(*f), meu);
        // Nothing of the save holds a lock.
        b.exec(QStringLiteral("BEGIN IMMEDIATE"));
        b.exec(QStringLiteral("ROLLBACK"));
        if (!c.mostraDele)
            return;
        rec->limpa();
        clica(f->cmdCancel);
        SEM_CAIXAS(*rec);
        QVERIFY(!f->emEdicao());
        QCOMPARE(f->chaveAtual(), dele);
    }
};

BRELVO_TEST_MAIN(TstUnicosConcorrentes)
#include "tst_unicos_concorrentes.moc"
