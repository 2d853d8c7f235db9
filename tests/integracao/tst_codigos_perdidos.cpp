// Codes a lookup lost and values longer than their boxes, on the demo data
// through the real windows: a stored code no list offers survives a save with
// nothing touched (the combo shows no entry; a required one does not stop the
// save), and after a long stored value what the user types is held to the
// box's limit again.
#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "PasseioJanelas.h"
#include "RecordWindow.h"
#include "Teclado.h"
#include "frmIncluir_Recursos.h"

#include <QRegularExpression>
#include <QSet>

using namespace percurso_teste;

namespace {

// A stored row as SQLite holds it, every column's quote().
QString linhaGravada(db::Connection &cn, const QString &tabela, const QString &chave, qint64 pk)
{
    QStringList partes;
    db::Statement st = cn.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabela));
    while (st.next())
        partes << QStringLiteral("quote(%1)").arg(st.text(st.columnIndex(QStringLiteral("name"))));
    const auto v = cn.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                                 .arg(partes.join(QStringLiteral("||'|'||")), tabela, chave),
                             {pk});
    return v ? v->toString() : QString();
}

// "&Alterar", `toque` (nothing: an untouched row), "&Confirmar"; the boxes
// raised, or nothing when it saved. A refused save is given up.
QStringList salva(RecordWindow *r, MessageRecorder &rec, const std::function<void()> &toque = {})
{
    rec.limpa();
    clica(r->cmdEdit);
    if (!r->emEdicao())
        return {QStringLiteral("\"&Alterar\" não editou")};
    if (toque)
        toque();
    clica(r->cmdSalvar);
    if (!r->emEdicao())
        return rec.textos();
    QStringList l = rec.textos();
    clica(r->cmdCancel);
    return l.isEmpty() ? QStringList{QStringLiteral("ficou em edição")} : l;
}

// The rock of that key in the outcrop's list, opened by a double click.
frmIncluir_Rochas *abreRocha(const QString &campo, qint64 rocha)
{
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(campo, &aflo);
    if (!f)
        return nullptr;
    clica(f->cmdRochas);
    frmRochas *rochas = Forms::loaded<frmRochas>();
    const int linha = rochas ? linhaCom(rochas->grid, 1, QString::number(rocha)) : 0;
    if (linha <= 0)
        return nullptr;
    duploClique(rochas->grid, linha);
    frmIncluir_Rochas *r = Forms::loaded<frmIncluir_Rochas>();
    return r && r->isVisible() ? r : nullptr;
}

db::Connection &conexaoDe(const RecordWindow *r)
{
    return r->ficha().conexao ? *r->ficha().conexao : cnPrincipal;
}

// Each column of the shown row as SQLite quotes it.
QHash<QString, QString> colunasGravadas(const RecordWindow *r)
{
    QHash<QString, QString> h;
    QStringList nomes;
    db::Statement t = conexaoDe(r).query(QStringLiteral("PRAGMA table_info(%1)").arg(r->ficha().tabela));
    while (t.next())
        nomes << t.text(t.columnIndex(QStringLiteral("name")));
    QStringList partes;
    for (const QString &n : nomes)
        partes << QStringLiteral("quote(%1)").arg(n);
    db::Statement st = conexaoDe(r).query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                                              .arg(partes.join(QLatin1Char(',')), r->ficha().tabela, r->ficha().chave),
                                          {r->chaveAtual()});
    if (st.next())
        for (int i = 0; i < nomes.size(); ++i)
            h.insert(nomes[i], st.text(i));
    return h;
}

// Writes columns of the shown row (each as a quote()d literal).
void escreve(const RecordWindow *r, const QHash<QString, QString> &valores)
{
    QStringList sets;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (it.key().compare(r->ficha().chave, Qt::CaseInsensitive) != 0)
            sets << QStringLiteral("%1 = %2").arg(it.key(), it.value());
    if (!sets.isEmpty())
        conexaoDe(r).exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?1")
                              .arg(r->ficha().tabela, sets.join(QLatin1Char(',')), r->ficha().chave),
                          {r->chaveAtual()});
}

bool mostraRegistro(const RecordWindow *r) { return !r->emEdicao() && r->chaveAtual() > 0 && !r->rsT.eof(); }

// The rules over one record window showing a stored row; what breaks them
// goes to `falhas`.
class Regras {
public:
    MessageRecorder &rec;
    QStringList falhas;
    QSet<QString> comCodigos, comLimites; // windows a case ran in
    explicit Regras(MessageRecorder &r) : rec(r) {}

    // Once a road for each window.
    void confere(RecordWindow *r)
    {
        if (!mostraRegistro(r) || vistas.contains(r->nome()))
            return;
        vistas.insert(r->nome());
        codigosPerdidos(r);
        limites(r);
    }
    QSet<QString> vistas;

private:
    void falha(const RecordWindow *r, const QString &oque) { falhas << r->nome() + QStringLiteral(": ") + oque; }

    // The lookup codes the row holds: the whole-number columns a combo of
    // the window shows as its entry.
    QStringList colunasDeLookup(RecordWindow *r, const QHash<QString, QString> &linha)
    {
        QSet<qint64> mostrados;
        for (LookupCombo *c : r->findChildren<LookupCombo *>())
            if (c->window() == r && c->escolhido())
                mostrados.insert(c->codigo());
        QStringList l;
        static const QRegularExpression inteiro(QStringLiteral("^-?\\d+$"));
        for (auto it = linha.cbegin(); it != linha.cend(); ++it)
            if (it.key().compare(r->ficha().chave, Qt::CaseInsensitive) != 0 && inteiro.match(it.value()).hasMatch()
                && mostrados.contains(it.value().toLongLong()))
                l << it.key();
        l.sort();
        return l;
    }

    // What each combo of the window shows: its entry's code, or nothing.
    static QHash<QString, QString> combosMostrados(RecordWindow *r)
    {
        QHash<QString, QString> h;
        int n = 0;
        for (LookupCombo *c : r->findChildren<LookupCombo *>())
            if (c->window() == r)
                h.insert(c->objectName() + QLatin1Char('#') + QString::number(n++),
                         c->escolhido() ? QString::number(c->codigo()) : QString());
        return h;
    }

    // Each lookup code of the row, one at a time, replaced by one no list
    // offers (its digits kept in front, as a municipality keeps its state):
    // the combo that showed it shows nothing, and "&Alterar", "&Confirmar"
    // with nothing touched keep the row as it is. A window whose untouched
    // save is refused with every code listed (another user's sheet) is
    // left to the rules of that refusal.
    void codigosPerdidos(RecordWindow *r)
    {
        const QHash<QString, QString> antes = colunasGravadas(r);
        const QHash<QString, QString> combos = combosMostrados(r);
        const bool recusada = !salva(r, rec).isEmpty();
        escreve(r, antes);
        r->mostraChave();
        if (recusada)
            return;
        for (const QString &coluna : colunasDeLookup(r, antes)) {
            const QString perdido = antes.value(coluna) + QStringLiteral("999");
            try {
                escreve(r, {{coluna, perdido}});
            } catch (const std::exception &) {
                continue; // a relation the table enforces refuses it
            }
            r->mostraChave();
            if (combosMostrados(r) != combos) { // a combo showed it: a lookup code
                comCodigos.insert(r->nome());
                const QHash<QString, QString> comPerdido = colunasGravadas(r);
                const QStringList recusa = salva(r, rec);
                if (!recusa.isEmpty()) {
                    falha(r, QStringLiteral("%1 = %2, fora da lista: gravação recusada: %3")
                                 .arg(coluna, perdido, recusa.join(QLatin1Char('|'))));
                } else {
                    const QHash<QString, QString> depois = colunasGravadas(r);
                    for (auto it = comPerdido.cbegin(); it != comPerdido.cend(); ++it)
                        if (depois.value(it.key()) != it.value())
                            falha(r, QStringLiteral("com %1 fora da lista, %2 era %3, ficou %4")
                                         .arg(coluna, it.key(), it.value(), depois.value(it.key())));
                }
            }
            escreve(r, antes);
            r->mostraChave();
        }
    }

    // The row's texts made longer than any box: every limited box that
    // shows a longer text takes, typed over it, no more than its limit;
    // also after "Cancela&r".
    void limites(RecordWindow *r)
    {
        const QHash<QString, QString> antes = colunasGravadas(r);
        QHash<QString, QString> longos;
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            const QString &q = it.value();
            if (it.key().compare(r->ficha().chave, Qt::CaseInsensitive) == 0 || !q.startsWith(QLatin1Char('\''))
                || q.size() <= 2)
                continue;
            longos.insert(it.key(), q.left(q.size() - 1) + QString(200, QLatin1Char('7')) + QLatin1Char('\''));
        }
        for (auto it = longos.begin(); it != longos.end();) {
            try {
                escreve(r, {{it.key(), it.value()}});
                ++it;
            } catch (const std::exception &) {
                it = longos.erase(it); // a CHECK of the table refuses it
            }
        }
        if (longos.isEmpty())
            return;
        r->mostraChave();
        for (const bool cancelaAntes : {false, true}) {
            clica(r->cmdEdit);
            if (cancelaAntes && r->emEdicao()) {
                clica(r->cmdCancel);
                clica(r->cmdEdit);
            }
            if (!r->emEdicao())
                break;
            for (QLineEdit *c : r->findChildren<QLineEdit *>()) {
                const int limite = limiteDigitacao(c);
                if (c->window() != r || limite <= 0 || c->text().size() <= limite || !c->isVisibleTo(r)
                    || !c->isEnabled() || c->isReadOnly())
                    continue;
                comLimites.insert(r->nome());
                const QString mostrado = c->text();
                c->setFocus();
                c->selectAll();
                QTest::keyClicks(c, QString(limite + 5, QLatin1Char('7')));
                // A box whose own key rules keep the stored text took nothing.
                if (c->text() != mostrado && c->text().size() > limite)
                    falha(r, QStringLiteral("%1 (limite %2) aceitou %3 caracteres digitados%4")
                                 .arg(c->objectName())
                                 .arg(limite)
                                 .arg(c->text().size())
                                 .arg(cancelaAntes ? QStringLiteral(" depois de \"Cancela&r\"") : QString()));
            }
            rec.limpa();
            if (r->emEdicao())
                clica(r->cmdCancel);
        }
        escreve(r, antes);
        r->mostraChave();
    }
};

} // namespace

// The demo's program folder with the modules wired, for one test.
struct Estrada {
    PastaTeste pasta{true, true};
    MessageRecorder rec;
    Estrada() { iniciaPercurso(); }
    ~Estrada() { encerraPercurso(); }
};

// Windows where each rule ran, over all the roads.
QSet<QString> g_comCodigos, g_comLimites;

class TstCodigosPerdidos : public QObject {
    Q_OBJECT

private slots:
    void todasAsJanelas_data();
    void todasAsJanelas();
    void alcance();
    void rochaSemGrauNemCor();
    void recursoSemLocalNemProvincia();
    void afloramentoSemMunicipio();
    void afloramentoSemEstado();
    void toponimiaLongaENovo();
    void cotaLonga();
};

void TstCodigosPerdidos::todasAsJanelas_data()
{
    QTest::addColumn<QString>("campo");
    for (const char *c : {"AR-0001", "AR-0002", "AR-0003-A", "JS-0001", "JS-0002", "AR-0004", "AR-0005", "AR-0006"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// Every record window a demo outcrop leads to, on its stored row: each
// lookup code of the row in turn made one no list offers, then "&Alterar"
// and "&Confirmar" untouched; every limited box over a longer stored text.
void TstCodigosPerdidos::todasAsJanelas()
{
    QFETCH(QString, campo);
    Estrada e;
    Regras regras(e.rec);
    passeio::PasseioJanelas janelas{[&](const passeio::Janela &j) {
        if (auto *r = dynamic_cast<RecordWindow *>(j.janela); r && j.gravada)
            passeio::comModaisFechados([&] { regras.confere(r); });
    }};
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(campo, &aflo);
    QVERIFY(f);
    f->mostra();
    janelas.parte(f);
    janelas.explora(f);
    g_comCodigos.unite(regras.comCodigos);
    g_comLimites.unite(regras.comLimites);
    QVERIFY2(regras.falhas.isEmpty(), qPrintable(regras.falhas.join(QLatin1Char('\n'))));
}

// The roads reached the windows these rules are about.
void TstCodigosPerdidos::alcance()
{
    qInfo("códigos perdidos em %lld janelas: %s", qlonglong(g_comCodigos.size()),
          qPrintable(QStringList(g_comCodigos.values()).join(QLatin1Char(' '))));
    qInfo("limites em %lld janelas: %s", qlonglong(g_comLimites.size()),
          qPrintable(QStringList(g_comLimites.values()).join(QLatin1Char(' '))));
    for (const char *n : {"frmAfloramento", "frmIncluir_Rochas", "frmIncluir_Recursos", "frmIncluir_Metalog"})
        QVERIFY2(g_comCodigos.contains(QString::fromLatin1(n)), n);
    for (const char *n : {"frmAfloramento", "frmIncluir_Rochas"})
        QVERIFY2(g_comLimites.contains(QString::fromLatin1(n)), n);
    QVERIFY(g_comCodigos.size() >= 25);
}

// Rock 1 of AR-0001 after a table refresh took its weathering grade and its
// fresh-rock colour out of their lookups.
void TstCodigosPerdidos::rochaSemGrauNemCor()
{
    Estrada e;
    MessageRecorder &rec = e.rec;
    cnPrincipal.execScript(QStringLiteral("PRAGMA foreign_keys=OFF;"
                                          "DELETE FROM BB_GRAU_INTEMPERISMO WHERE COD_GRAU_INTEMPERISMO = 2;"
                                          "DELETE FROM BB_COR WHERE COD_TIPO_COR = 4;"
                                          "PRAGMA foreign_keys=ON;"));
    const QString antes = linhaGravada(cnPrincipal, QStringLiteral("BV_ROCHAS"), QStringLiteral("COD_ROCHA_TEMP"), 1);
    QVERIFY(antes.contains(QLatin1String("|2|4|")));
    frmIncluir_Rochas *r = abreRocha(QStringLiteral("AR-0001"), 1);
    QVERIFY(r);
    // As the lists say: no entry for what they do not offer.
    QCOMPARE(r->cbGrauIntemperismo->currentIndex(), -1);
    QCOMPARE(r->cbCorRXSa->currentIndex(), -1);
    QCOMPARE(salva(r, rec), QStringList());
    QCOMPARE(linhaGravada(cnPrincipal, QStringLiteral("BV_ROCHAS"), QStringLiteral("COD_ROCHA_TEMP"), 1), antes);
    // The blank entry chosen: the user's word, written as NULL.
    QCOMPARE(salva(r, rec, [r] { r->cbCorRXSa->setCurrentIndex(0); }), QStringList());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT quote(COD_GRAU_INTEMPERISMO)||'|'||quote(COD_COR_RX_SA) "
                                               "FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = 1"))
                 ->toString(),
             QStringLiteral("2|NULL"));
}

// The demo resource (AR-0001) after its mine location left its lookup and
// its province was withdrawn from the resources' list (IND_RECMIN 'N') —
// in a combo the user never sees.
void TstCodigosPerdidos::recursoSemLocalNemProvincia()
{
    Estrada e;
    MessageRecorder &rec = e.rec;
    cnRecMin.execScript(QStringLiteral("PRAGMA foreign_keys=OFF;"
                                       "DELETE FROM BB_LOC_MINA WHERE COD_LOC_MINA = 1;"
                                       "UPDATE BB_PROVINCIAS SET IND_RECMIN = 'N' WHERE COD_PROV_RMINERAIS = 1;"
                                       "PRAGMA foreign_keys=ON;"));
    const QString antes =
        linhaGravada(cnRecMin, QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_REC_MIN"), 1);
    qint64 aflo = 0;
    frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
    QVERIFY(o);
    clica(o->cmdRecMin);
    auto *r = Forms::loaded<frmIncluir_Recursos>();
    QVERIFY(r && r->isVisible());
    QCOMPARE(frmIncluir_Recursos::pk, qint64(1));
    QVERIFY(r->cbOrigem->isHidden());
    QCOMPARE(r->cbOrigem->currentIndex(), -1);
    QCOMPARE(r->cbLocMina->currentIndex(), -1);
    QCOMPARE(salva(r, rec), QStringList());
    QCOMPARE(linhaGravada(cnRecMin, QStringLiteral("RM_RECURSOSMINERAIS"), QStringLiteral("COD_REC_MIN"), 1), antes);
    // The blank entry of the mine's location: NULL; the province stays.
    QCOMPARE(salva(r, rec, [r] { r->cbLocMina->setCurrentIndex(0); }), QStringList());
    QCOMPARE(cnRecMin.scalar(QStringLiteral("SELECT quote(COD_LOC_MINA)||'|'||quote(COD_PROV_RMINERAIS) "
                                            "FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = 1"))
                 ->toString(),
             QStringLiteral("NULL|1"));
}

// AR-0001 after its municipality left the lookup: the required combo shows
// nothing, and the outcrop saves all the same, keeping it.
void TstCodigosPerdidos::afloramentoSemMunicipio()
{
    Estrada e;
    MessageRecorder &rec = e.rec;
    cnPrincipal.execScript(QStringLiteral("PRAGMA foreign_keys=OFF;"
                                          "DELETE FROM BB_MUNICIPIOS WHERE COD_MUNICIPIO = 3144805;"
                                          "PRAGMA foreign_keys=ON;"));
    const QString antes =
        linhaGravada(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO"), QStringLiteral("COD_AFLORAMENTO_TEMP"), 1);
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
    QVERIFY(f);
    QCOMPARE(f->cbUF->currentText(), QStringLiteral("MG"));
    QCOMPARE(f->cbMunicipio->currentIndex(), -1);
    QCOMPARE(salva(f, rec), QStringList());
    QCOMPARE(linhaGravada(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO"),
                          QStringLiteral("COD_AFLORAMENTO_TEMP"), 1),
             antes);
    // Another state chosen: its list replaces the municipality, which is
    // then required again.
    clica(f->cmdEdit);
    QVERIFY(escolhe(f->cbUF, QStringLiteral("SP")));
    clica(f->cmdSalvar);
    QCOMPARE(rec.textos(), QStringList{QStringLiteral("O preenchimento do campo MUNICÍPIO é obrigatório.")});
    QVERIFY(f->emEdicao());
}

// AR-0001 after its whole state left the municipalities: the state (no
// column of its own, read from the municipality's code) and the municipality
// show nothing, and the outcrop saves all the same, keeping the code.
void TstCodigosPerdidos::afloramentoSemEstado()
{
    Estrada e;
    MessageRecorder &rec = e.rec;
    cnPrincipal.execScript(QStringLiteral("PRAGMA foreign_keys=OFF;"
                                          "DELETE FROM BB_MUNICIPIOS WHERE UF = 'MG';"
                                          "PRAGMA foreign_keys=ON;"));
    const QString antes =
        linhaGravada(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO"), QStringLiteral("COD_AFLORAMENTO_TEMP"), 1);
    QVERIFY(antes.contains(QLatin1String("|3144805|")));
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
    QVERIFY(f);
    QCOMPARE(f->cbUF->currentIndex(), -1);
    QCOMPARE(f->cbMunicipio->currentIndex(), -1);
    QCOMPARE(salva(f, rec), QStringList());
    QCOMPARE(linhaGravada(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO"),
                          QStringLiteral("COD_AFLORAMENTO_TEMP"), 1),
             antes);
    // A state chosen and taken back: the kept code went with the choice,
    // and the state is required again.
    clica(f->cmdEdit);
    QVERIFY(escolhe(f->cbUF, QStringLiteral("SP")));
    f->cbUF->setCurrentIndex(-1);
    clica(f->cmdSalvar);
    QCOMPARE(rec.textos(), QStringList{QStringLiteral("O preenchimento do campo UF é obrigatório.")});
    QVERIFY(f->emEdicao());
    clica(f->cmdCancel);
}

// AR-0003-A with a 200-character toponymy (the box takes 180): shown whole;
// typed over, and in a new outcrop, the box takes 180 again.
void TstCodigosPerdidos::toponimiaLongaENovo()
{
    Estrada e;
    MessageRecorder &rec = e.rec;
    const QString longa = QString(200, QLatin1Char('t'));
    cnPrincipal.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET TOPONIMIA = ?1 WHERE AFLO_CAMPO = 'AR-0003-A'"),
                     {longa});
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(QStringLiteral("AR-0003-A"), &aflo);
    QVERIFY(f);
    QCOMPARE(f->txtToponimia->text(), longa);
    QCOMPARE(limiteDigitacao(f->txtToponimia), 180);
    clica(f->cmdEdit);
    redigita(f->txtToponimia, QString(200, QLatin1Char('x')));
    QCOMPARE(f->txtToponimia->text(), QString(180, QLatin1Char('x')));
    clica(f->cmdCancel);
    QCOMPARE(f->txtToponimia->text(), longa);
    // "&Novo": the responsible confirmed, then a toponymy typed.
    bool feito = false;
    quandoAberta<frmGeologo>([](frmGeologo *g) {
        if (g->cbGeologo->currentIndex() < 0)
            g->cbGeologo->setCurrentIndex(g->cbGeologo->findText(QStringLiteral("("), Qt::MatchContains));
        g->cmdOK_Click();
    }, &feito);
    clica(f->cmdAdd);
    QVERIFY(feito);
    QVERIFY(f->emEdicao());
    redigita(f->txtToponimia, QString(200, QLatin1Char('n')));
    QCOMPARE(f->txtToponimia->text(), QString(180, QLatin1Char('n')));
}

// The rock's level (the box takes 6) stored with 8 characters.
void TstCodigosPerdidos::cotaLonga()
{
    Estrada e;
    MessageRecorder &rec = e.rec;
    cnPrincipal.exec(QStringLiteral("UPDATE BV_ROCHAS SET COTA = '12345678' WHERE COD_ROCHA_TEMP = 1"));
    frmIncluir_Rochas *r = abreRocha(QStringLiteral("AR-0001"), 1);
    QVERIFY(r);
    QCOMPARE(r->txtCota->text(), QStringLiteral("12345678"));
    QCOMPARE(limiteDigitacao(r->txtCota), 6);
    clica(r->cmdEdit);
    redigita(r->txtCota, QStringLiteral("87654321"));
    QCOMPARE(r->txtCota->text(), QStringLiteral("876543"));
    clica(r->cmdCancel);
    clica(r->cmdEdit);
    redigita(r->txtCota, QStringLiteral("87654321"));
    QCOMPARE(r->txtCota->text(), QStringLiteral("876543"));
}

BRELVO_TEST_MAIN(TstCodigosPerdidos)
#include "tst_codigos_perdidos.moc"
