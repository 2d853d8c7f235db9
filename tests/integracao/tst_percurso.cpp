// The geologist's road through the real windows, wired as the program wires
// them: start and login, the main list, a new outcrop with its geologist and
// first rock, reopening and editing it, its rocks, contacts, structures and
// illustrations, deleting it, and the exit with backups. Every step goes
// through the controls a user touches and checks what the user then sees.

#include "AplicacaoDeTeste.h"
#include "../startup/ApoioCopias.h"
#include "ApoioPercurso.h"
#include "Conexoes.h"
#include "Form.h"
#include "Grid.h"
#include "Inicio.h"
#include "LookupCombo.h"
#include "PastaPrograma.h"
#include "RegistroAfloramento.h"
#include "RegistroRocha.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmContato.h"
#include "frmEstruturas.h"
#include "frmGeologo.h"
#include "frmIlustracoes.h"
#include "NavegadorFotos.h"
#include "frmIncluir_Rochas.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmRochas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace percurso_teste;

namespace {

// After login strBaseUsuario must equal this code as text, and every outcrop saved by DEMO must
// store it in COD_FOLHA, so both checks follow this one value.
const qint64 kFolhaDemo = 206232130; // SF-23-X-A-III, DEMO's base sheet

// Returns the SHA-256 of the whole file, or an empty array when the file cannot be opened; the
// test compares the photo in fotos/ against the camera original by these digests.
QByteArray resumo(const QString &arquivo)
{
    // Opened read-only, so taking a digest never changes the file it checks.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The file is read in one piece, which is enough for the small test images used here.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs a one-value query on the main connection and dereferences the result directly, so it is
// only used for count(*) or lookups that always return a row.
qint64 conta(const QString &sql, const db::Params &p = {}) { return cnPrincipal.scalar(sql, p)->toLongLong(); }

// A WGS 84 text as stored ("," decimal) read back as a number.
double graus(const QString &texto) { return QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

} // namespace

// One long test that walks the whole road in order; each step relies on the windows, keys and rows
// left by the step before.
class TstPercurso : public QObject {
    Q_OBJECT
    int m_fins = 0;

private slots:
    // Runs before the test: counts program ends instead of ending anything, and fixes the clock
    // that names the backups.
    void init()
    {
        // Reset so the final "&Sair" can require exactly one end of the program.
        m_fins = 0;
        // With this hook the program's end only bumps the counter, so the test process keeps
        // running and can inspect the backups afterwards.
        Forms::setFimDoPrograma([this] { ++m_fins; });
        // Fixed clock: the backup names checked at the end carry this day, month and year, then
        // hour, minute and second; change those names if this changes.
        frmMain::relogio = [] { return QDateTime(QDate(2026, 3, 20), QTime(17, 45, 3)); };
    }
    // Runs even when the test fails part way, so later tests start without this road's windows and
    // with the real clock.
    void cleanup()
    {
        encerraPercurso();
        // Puts back the real clock, so no later test gets the fixed time by accident.
        frmMain::relogio = [] { return QDateTime::currentDateTime(); };
    }

    // The only test; its steps cannot be split up or reordered without carrying pk, rocha1 and
    // rocha2 along.
    void percursoDoGeologo();
};

// Every QVERIFY and QCOMPARE returns at once on failure, and cleanup then takes down whatever
// windows are still loaded.
void TstPercurso::percursoDoGeologo()
{
    // The program folder for this test; the backup folder and the database files checked at the
    // end are found under it with pasta.caminho.
    PastaTeste pasta(true, true);
    // Lives for the whole test, so every window opened below runs against it.
    PlataformaFalsa plataforma;
    // The fake platform's process list holds only nomeArquivoZorv().
    plataforma.processos = {nomeArquivoZorv()};
    // Records every message box shown; SEM_CAIXAS(rec) follows each step that must show none, and
    // the delete step reads the one question it expects.
    MessageRecorder rec;

    // A photo the geologist brings from the camera, outside the program folder.
    QTemporaryDir camera;
    // Without a temporary folder there is no photo to bring in, so the test stops here.
    QVERIFY(camera.isValid());
    // The photo starts outside the program folder, so attaching it must copy it into fotos/.
    const QString foto = QDir(camera.path()).filePath(QStringLiteral("afloramento.jpg"));
    {
        // A small fixed image; its bytes are what the digests of original and copy compare.
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(QColor(150, 90, 40));
        QPainter p(&img);
        p.setPen(Qt::white);
        p.drawLine(0, 0, 159, 119);
        p.end();
        // The save must succeed, or the navigator will later find no file to select.
        QVERIFY(img.save(foto, "JPG"));
    }

    // ---- start, as main.cpp: each module registers its windows, then Main ----
    registraJanelasAfloramento();
    // Both registrations must come before Main(), which opens the first window.
    registraJanelasRocha();
    // After start exactly one window is loaded: the login.
    Main();
    SEM_CAIXAS(rec);
    // loaded<T>() is null when no window of that type exists, hence the null check before
    // isVisible.
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    QCOMPARE(Forms::carregadas().size(), 1);

    // ---- login as DEMO/demo ----
    QTest::keyClicks(login->txtUserName, QStringLiteral("demo"));
    // Typed in lower case but shown in upper case: the box converts as the user types.
    QCOMPARE(login->txtUserName->text(), QStringLiteral("DEMO"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("demo"));
    // A correct login unloads the login window and shows the main one.
    clica(login->cmdOK);
    SEM_CAIXAS(rec);
    QVERIFY(!Forms::isLoaded<frmLogin>());
    frmMain *principal = Forms::loaded<frmMain>();
    QVERIFY(principal && principal->isVisible());
    QCOMPARE(strUsuario, QStringLiteral("DEMO"));
    // The user's base sheet is kept as text in strBaseUsuario.
    QCOMPARE(strBaseUsuario, QString::number(kFolhaDemo));
    // The outcrops of the base sheet, and only those.
    const QStringList listaDemo{QStringLiteral("AR-0001|1|Serra do Curral, mirante"),
                                QStringLiteral("AR-0002|2|Córrego do Cardoso"),
                                QStringLiteral("AR-0003-A|3|Pedreira Rio Acima"),
                                QStringLiteral("JS-0001|4|Estrada para Nova Lima, km 12"),
                                QStringLiteral("AR-0005|7|Córrego Fundo, margem direita"),
                                QStringLiteral("AR-0006|8|Lajedo do Bação")};
    // Each grid row becomes its cells joined by "|". Six outcrops are listed, but eight are stored
    // (see the count after the delete), so two demo outcrops lie on another sheet.
    QCOMPARE(linhas(principal->MSF_Afloramento), listaDemo);

    // ---- "&Afloramento": outcrop window and the geologist dialog over it ----
    QCOMPARE(principal->cmdCadastrarAfloramento->text(), QStringLiteral("&Afloramento"));
    // The geologist dialog is modal, so its state is read inside the callback and checked only
    // after the click returns. Each default is the opposite of what is expected, so a callback
    // that never ran fails every check.
    struct {
        bool modal = false, afloramentoVisivel = false, principalVisivel = true, sigla = true;
        QString titulo;
        int responsaveis = 0;
        QString escolhido;
    } geologoNovo;
    {
        // Set by quandoAberta when the callback runs; checked after the click so a dialog that
        // never opened is reported.
        bool aberta = false;
        // Runs when frmGeologo appears, inside the click below; the outcrop window must already be
        // visible behind it and the main window hidden.
        quandoAberta<frmGeologo>([&](frmGeologo *g) {
            geologoNovo.modal = g->isModal() && g->isVisible();
            geologoNovo.titulo = g->windowTitle();
            geologoNovo.afloramentoVisivel = Forms::FormVisivel(QStringLiteral("frmAfloramento"));
            geologoNovo.principalVisivel = principal->isVisible();
            geologoNovo.responsaveis = g->cbGeologo->count();
            // escolhe picks the entry whose text matches exactly, double spaces and all.
            escolhe(g->cbGeologo, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
            geologoNovo.escolhido = g->cbGeologo->currentText();
            geologoNovo.sigla = !g->txtsigla->isHidden();
            // OK should close the dialog; if it stays loaded, Cancel ends the modal loop so the
            // test cannot hang.
            clica(g->cmdOK);
            if (Forms::isLoaded<frmGeologo>())
                g->cmdCancel_Click(); // never leave the dialog up
        }, &aberta);
        // One click opens the outcrop window and, over it, the geologist dialog.
        clica(principal->cmdCadastrarAfloramento);
        QVERIFY(aberta);
    }
    SEM_CAIXAS(rec);
    QVERIFY(geologoNovo.modal);
    QCOMPARE(geologoNovo.titulo, QStringLiteral("Geólogo"));
    QVERIFY(geologoNovo.afloramentoVisivel);
    QVERIFY(!geologoNovo.principalVisivel);
    QCOMPARE(geologoNovo.responsaveis, 19); // the five demo people and the 14 regional units
    QCOMPARE(geologoNovo.escolhido, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
    QVERIFY(!geologoNovo.sigla); // Ana has initials: no box for them
    QVERIFY(!Forms::isLoaded<frmGeologo>());

    // The outcrop window opens in edit mode, with the first-rock frame and only Confirm and Cancel
    // showing.
    frmAfloramento *aflo = Forms::loaded<frmAfloramento>();
    QVERIFY(aflo && aflo->isVisible());
    QVERIFY(!principal->isVisible());
    QCOMPARE(aflo->windowTitle(), QStringLiteral("Localização"));
    QVERIFY(aflo->emEdicao());
    QVERIFY(!aflo->fraRocha->isHidden());
    QCOMPARE(aflo->txtCodBrelvo->text(), QStringLiteral("AR-")); // the geologist's initials
    // Also the format of DATA_CADASTRO as stored, checked after saving.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(aflo->txtData->text(), hoje);
    QVERIFY(!aflo->txtData->isEnabled());
    QVERIFY(!aflo->cmdOK->isHidden() && !aflo->cmdCancel->isHidden());
    QVERIFY(aflo->cmdAdd->isHidden() && aflo->cmdEdit->isHidden() && aflo->cmdDelete->isHidden());
    // The window must be active to receive focus changes, and passaFoco relies on them to fire the
    // leave handlers that pad the code and fill the sheet.
    aflo->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(aflo));

    // ---- the new outcrop, box by box ----
    aflo->txtCodBrelvo->setFocus();
    // "10" after the initials becomes "AR-0010" when focus leaves: the number is padded to four
    // digits.
    QTest::keyClicks(aflo->txtCodBrelvo, QStringLiteral("10"));
    passaFoco(aflo->txtCodBrelvo, aflo->txtLatitude);
    QCOMPARE(aflo->txtCodBrelvo->text(), QStringLiteral("AR-0010")); // padded on leaving
    QTest::keyClicks(aflo->txtLatitude, QStringLiteral("20.25"));  // "." typed becomes ","
    QCOMPARE(aflo->txtLatitude->text(), QStringLiteral("20,25"));
    passaFoco(aflo->txtLatitude, aflo->txtLongitude);
    // The sheet is worked out only once both coordinates are filled.
    QVERIFY(aflo->txtBaseCart->text().isEmpty()); // no longitude yet
    QTest::keyClicks(aflo->txtLongitude, QStringLiteral("43,75"));
    passaFoco(aflo->txtLongitude, aflo->txtAltitude);
    // Filled from latitude, longitude and the user's base sheet, and read-only to the user.
    QCOMPARE(aflo->txtBaseCart->text(), QStringLiteral("SF-23-X-A-III")); // the user's sheet, at the user's scale
    QVERIFY(!aflo->txtBaseCart->isEnabled());
    QTest::keyClicks(aflo->txtAltitude, QStringLiteral("1050"));
    QVERIFY(escolhe(aflo->cbDatum, QStringLiteral("2 - Córrego Alegre")));
    QVERIFY(escolhe(aflo->cbUF, QStringLiteral("MG")));
    aflo->cbMunicipio->setFocus();
    // Typing the name into the lookup combo selects the municipality; codigo() gives its key,
    // stored as COD_MUNICIPIO.
    QTest::keyClicks(aflo->cbMunicipio, QStringLiteral("Belo Horizonte"));
    QCOMPARE(aflo->cbMunicipio->currentText(), QStringLiteral("Belo Horizonte"));
    QCOMPARE(aflo->cbMunicipio->codigo(), qint64(3106200));
    QTest::keyClicks(aflo->txtToponimia, QStringLiteral("Serra da Moeda, mirante d'Oeste"));
    QVERIFY(escolhe(aflo->cbMet, QStringLiteral("GPS de navegação")));
    // Chosen by the method: the error text fills itself.
    QCOMPARE(aflo->txtErroLocacional->text(), QStringLiteral("Dezenas de metros (5 a 15 m)"));
    aflo->cbCC->setFocus();
    QTest::keyClicks(aflo->cbCC, QStringLiteral("2401"));
    QCOMPARE(aflo->cbCC->currentText(), QStringLiteral("2401"));
    // Filled from the cost center typed just before.
    QCOMPARE(aflo->txtNumProjeto->text(), QStringLiteral("Projeto Quadrilátero Ferrífero"));
    QVERIFY(escolhe(aflo->cbTipoBrelvo, QStringLiteral("Corte de estrada")));
    QTest::keyClicks(aflo->txtNotas, QStringLiteral("Quartzito ferruginoso com lentes de hematita."));
    // First rock.
    aflo->cbRocha->setFocus();
    // The first rock is entered in the outcrop window itself, and saved with the outcrop.
    QTest::keyClicks(aflo->cbRocha, QStringLiteral("Granito"));
    QCOMPARE(aflo->cbRocha->currentText(), QStringLiteral("Granito"));
    QTest::keyClicks(aflo->txtCota, QStringLiteral("850"));
    QTest::keyClicks(aflo->txtPorc_Rocha, QStringLiteral("100"));
    QVERIFY(escolhe(aflo->cbGrauIntemperismo, QStringLiteral("Pouco alterada")));
    SEM_CAIXAS(rec);

    // ---- "&Confirmar" ----
    QCOMPARE(aflo->cmdOK->text(), QStringLiteral("&Confirmar"));
    // Confirm saves the outcrop and its first rock, then shows the record read-only.
    clica(aflo->cmdOK);
    SEM_CAIXAS(rec);
    // The saved outcrop's key; every later step and query uses it.
    const qint64 pk = frmAfloramento::pk;
    QVERIFY(pk > 6);
    QVERIFY(!aflo->emEdicao());
    QVERIFY(aflo->fraRocha->isHidden());
    // Read-only mode shows Edit and Delete and hides Confirm.
    QVERIFY(!aflo->cmdEdit->isHidden() && !aflo->cmdDelete->isHidden() && aflo->cmdOK->isHidden());
    QCOMPARE(aflo->txtCodBrelvo->text(), QStringLiteral("AR-0010"));
    QCOMPARE(aflo->txtBaseCart->text(), QStringLiteral("SF-23-X-A-III"));
    {
        // Reads back the stored row to check what the boxes became in the database.
        db::Statement st = cnPrincipal.query(
            QStringLiteral("SELECT AFLO_CAMPO, LATITUDE, LONGITUDE, STNORTE, COD_DATUM, ALTITUDE_M, COD_FOLHA,"
                           " COD_MUNICIPIO, DATA_CADASTRO, TOPONIMIA, COD_METODO_GEOPOS, ERRO_LOCACIONAL,"
                           " COD_CENTRO_DE_CUSTO, COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO, wgs_lat, wgs_lon"
                           " FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
            {pk});
        QVERIFY(st.next());
        QCOMPARE(st.text(0), QStringLiteral("AR-0010"));
        // Stored with "." and a minus sign although typed positive with ",": STNORTE is 0 because
        // chkHNorte stays unchecked, which stores a southern latitude.
        QCOMPARE(st.text(1), QStringLiteral("-20.25"));
        // The longitude is stored negative as well, with "." as decimal.
        QCOMPARE(st.text(2), QStringLiteral("-43.75"));
        QCOMPARE(st.int64(3), qint64(0));
        // The key of "2 - Córrego Alegre".
        QCOMPARE(st.int64(4), qint64(2));
        QCOMPARE(st.text(5), QStringLiteral("1050"));
        QCOMPARE(st.int64(6), kFolhaDemo);
        QCOMPARE(st.int64(7), qint64(3106200));
        QCOMPARE(st.text(8), hoje);
        QCOMPARE(st.text(9), QStringLiteral("Serra da Moeda, mirante d'Oeste"));
        // The method, cost center and outcrop type store the keys of the entries chosen above.
        QCOMPARE(st.int64(10), qint64(1));
        QCOMPARE(st.text(11), QStringLiteral("Dezenas de metros (5 a 15 m)"));
        QCOMPARE(st.int64(12), qint64(1));
        QCOMPARE(st.int64(13), qint64(1));
        QCOMPARE(st.text(14), QStringLiteral("Quartzito ferruginoso com lentes de hematita."));
        QCOMPARE(st.int64(15), qint64(1)); // Ana Ribeiro
        // WGS 84 from Córrego Alegre by the standard Molodensky shift, worked
        // out apart (some 36 m south and 20 m west); stored with "," as in Brazil.
        const QString lat = st.text(16), lon = st.text(17);
        // The text prefix checks the "," decimal as stored; the numeric check below allows 1e-7
        // degrees, about a centimetre.
        QVERIFY2(lat.startsWith(QStringLiteral("-20,2503")) && !lat.contains(QLatin1Char('.')), qPrintable(lat));
        QVERIFY2(lon.startsWith(QStringLiteral("-43,7501")) && !lon.contains(QLatin1Char('.')), qPrintable(lon));
        QVERIFY2(std::abs(graus(lat) - -20.250329393630384) < 1e-7, qPrintable(lat));
        QVERIFY2(std::abs(graus(lon) - -43.75019372100557) < 1e-7, qPrintable(lon));
    }
    qint64 rocha1 = 0;
    {
        // The first rock entered with the outcrop is read back with the same key.
        db::Statement st = cnPrincipal.query(
            QStringLiteral("SELECT COD_ROCHA_TEMP, COD_TIPO_ROCHA, COTA, PERCENTAGEM_RX_AFLORAMENTO, COD_GRAU_INTEMPERISMO,"
                           " COD_COR_RX_SA FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"),
            {pk});
        QVERIFY(st.next());
        // Kept as rocha1; later rows must point to this key.
        rocha1 = st.int64(0);
        // The key of the "Granito" entry, which also opens its line in the rock combos below.
        QCOMPARE(st.int64(1), qint64(101));
        QCOMPARE(st.text(2), QStringLiteral("850"));
        QCOMPARE(st.int64(3), qint64(100));
        QCOMPARE(st.int64(4), qint64(2));
        // No colour was chosen, so the column stays null.
        QVERIFY(st.isNull(5));
        QVERIFY(!st.next()); // one rock
    }

    // ---- "&Sair": the main window again, the new outcrop in its list ----
    clica(aflo->cmdSair);
    SEM_CAIXAS(rec);
    QVERIFY(!Forms::isLoaded<frmAfloramento>());
    QVERIFY(principal->isVisible());
    const QString linhaNova = QStringLiteral("AR-0010|%1|Serra da Moeda, mirante d'Oeste").arg(pk);
    // The new outcrop is added after the demo rows, with its key in the second column.
    QCOMPARE(linhas(principal->MSF_Afloramento), listaDemo + QStringList{linhaNova});
    // Windows closed with deleteLater are destroyed now, before the same window type is loaded
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // ---- double click the new row: the stored outcrop, its geologist shown ----
    struct {
        QString escolhido;
        bool geologo = false, sigla = true;
    } geologoGravado;
    {
        bool aberta = false;
        quandoAberta<frmGeologo>([&](frmGeologo *g) {
            geologoGravado.escolhido = g->cbGeologo->currentText();
            // radioResponsavel[0] checked means the stored responsible person is a geologist.
            geologoGravado.geologo = g->radioResponsavel[0]->isChecked();
            geologoGravado.sigla = !g->txtsigla->isHidden();
            clica(g->cmdOK);
            if (Forms::isLoaded<frmGeologo>())
                g->cmdCancel_Click();
        }, &aberta);
        // linhaCom finds the row whose column 2 holds the key. Grid rows count from 1 (an empty
        // grid reports rows() of 1), so after six demo rows the new one is row 7.
        const int linha = linhaCom(principal->MSF_Afloramento, 2, QString::number(pk));
        QCOMPARE(linha, listaDemo.size() + 1);
        // A double click opens the stored outcrop, with the geologist dialog first.
        duploClique(principal->MSF_Afloramento, linha);
        QVERIFY(aberta);
    }
    SEM_CAIXAS(rec);
    QCOMPARE(geologoGravado.escolhido, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
    QVERIFY(geologoGravado.geologo);
    QVERIFY(!geologoGravado.sigla);
    aflo = Forms::loaded<frmAfloramento>();
    QVERIFY(aflo && aflo->isVisible());
    QVERIFY(!principal->isVisible());
    QCOMPARE(frmAfloramento::pk, pk);
    QVERIFY(!aflo->emEdicao());
    QVERIFY(aflo->fraRocha->isHidden());
    // The reopened outcrop is read-only until Edit is clicked.
    QVERIFY(!aflo->txtLatitude->isEnabled() && !aflo->txtToponimia->isEnabled());
    QCOMPARE(aflo->txtCodBrelvo->text(), QStringLiteral("AR-0010"));
    // Shown as typed, "20,25" without a sign, though stored as "-20.25"; the hemisphere is in
    // chkHNorte.
    QCOMPARE(aflo->txtLatitude->text(), QStringLiteral("20,25"));
    QVERIFY(!aflo->chkHNorte->isChecked());
    QCOMPARE(aflo->txtLongitude->text(), QStringLiteral("43,75"));
    QCOMPARE(aflo->txtAltitude->text(), QStringLiteral("1050"));
    QCOMPARE(aflo->cbDatum->currentText(), QStringLiteral("2 - Córrego Alegre"));
    QCOMPARE(aflo->txtBaseCart->text(), QStringLiteral("SF-23-X-A-III"));
    QCOMPARE(aflo->cbUF->currentText(), QStringLiteral("MG"));
    QCOMPARE(aflo->cbMunicipio->currentText(), QStringLiteral("Belo Horizonte"));
    QCOMPARE(aflo->txtData->text(), hoje);
    QCOMPARE(aflo->txtToponimia->text(), QStringLiteral("Serra da Moeda, mirante d'Oeste"));
    QCOMPARE(aflo->cbMet->currentText(), QStringLiteral("GPS de navegação"));
    QCOMPARE(aflo->txtErroLocacional->text(), QStringLiteral("Dezenas de metros (5 a 15 m)"));
    QCOMPARE(aflo->cbCC->currentText(), QStringLiteral("2401"));
    QCOMPARE(aflo->txtNumProjeto->text(), QStringLiteral("Projeto Quadrilátero Ferrífero"));
    QCOMPARE(aflo->cbTipoBrelvo->currentText(), QStringLiteral("Corte de estrada"));
    QCOMPARE(aflo->txtNotas->toPlainText(), QStringLiteral("Quartzito ferruginoso com lentes de hematita."));
    QVERIFY(aflo->cmdRochas->isEnabled());
    QVERIFY(!aflo->cmdContato->isEnabled()); // one rock: no contact to record yet

    // ---- "&Alterar": a new toponymy ----
    clica(aflo->cmdEdit);
    SEM_CAIXAS(rec);
    QVERIFY(aflo->emEdicao());
    QCOMPARE(aflo->txtCodBrelvo->text(), QStringLiteral("AR-0010")); // same responsible: same number
    // The rock list stays closed while the outcrop is being edited.
    QVERIFY(!aflo->cmdRochas->isEnabled());
    // redigita replaces the whole text of the box.
    redigita(aflo->txtToponimia, QStringLiteral("Serra da Moeda, trilha do mirante"));
    clica(aflo->cmdOK);
    SEM_CAIXAS(rec);
    QVERIFY(!aflo->emEdicao());
    QCOMPARE(aflo->txtToponimia->text(), QStringLiteral("Serra da Moeda, trilha do mirante"));
    QCOMPARE(aflo->txtBaseCart->text(), QStringLiteral("SF-23-X-A-III"));
    // The toponymy changes while the code and the sheet stay.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT AFLO_CAMPO || '|' || TOPONIMIA || '|' || COD_FOLHA"
                                               " FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                                {pk})->toString(),
             QStringLiteral("AR-0010|Serra da Moeda, trilha do mirante|%1").arg(kFolhaDemo));
    // Editing the outcrop neither adds nor drops its rock.
    QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk}), qint64(1));
    const QString toponimia = QStringLiteral("Serra da Moeda, trilha do mirante");

    // ---- "&Rochas": the list with the first rock ----
    clica(aflo->cmdRochas);
    SEM_CAIXAS(rec);
    frmRochas *rochas = Forms::loaded<frmRochas>();
    QVERIFY(rochas && rochas->isVisible());
    QVERIFY(!aflo->isVisible());
    QCOMPARE(rochas->txtCodBrelvo->text(), QString::number(pk));
    QCOMPARE(rochas->txtToponimia->text(), toponimia);
    QCOMPARE(linhas(rochas->grid), QStringList{QStringLiteral("%1|Granito|850").arg(rocha1)});

    // Open it and change its share.
    duploClique(rochas->grid, 1);
    SEM_CAIXAS(rec);
    frmIncluir_Rochas *rocha = Forms::loaded<frmIncluir_Rochas>();
    QVERIFY(rocha && rocha->isVisible());
    QVERIFY(!rochas->isVisible());
    QCOMPARE(rocha->txtCod->text(), QString::number(pk));
    QCOMPARE(rocha->txtToponimia->text(), toponimia);
    QCOMPARE(rocha->txtCodRocha->text(), QString::number(rocha1));
    QCOMPARE(rocha->cbRocha->currentText(), QStringLiteral("Granito"));
    QCOMPARE(rocha->txtCota->text(), QStringLiteral("850"));
    QCOMPARE(rocha->txtPorc_Rocha->text(), QStringLiteral("100"));
    QCOMPARE(rocha->cbGrauIntemperismo->currentText(), QStringLiteral("Pouco alterada"));
    QVERIFY(!rocha->cmdDelete->isEnabled()); // the outcrop's only rock
    // The rock form opens read-only; Edit must come before the share can be typed.
    clica(rocha->cmdEdit);
    redigita(rocha->txtPorc_Rocha, QStringLiteral("70"));
    clica(rocha->cmdSalvar);
    SEM_CAIXAS(rec);
    QVERIFY(!rocha->emEdicao());
    QCOMPARE(rocha->txtPorc_Rocha->text(), QStringLiteral("70"));
    // The new share is in the database, not just on screen.
    QCOMPARE(conta(QStringLiteral("SELECT PERCENTAGEM_RX_AFLORAMENTO FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"),
                   {rocha1}),
             qint64(70));
    // Leaving the rock form shows the rock list again.
    clica(rocha->cmdSair);
    QVERIFY(!Forms::isLoaded<frmIncluir_Rochas>());
    QVERIFY(rochas->isVisible());

    // A second rock at another elevation.
    clica(rochas->cmdIncluir);
    SEM_CAIXAS(rec);
    rocha = Forms::loaded<frmIncluir_Rochas>();
    QVERIFY(rocha && rocha->isVisible() && rocha->emEdicao());
    QVERIFY(!rochas->isVisible());
    QCOMPARE(rocha->txtCod->text(), QString::number(pk));
    QCOMPARE(rocha->txtCodRocha->text(), QString());
    rocha->cbRocha->setFocus();
    QTest::keyClicks(rocha->cbRocha, QStringLiteral("Basalto"));
    QCOMPARE(rocha->cbRocha->currentText(), QStringLiteral("Basalto"));
    QTest::keyClicks(rocha->txtCota, QStringLiteral("852.5"));
    // "." typed becomes "," on screen, while the database and the rock grid keep "852.5".
    QCOMPARE(rocha->txtCota->text(), QStringLiteral("852,5"));
    QTest::keyClicks(rocha->txtPorc_Rocha, QStringLiteral("60"));
    clica(rocha->cmdSalvar);
    SEM_CAIXAS(rec);
    // frmIncluir_Rochas::pk holds the key of the rock just saved.
    const qint64 rocha2 = frmIncluir_Rochas::pk;
    QVERIFY(rocha2 > rocha1);
    QVERIFY(!rocha->emEdicao());
    QCOMPARE(rocha->txtCodRocha->text(), QString::number(rocha2));
    QCOMPARE(rocha->txtCota->text(), QStringLiteral("852,5"));
    QVERIFY(rocha->cmdDelete->isEnabled()); // two rocks now
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP || '|' || COD_TIPO_ROCHA || '|' || COTA || '|'"
                                               " || PERCENTAGEM_RX_AFLORAMENTO FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"),
                                {rocha2})->toString(),
             QStringLiteral("%1|123|852.5|60").arg(pk));
    clica(rocha->cmdSair);
    QVERIFY(!Forms::isLoaded<frmIncluir_Rochas>());
    QVERIFY(rochas->isVisible());
    QCOMPARE(linhas(rochas->grid), (QStringList{QStringLiteral("%1|Granito|850").arg(rocha1),
                                                QStringLiteral("%1|Basalto|852.5").arg(rocha2)}));

    // Back to the outcrop: "&Contatos" is open now.
    clica(rochas->cmdSair);
    SEM_CAIXAS(rec);
    QVERIFY(!Forms::isLoaded<frmRochas>());
    QVERIFY(aflo->isVisible());
    QVERIFY(aflo->cmdContato->isEnabled());

    // ---- "&Contatos": a contact between the two rocks ----
    clica(aflo->cmdContato);
    SEM_CAIXAS(rec);
    frmContato *contatos = Forms::loaded<frmContato>();
    QVERIFY(contatos && contatos->isVisible());
    QVERIFY(!aflo->isVisible());
    QCOMPARE(contatos->txtCodBrelvo->text(), QString::number(pk));
    QCOMPARE(contatos->txtToponimia->text(), toponimia);
    // rows() of 1: no contact yet.
    QCOMPARE(contatos->grid->rows(), 1);
    // As with the geologist, the include dialog is driven and read inside the callback and checked
    // afterwards.
    struct {
        QString cod, toponimia;
        QStringList rochas;
        bool escolheu = false, gravou = false, listaVisivel = false;
        qint64 chave = 0;
    } contato;
    {
        bool aberta = false;
        quandoAberta<frmIncluir_Contato>([&](frmIncluir_Contato *f) {
            // Unlike the other lists, the contact list stays visible under its include dialog.
            contato.listaVisivel = contatos->isVisible();
            contato.cod = f->txtCod->text();
            contato.toponimia = f->txtToponimia->text();
            // entradas lists the combo's texts; the elevation appears with "," here.
            contato.rochas = entradas(f->cbRocha1);
            // The && stops at the first entry not found, leaving escolheu false.
            contato.escolheu = escolhe(f->cbContato, QStringLiteral("1   Concordante"))
                && escolhe(f->cbRocha1, QStringLiteral("101  Granito  1  11  Cota:850"))
                && escolhe(f->cbRocha2, QStringLiteral("123  Basalto  1  13  Cota:852,5"));
            clica(f->cmdSalvar);
            // A successful save leaves the dialog out of edit mode.
            contato.gravou = !f->emEdicao();
            contato.chave = frmIncluir_Contato::pk;
            // Sair unloads the dialog, which ends the click that opened it.
            clica(f->cmdSair);
        }, &aberta);
        clica(contatos->cmdIncluir);
        QVERIFY(aberta);
    }
    SEM_CAIXAS(rec);
    QVERIFY(contato.listaVisivel);
    QCOMPARE(contato.cod, QString::number(pk));
    QCOMPARE(contato.toponimia, toponimia);
    QCOMPARE(contato.rochas, (QStringList{QStringLiteral("101  Granito  1  11  Cota:850"),
                                          QStringLiteral("123  Basalto  1  13  Cota:852,5")}));
    QVERIFY(contato.escolheu);
    QVERIFY(contato.gravou);
    QVERIFY(!Forms::isLoaded<frmIncluir_Contato>());
    QCOMPARE(linhas(contatos->grid), QStringList{QStringLiteral("%1|Concordante").arg(contato.chave)});
    // The table had no contacts before, so the one row read back is this one.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP || '|' || COD_ROCHA1 || '|' || COD_ROCHA2"
                                               " || '|' || COD_TIPO_CONTATO FROM BV_RELACAO_CONTATO"))->toString(),
             QStringLiteral("%1|%2|%3|1").arg(pk).arg(rocha1).arg(rocha2));
    clica(contatos->cmdSair);
    QVERIFY(!Forms::isLoaded<frmContato>());
    QVERIFY(aflo->isVisible());

    // ---- "&Estruturas": one structure in the first rock ----
    clica(aflo->cmdEstrutural);
    SEM_CAIXAS(rec);
    frmEstruturas *estruturas = Forms::loaded<frmEstruturas>();
    QVERIFY(estruturas && estruturas->isVisible());
    QVERIFY(!aflo->isVisible());
    QCOMPARE(estruturas->txtCodBrelvo->text(), QString::number(pk));
    QCOMPARE(estruturas->grid->rows(), 1);
    struct {
        bool escolheu = false, gravou = false;
        QString tipo;
        qint64 chave = 0;
    } estrutura;
    {
        bool aberta = false;
        quandoAberta<frmIncluir_Estruturas>([&](frmIncluir_Estruturas *f) {
            f->cbEstrutura->setFocus();
            // "Xisto" typed completes to "Xistosidade" in the combo.
            QTest::keyClicks(f->cbEstrutura, QStringLiteral("Xisto"));
            estrutura.tipo = f->cbEstrutura->currentText();
            QTest::keyClicks(f->txtNomeEstrut, QStringLiteral("S1"));
            estrutura.escolheu = escolhe(f->cbRocha, QStringLiteral("101  Granito  1  11  Cota:850"))
                && escolhe(f->cbSentido, QStringLiteral("2   NE"));
            QTest::keyClicks(f->TxtAngulo, QStringLiteral("120"));
            QTest::keyClicks(f->TxtMergulho, QStringLiteral("35"));
            // Saves the structure with its rock, sense, angle and dip.
            clica(f->cmdSalvar);
            estrutura.gravou = !f->emEdicao();
            estrutura.chave = frmIncluir_Estruturas::pk;
            clica(f->cmdSair);
        }, &aberta);
        clica(estruturas->cmdIncluir);
        QVERIFY(aberta);
    }
    SEM_CAIXAS(rec);
    QCOMPARE(estrutura.tipo, QStringLiteral("Xistosidade"));
    QVERIFY(estrutura.escolheu);
    QVERIFY(estrutura.gravou);
    QCOMPARE(linhas(estruturas->grid), QStringList{QStringLiteral("%1|Xistosidade|S1").arg(estrutura.chave)});
    // COD_ESTRUTURA 5 belongs to "Xistosidade"; COD_TIPO_ROCHA holds the first rock's key, rocha1.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP || '|' || COD_ESTRUTURA || '|' || COD_TIPO_ROCHA"
                                               " || '|' || ANG_NORTE || '|' || MERGULHO_CAIMENTO || '|' || COD_SENTIDO"
                                               " FROM BV_ATITUDE_ESTRUTURAS"))->toString(),
             QStringLiteral("%1|5|%2|120|35|2").arg(pk).arg(rocha1));
    clica(estruturas->cmdSair);
    QVERIFY(!Forms::isLoaded<frmEstruturas>());
    QVERIFY(aflo->isVisible());

    // ---- "&Ilustrações": a photo from the camera folder ----
    QCOMPARE(aflo->cmdIlustracoes->text(), QStringLiteral("&Ilustrações"));
    // The illustrations window hides the outcrop window and starts empty.
    clica(aflo->cmdIlustracoes);
    SEM_CAIXAS(rec);
    frmIlustracoes *ilustracoes = Forms::loaded<frmIlustracoes>();
    QVERIFY(ilustracoes && ilustracoes->isVisible());
    QVERIFY(!aflo->isVisible());
    QCOMPARE(ilustracoes->grid->rows(), 1);
    struct {
        bool arquivo = false, preview = false, escolheu = false, gravou = false;
        qint64 chave = 0;
    } ilustracao;
    {
        bool aberta = false;
        quandoAberta<frmIncluir_Ilustracao>([&](frmIncluir_Ilustracao *f) {
            // The navigator is pointed at the camera folder, outside the program folder.
            f->navegador->setPasta(camera.path());
            ilustracao.arquivo = f->navegador->selecionaArquivo(QStringLiteral("afloramento.jpg"));
            // Selecting the file shows its preview.
            ilustracao.preview = !f->picIlustracao->pixmap().isNull();
            ilustracao.escolheu = escolhe(f->cbIlustracao, QStringLiteral("Fotografia do afloramento"));
            QTest::keyClicks(f->txtLegenda, QStringLiteral("Vista geral do corte, face leste"));
            clica(f->cmdSalvar);
            ilustracao.gravou = !f->emEdicao();
            ilustracao.chave = frmIncluir_Ilustracao::pk;
            clica(f->cmdSair);
        }, &aberta);
        clica(ilustracoes->cmdIncluir);
        QVERIFY(aberta);
    }
    SEM_CAIXAS(rec);
    QVERIFY(ilustracao.arquivo);
    QVERIFY(ilustracao.preview);
    QVERIFY(ilustracao.escolheu);
    QVERIFY(ilustracao.gravou);
    QCOMPARE(linhas(ilustracoes->grid),
             QStringList{QStringLiteral("%1|Fotografia do afloramento|afloramento.jpg").arg(ilustracao.chave)});
    // The copy saved into fotos/ must match the camera file byte for byte.
    const QString copia = QDir(fotos::pasta()).filePath(QStringLiteral("afloramento.jpg"));
    QCOMPARE(resumo(copia), resumo(foto));
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP || '|' || COD_TIPO_ILUSTRACAO || '|'"
                                               " || LEGENDA_ILUSTRACAO || '|' || NAME FROM BV_ILUSTRACOES"))->toString(),
             QStringLiteral("%1|1|Vista geral do corte, face leste|afloramento.jpg").arg(pk));
    // Opened again from the list: shown from fotos/, with its preview.
    struct {
        QString tipo, legenda, pasta, arquivo;
        bool preview = false, edicao = true;
    } guardada;
    {
        bool aberta = false;
        quandoAberta<frmIncluir_Ilustracao>([&](frmIncluir_Ilustracao *f) {
            guardada.tipo = f->cbIlustracao->currentText();
            guardada.legenda = f->txtLegenda->toPlainText();
            // Reopened, the navigator shows fotos/ and no longer the camera folder.
            guardada.pasta = f->navegador->pastaAtual();
            guardada.arquivo = f->navegador->arquivo();
            guardada.preview = !f->picIlustracao->pixmap().isNull();
            guardada.edicao = f->emEdicao();
            clica(f->cmdSair);
        }, &aberta);
        duploClique(ilustracoes->grid, 1);
        QVERIFY(aberta);
    }
    SEM_CAIXAS(rec);
    QCOMPARE(guardada.tipo, QStringLiteral("Fotografia do afloramento"));
    QCOMPARE(guardada.legenda, QStringLiteral("Vista geral do corte, face leste"));
    QCOMPARE(guardada.pasta, QDir(fotos::pasta()).absolutePath());
    QCOMPARE(guardada.arquivo, QStringLiteral("afloramento.jpg"));
    QVERIFY(guardada.preview);
    QVERIFY(!guardada.edicao);
    QVERIFY(!Forms::isLoaded<frmIncluir_Ilustracao>());
    QVERIFY(ilustracoes->isVisible());
    clica(ilustracoes->cmdSair);
    QVERIFY(!Forms::isLoaded<frmIlustracoes>());
    QVERIFY(aflo->isVisible());
    QVERIFY(!aflo->emEdicao());
    QCOMPARE(frmAfloramento::pk, pk);

    // ---- "A&pagar": confirmed, everything of the outcrop goes ----
    QCOMPARE(aflo->cmdDelete->text(), QStringLiteral("A&pagar"));
    // Delete asks one OK/Cancel question.
    clica(aflo->cmdDelete);
    // The rows are gone below, so the reply the recorder gave confirmed the delete.
    QCOMPARE(rec.textos(), QStringList{frmAfloramento::kPerguntaExcluir});
    QCOMPARE(rec.caixas[0].botoes, MsgBotoes::OkCancelar);
    // Clears the recorder, so later SEM_CAIXAS checks see only new boxes.
    rec.limpa();
    // After deleting, the outcrop window unloads and the list is back to the six demo rows.
    QVERIFY(!Forms::isLoaded<frmAfloramento>());
    QVERIFY(principal->isVisible());
    QCOMPARE(linhas(principal->MSF_Afloramento), listaDemo);
    QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk}),
             qint64(0));
    QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk}), qint64(0));
    // These whole tables are empty afterwards, so the demo rows hold no contacts, structures or
    // illustrations, and this outcrop's went with it.
    QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM BV_RELACAO_CONTATO")), qint64(0));
    QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM BV_ATITUDE_ESTRUTURAS")), qint64(0));
    QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM BV_ILUSTRACOES")), qint64(0));
    QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO")), qint64(8)); // the demo rows stay
    QCOMPARE(resumo(copia), resumo(foto)); // the photo stays in fotos/

    // ---- "&Sair" of the main window: backups of the three databases ----
    clica(principal->cmdSair);
    SEM_CAIXAS(rec);
    QCOMPARE(m_fins, 1);
    QVERIFY(Forms::carregadas().isEmpty());
    QVERIFY(!cnPrincipal.isOpen() && !cnRecMin.isOpen() && !cnPetrografia.isOpen());
    // Each name is the database's base name, then the stamp from init's fixed clock, then ".bak".
    const QStringList copias{QStringLiteral("brelvo_20032026_174503.bak"), QStringLiteral("petrografia_20032026_174503.bak"),
                             QStringLiteral("recmin_20032026_174503.bak")};
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("backup"))).entryList(QDir::Files, QDir::Name), copias);
    // Snapshots of the databases: the same schema and rows, not the same bytes.
    for (const QString &b : {QStringLiteral("brelvo"), QStringLiteral("petrografia"), QStringLiteral("recmin")})
        QCOMPARE(copias_teste::conteudoBanco(pasta.caminho(QStringLiteral("backup/%1_20032026_174503.bak").arg(b))),
                 copias_teste::conteudoBanco(pasta.caminho(QStringLiteral("bd/%1.db").arg(b))));
    {
        // Opens the backup itself to check its rows.
        db::Connection copia;
        copia.open(pasta.caminho(QStringLiteral("backup/brelvo_20032026_174503.bak")));
        QCOMPARE(copia.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toInt(), 8);
        // The deleted outcrop took its rocks along; the demo outcrops keep theirs.
        QCOMPARE(copia.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk})->toInt(),
                 0);
        // Every rock in the backup belongs to an outcrop in it, so no rock of the deleted outcrop
        // is left behind.
        QCOMPARE(copia.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS"))->toInt(),
                 copia.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS r JOIN BV_CADASTRO_LOCALIZACAO a"
                                             " ON a.COD_AFLORAMENTO_TEMP = r.COD_AFLORAMENTO_TEMP"))->toInt());
        // Without this the check above would also pass with no rocks at all.
        QVERIFY(copia.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS"))->toInt() > 0);
    }
#undef SEM_CAIXAS
}

// The .moc include after it is needed because TstPercurso, with Q_OBJECT, is declared in this
// source file.
BRELVO_TEST_MAIN(TstPercurso)
#include "tst_percurso.moc"
