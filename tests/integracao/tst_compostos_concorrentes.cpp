// Values composed from other values follow the rows as stored now, when
// another user saved meanwhile. User B is a second connection to the same
// files, writing what B's save writes (the outcrop's number or cost centre
// with the renumbering of its samples and thin sections, a datum with its
// WGS 84 columns) between A's read and A's "&Confirmar". A's real windows:
// the demo outcrop JS-0002, its sample JS-0002-A (registered for
// petrography) and its thin section 2402-JS-R-0002.
// - The renumbering takes the number or the cost centre A did not change as
//   stored now.
// - A sample's and a thin section's number are built from their outcrop as
//   stored now; a save with nothing typed never rewrites them.
// - The coordinates are one unit: A's change there and B's meet in one box
//   that tells what B changed from what both changed.
// - The mineral resource copies its outcrop's position and map sheet from
//   the outcrop as stored now, never from the outcrop window A read before
//   B moved it.
#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "Conexoes.h"
#include "Datum.h"
#include "NumeroCampo.h"
#include "PastaPrograma.h"
#include "frmClasPetro.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Petro.h"
#include "frmRochas_AmostrasColetadas.h"

#include <QLineEdit>

using namespace percurso_teste;

namespace {

constexpr qint64 kAfloramento = 5; // JS-0002
constexpr qint64 kRocha = 8;
constexpr qint64 kAmostra = 3;     // JS-0002-A

// User B: its own connection to both files, the petrography one attached
// as the outcrop save attaches it.
struct OutroUsuario {
    db::Connection cn;
    OutroUsuario()
    {
        cn.open(pastaPrograma() + QStringLiteral("/bd/brelvo.db"));
        cn.exec(QStringLiteral("ATTACH DATABASE ?1 AS pet"), {pastaPrograma() + QStringLiteral("/bd/petrografia.db")});
    }
    QString texto(const QString &sql) const
    {
        const auto v = const_cast<db::Connection &>(cn).scalar(sql, {kAfloramento});
        return v ? v->toString() : QString();
    }
    // B's outcrop save: the number or the cost centre, the samples and
    // thin sections renumbered with both as B's window held them.
    void salvaAfloramento(const QString &numero, int centro)
    {
        db::Transaction t(cn);
        cn.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET AFLO_CAMPO = ?1, COD_CENTRO_DE_CUSTO = ?2"
                               " WHERE COD_AFLORAMENTO_TEMP = ?3"),
                {numero, centro, kAfloramento});
        NumeroCampo::renumeraAmostras(cn, kAfloramento, numero, NumeroCampo::nomeCentroCusto(cn, centro));
        t.commit();
    }
    // B's change of the position: a datum or a coordinate, the WGS 84
    // columns computed again.
    void salvaPosicao(const QString &coluna, const db::Value &valor)
    {
        db::Transaction t(cn);
        cn.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET %1 = ?1 WHERE COD_AFLORAMENTO_TEMP = ?2").arg(coluna),
                {valor, kAfloramento});
        QString lat, lon;
        ConverteDatumWGS84(texto(QStringLiteral("SELECT COD_DATUM FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1")).toInt(),
                           texto(QStringLiteral("SELECT LATITUDE FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1")),
                           texto(QStringLiteral("SELECT LONGITUDE FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1")),
                           lat, lon);
        cn.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET WGS_LAT = ?1, WGS_LON = ?2 WHERE COD_AFLORAMENTO_TEMP = ?3"),
                {lat, lon, kAfloramento});
        t.commit();
    }
    void faz(const QString &o)
    {
        if (o == QLatin1String("renumera"))
            salvaAfloramento(QStringLiteral("JS-0077"), 2);
        else if (o == QLatin1String("centro"))
            salvaAfloramento(QStringLiteral("JS-0002"), 1);
        else if (o == QLatin1String("datum"))
            salvaPosicao(QStringLiteral("COD_DATUM"), 1);
        else if (o == QLatin1String("latitude"))
            salvaPosicao(QStringLiteral("LATITUDE"), QStringLiteral("-20.1300"));
        else if (o == QLatin1String("longitude"))
            salvaPosicao(QStringLiteral("LONGITUDE"), QStringLiteral("-44.2200"));
        else if (o == QLatin1String("datum e latitude")) {
            salvaPosicao(QStringLiteral("COD_DATUM"), 1);
            salvaPosicao(QStringLiteral("LATITUDE"), QStringLiteral("-20.1300"));
        }
        else
            QFAIL(qPrintable(o));
    }
};

QString valor(const QString &sql)
{
    const auto v = cnPrincipal.scalar(sql);
    return v ? (v->isNull() ? QStringLiteral("NULL") : v->toString()) : QStringLiteral("(nenhuma)");
}

// Number, cost centre, sample, its register copy, thin section, datum,
// longitude.
QString estado()
{
    const QString pet = QStringLiteral("SELECT %1 FROM %2 WHERE COD_AMOSTRA = 3");
    QString registro, lamina;
    if (auto v = cnPetrografia.scalar(pet.arg(QStringLiteral("NUM_CAMPO_AMOSTRA"), QStringLiteral("PET_CADASTRO"))))
        registro = v->toString();
    if (auto v = cnPetrografia.scalar(pet.arg(QStringLiteral("NUM_CAMPO_LAMINA"), QStringLiteral("PET_CADASTRO_LAMINA"))))
        lamina = v->toString();
    return QStringList{valor(QStringLiteral("SELECT AFLO_CAMPO || '|' || COD_CENTRO_DE_CUSTO FROM BV_CADASTRO_LOCALIZACAO"
                                            " WHERE COD_AFLORAMENTO_TEMP = 5")),
                       valor(QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = 3")),
                       registro, lamina,
                       valor(QStringLiteral("SELECT COD_DATUM || '|' || LONGITUDE FROM BV_CADASTRO_LOCALIZACAO"
                                            " WHERE COD_AFLORAMENTO_TEMP = 5"))}
        .join(QLatin1Char('|'));
}

// The box of a conflict in one unit: what B changed there (and both), the
// fields A changed here that are written with them.
QString caixaConjunto(const QString &pelosDois, const QString &doOutro, const QString &daqui)
{
    QString t = QStringLiteral("Outro usuário alterou este registro depois que ele foi aberto nesta tela.");
    if (!pelosDois.isEmpty())
        t += QStringLiteral(" Campos alterados pelos dois: ") + pelosDois + QLatin1Char('.');
    t += QStringLiteral(" Campos alterados pelo outro usuário: ") + doOutro + QLatin1Char('.');
    if (!daqui.isEmpty())
        t += QStringLiteral(" Eles são gravados junto com os campos alterados nesta tela: ") + daqui + QLatin1Char('.');
    return t + QStringLiteral(" Nada foi gravado. Use \"Cancelar\" para ver o registro como está gravado agora.");
}

// "txtX=texto" sets a box, "cbX=texto" picks the entry that starts so.
void digita(RecordWindow &f, const QString &mudancas)
{
    for (const QString &m : mudancas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = m.section(QLatin1Char('='), 0, 0), texto = m.section(QLatin1Char('='), 1);
        QWidget *w = f.findChild<QWidget *>(nome);
        QVERIFY2(w, qPrintable(nome));
        if (auto *c = qobject_cast<LookupCombo *>(w)) {
            int i = 0;
            while (i < c->count() && !c->itemText(i).startsWith(texto))
                ++i;
            QVERIFY2(i < c->count(), qPrintable(m));
            c->setCurrentIndex(i);
        } else {
            auto *t = qobject_cast<QLineEdit *>(w);
            QVERIFY2(t, qPrintable(nome));
            t->setText(texto);
            // Left as a user leaves it: the outcrop's sheet rule runs.
            QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(t, &e);
        }
    }
}

} // namespace

class TstCompostosConcorrentes : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;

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

    void outroUsuarioAntes_data();
    void outroUsuarioAntes();
    void recursoSegueAfloramento_data();
    void recursoSegueAfloramento();
};

void TstCompostosConcorrentes::outroUsuarioAntes_data()
{
    QTest::addColumn<QString>("janela"); // afloramento, amostra, lamina
    QTest::addColumn<QString>("outro");  // what B saves while A's window is open
    QTest::addColumn<QString>("meu");    // what A types after "&Alterar"
    QTest::addColumn<QString>("depois"); // estado() after A's "&Confirmar"
    QTest::addColumn<QString>("caixa");  // "" (saved) or the fields A's box names

    QTest::newRow("sem outro usuário")
        << "afloramento" << "" << "cbCC=2401" << "JS-0002|1|JS-0002-A|JS-0002-A|2401-JS-R-0002|4|-44.2150" << "";
    QTest::newRow("número lá, centro de custo aqui")
        << "afloramento" << "renumera" << "cbCC=2401"
        << "JS-0077|1|JS-0077-A|JS-0077-A|2401-JS-R-0077|4|-44.2150" << "";
    QTest::newRow("centro de custo lá, número aqui")
        << "afloramento" << "centro" << "txtCodBrelvo=JS-0005"
        << "JS-0005|1|JS-0005-A|JS-0005-A|2401-JS-R-0005|4|-44.2150" << "";
    QTest::newRow("amostra sem nada digitado após a renumeração")
        << "amostra" << "renumera" << ""
        << "JS-0077|2|JS-0077-A|JS-0077-A|2402-JS-R-0077|4|-44.2150" << "";
    QTest::newRow("amostra com outra letra após a renumeração")
        << "amostra" << "renumera" << "txtLetra=C"
        << "JS-0077|2|JS-0077-C|JS-0077-C|2402-JS-R-0077|4|-44.2150" << "";
    QTest::newRow("lâmina sem nada digitado após a renumeração")
        << "lamina" << "renumera" << ""
        << "JS-0077|2|JS-0077-A|JS-0077-A|2402-JS-R-0077|4|-44.2150" << "";
    QTest::newRow("lâmina com letra após a mudança de centro de custo")
        << "lamina" << "centro" << "txtLetra1=B"
        << "JS-0002|1|JS-0002-A|JS-0002-A|2401-JS-R-0002-B|4|-44.2150" << "";
    QTest::newRow("datum lá, longitude aqui")
        << "afloramento" << "datum" << "txtLongitude=44,2160"
        << "JS-0002|2|JS-0002-A|JS-0002-A|2402-JS-R-0002|1|-44.2150"
        << caixaConjunto(QString(), QStringLiteral("Datum"), QStringLiteral("Longitude"));
    QTest::newRow("latitude lá, longitude aqui")
        << "afloramento" << "latitude" << "txtLongitude=44,2160"
        << "JS-0002|2|JS-0002-A|JS-0002-A|2402-JS-R-0002|4|-44.2150"
        << caixaConjunto(QString(), QStringLiteral("Latitude"), QStringLiteral("Longitude"));
    QTest::newRow("longitude lá, datum aqui")
        << "afloramento" << "longitude" << "cbDatum=1 "
        << "JS-0002|2|JS-0002-A|JS-0002-A|2402-JS-R-0002|4|-44.2200"
        << caixaConjunto(QString(), QStringLiteral("Longitude"), QStringLiteral("Datum"));
    QTest::newRow("latitude e longitude aqui, datum lá")
        << "afloramento" << "datum" << "txtLatitude=20,2160;txtLongitude=44,2160"
        << "JS-0002|2|JS-0002-A|JS-0002-A|2402-JS-R-0002|1|-44.2150"
        << caixaConjunto(QString(), QStringLiteral("Datum"), QStringLiteral("Latitude, Longitude"));
    QTest::newRow("latitude nos dois, datum lá")
        << "afloramento" << "datum e latitude" << "txtLatitude=20,2160"
        << "JS-0002|2|JS-0002-A|JS-0002-A|2402-JS-R-0002|1|-44.2150"
        << caixaConjunto(QStringLiteral("Latitude"), QStringLiteral("Datum"), QString());
}

void TstCompostosConcorrentes::outroUsuarioAntes()
{
    QFETCH(QString, janela);
    QFETCH(QString, outro);
    QFETCH(QString, meu);
    QFETCH(QString, depois);
    QFETCH(QString, caixa);
    OutroUsuario b;
    qint64 aflo = 0;
    frmAfloramento *a = abreAfloramentoDemo(QStringLiteral("JS-0002"), &aflo);
    QVERIFY(a);
    QCOMPARE(aflo, kAfloramento);
    QCOMPARE(a->txtCodBrelvo->text(), QStringLiteral("JS-0002"));
    strBaseUsuario = QStringLiteral("206232120"); // JS-0002's sheet: its user's
    RecordWindow *f = a;
    if (janela == QLatin1String("afloramento")) {
        a->cmdEdit->click();
    } else {
        // B saves while A's outcrop window shows what it read before.
        if (!outro.isEmpty())
            b.faz(outro);
        if (janela == QLatin1String("amostra")) {
            frmIncluir_Rochas::pk = kRocha;
            frmRochas_AmostrasColetadas::pk = kAmostra;
            frmRochas_AmostrasColetadas::acao = -1;
            f = &Forms::get<frmRochas_AmostrasColetadas>();
        } else {
            frmIncluir_Petro::pk = kAmostra;
            frmClasPetro::acao = -1;
            f = &Forms::get<frmClasPetro>();
        }
        f->mostra();
        f->cmdEdit->click();
    }
    QVERIFY(f->emEdicao());
    digita(*f, meu);
    if (janela == QLatin1String("afloramento") && !outro.isEmpty())
        b.faz(outro);
    const QString deB = estado();
    const bool gravou = f->Confirmar();
    if (caixa.isEmpty()) {
        QCOMPARE(rec->textos(), QStringList());
        QVERIFY(gravou);
    } else {
        // A field's own name: changed on both sides; a whole text: a unit.
        QCOMPARE(rec->textos(), QStringList{caixa.startsWith(QStringLiteral("Outro usuário")) ? caixa
                                                                                             : kMsgAlteradoPorOutro.arg(caixa)});
        QVERIFY(!gravou);
        QCOMPARE(estado(), deB); // nothing of A's written
    }
    QCOMPARE(estado(), depois);
}

void TstCompostosConcorrentes::recursoSegueAfloramento_data()
{
    QTest::addColumn<QString>("campo");  // AR-0001 holds the demo's resource, AR-0002 none
    QTest::addColumn<bool>("recursoLa"); // B saved the resource with the new position too
    QTest::addColumn<QString>("meu");    // the status A chooses in the resource window

    QTest::newRow("afloramento e recurso gravados lá, nada digitado aqui") << "AR-0001" << true << "";
    QTest::newRow("só o afloramento gravado lá, nada digitado aqui") << "AR-0001" << false << "";
    QTest::newRow("afloramento gravado lá, status mudado aqui") << "AR-0001" << false << "Garimpo";
    QTest::newRow("recurso novo de afloramento gravado lá") << "AR-0002" << false << "Mina";
}

// B moves the outcrop to another sheet (and saves its resource from there)
// while A's outcrop window shows the position it read; A opens the
// resource, "&Alterar" (or a new one) and "&Confirmar".
void TstCompostosConcorrentes::recursoSegueAfloramento()
{
    QFETCH(QString, campo);
    QFETCH(bool, recursoLa);
    QFETCH(QString, meu);
    qint64 aflo = 0;
    frmAfloramento *a = abreAfloramentoDemo(campo, &aflo);
    QVERIFY(a);
    const QString lido = a->txtLatitude->text();

    db::Connection b;
    b.open(pastaPrograma() + QStringLiteral("/bd/brelvo.db"));
    b.exec(QStringLiteral("ATTACH DATABASE ?1 AS rm"), {pastaPrograma() + QStringLiteral("/bd/recmin.db")});
    b.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET LATITUDE = '-20.3000', LONGITUDE = '-44.2500',"
                          " COD_FOLHA = 206232120 WHERE COD_AFLORAMENTO_TEMP = ?1"),
           {aflo});
    if (recursoLa)
        b.exec(QStringLiteral("UPDATE rm.RM_RECURSOSMINERAIS SET POSICAO_N_H = '20,3000', POSICAO_E_H = '44,2500',"
                              " COD_FOLHA = '206232120' WHERE COD_AFLO = ?1"),
               {aflo});
    QCOMPARE(a->txtLatitude->text(), lido);

    clica(a->cmdRecMin);
    frmIncluir_Recursos *r = Forms::loaded<frmIncluir_Recursos>();
    QVERIFY(r && r->isVisible());
    if (!r->emEdicao())
        clica(r->cmdEdit);
    QVERIFY(r->emEdicao());
    if (!meu.isEmpty()) {
        QVERIFY(escolhe(r->cbStatus, meu));
        r->cbGrauImp->setCurrentIndex(0);
    }
    if (r->acaoAtual() == 1) {
        QVERIFY(escolhe(r->cbSubstancia, QStringLiteral("Ouro")));
        QVERIFY(escolhe(r->cbTipoGenetico, QStringLiteral("Primário")));
        QVERIFY(escolhe(r->cbImportancia, QStringLiteral("Principal")));
    }
    clica(r->cmdSalvar);
    SEM_CAIXAS(*rec);
    QVERIFY(!r->emEdicao());
    const auto v = cnRecMin.scalar(QStringLiteral("SELECT POSICAO_N_H || '|' || POSICAO_E_H || '|' || COD_FOLHA"
                                                  " FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1"),
                                   {aflo});
    QVERIFY(v);
    QCOMPARE(v->toString(), QStringLiteral("20,3000|44,2500|206232120"));
    QCOMPARE(r->txtLatitude->text(), QStringLiteral("20,3000"));
}

BRELVO_TEST_MAIN(TstCompostosConcorrentes)
#include "tst_compostos_concorrentes.moc"
