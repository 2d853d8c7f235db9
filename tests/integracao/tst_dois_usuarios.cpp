// Two users on one program folder, each a process of its own, as two OS
// users running the program: user A opens a demo row and types; user B (this
// same executable, started as the other user) opens the same row, saves its
// change and leaves; then A confirms. Different fields: both kept. The same
// field: one box for A, nothing of A written. A row B deleted: one box, no
// row. A composed value (the latitude, from its box) changed by one and a
// plain field by the other: both kept; an outcrop's cost centre changed by
// one and its number by the other: both kept, the samples follow the
// number; the coordinates changed by both (a
// datum there, a longitude here): one box naming what B changed. Two new outcrops with one field number
// at once: B's save lands between A's checks and A's write, and A's is refused.
#include "db/Borda.h"
#include "ApoioPercurso.h"
#include "Auxiliares.h"
#include "LookupCombo.h"
#include "PastaPrograma.h"
#include "PrazoTeste.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <sqlite3.h>

using namespace percurso_teste;

namespace {

const char *const kPapelOutro = "BRELVO_TESTE_OUTRO_USUARIO";
const char *const kPastaOutro = "BRELVO_TESTE_PASTA_COMUM";
const QString kNumeroNovo = QStringLiteral("AR-0099");

void focoSai(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// The window of a case, opened on the demo row as the user reaches it.
RecordWindow *abre(const QString &janela)
{
    qint64 aflo = 0, rocha = 0;
    if (janela == QLatin1String("afloramento"))
        return abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
    if (janela.startsWith(QLatin1String("afloramento:")))
        return abreAfloramentoDemo(janela.section(QLatin1Char(':'), 1), &aflo);
    if (janela == QLatin1String("rocha"))
        return abreRochaDemo(QStringLiteral("AR-0005"), QStringLiteral("Arenito"), &aflo, &rocha);
    return nullptr;
}

// A new outcrop that passes every check, numbered kNumeroNovo.
frmAfloramento &abreNovo()
{
    strUsuario = QStringLiteral("DEMO");
    strBaseUsuario = QStringLiteral("206232130");
    frmAfloramento::pk = -1;
    frmAfloramento::acao = -1;
    frmAfloramento &f = Forms::get<frmAfloramento>();
    // As the geologist dialog confirms it for the window.
    f.defineResponsavel({1, QStringLiteral("AR"), false});
    f.txtCodBrelvo->setText(kNumeroNovo);
    f.txtLatitude->setText(QStringLiteral("20,25"));
    f.txtLongitude->setText(QStringLiteral("43,75"));
    focoSai(f.txtLongitude);
    SelecionaCombo(f.cbDatum, 1);
    SelecionaCombo(f.cbUF, 31);
    SelecionaCombo(f.cbMunicipio, 3106200);
    f.txtToponimia->setText(QStringLiteral("Serra do Curral"));
    SelecionaCombo(f.cbMet, 1);
    SelecionaCombo(f.cbCC, 1);
    SelecionaCombo(f.cbTipoBrelvo, 11);
    f.txtNotas->setPlainText(QStringLiteral("Quartzito ferruginoso."));
    SelecionaCombo(f.cbRocha, 101);
    f.txtCota->setText(QStringLiteral("12,5"));
    f.txtPorc_Rocha->setText(QStringLiteral("100"));
    return f;
}

// "txtX=texto" sets a box; "cbX=*" takes another entry of a list;
// "txtX+=1" appends to the box and leaves it (the outcrop's sheet rule runs).
void digita(RecordWindow &f, const QString &mudancas)
{
    for (const QString &m : mudancas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const bool soma = m.contains(QLatin1String("+="));
        const QString nome = m.section(QLatin1Char(soma ? '+' : '='), 0, 0);
        const QString texto = m.section(QLatin1Char('='), 1);
        QWidget *w = f.findChild<QWidget *>(nome);
        if (!w)
            qFatal("sem %s", qPrintable(nome));
        if (auto *c = qobject_cast<LookupCombo *>(w)) {
            c->setCurrentIndex(c->currentIndex() == 1 ? 2 : 1);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            p->setPlainText(texto);
        } else if (auto *t = qobject_cast<QLineEdit *>(w)) {
            t->setText(soma ? t->text() + texto : texto);
            focoSai(t);
        }
    }
}

// The other user: this executable started again on the same folder. It
// opens the case's window, does its part and prints the boxes it met.
int outroUsuario()
{
    const QStringList papel = qEnvironmentVariable(kPapelOutro).split(QLatin1Char('|'));
    setPastaPrograma(qEnvironmentVariable(kPastaOutro));
    ConectaPrincipal();
    ConectaRecMin();
    ConectaPetrografia();
    iniciaPercurso();
    MessageRecorder rec;
    bool ok = false;
    if (papel.value(0) == QLatin1String("novo")) {
        ok = abreNovo().Confirmar();
    } else if (RecordWindow *f = abre(papel.value(0))) {
        if (papel.value(1) == QLatin1String("apaga")) {
            f->Apagar();
            ok = true;
        } else {
            f->cmdEdit->click();
            digita(*f, papel.value(1));
            ok = f->Confirmar();
        }
    }
    // One line a box.
    for (const QString &t : rec.textos())
        printf("%s\n", qPrintable(QString(t).replace(QLatin1Char('\n'), QLatin1String("\\n"))));
    encerraPercurso();
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    return ok ? 0 : 1;
}

// Runs the other user to its end; its boxes, or a failure.
QStringList executaOutro(const QString &papel, bool *ok)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPapelOutro), papel);
    env.insert(QString::fromLatin1(kPastaOutro), pastaPrograma());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {});
    *ok = p.waitForStarted(prazoTeste(10000)) && p.waitForFinished(prazoTeste(120000))
          && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs `acao` when this process's main connection is about to open a write
// transaction (before it takes the lock), once.
std::function<void()> g_antesDaTrava;
int rastreio(unsigned, void *, void *p, void *)
{
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(p));
    if (g_antesDaTrava && sql && qstrcmp(sql, "BEGIN IMMEDIATE") == 0) {
        auto acao = std::move(g_antesDaTrava);
        g_antesDaTrava = nullptr;
        acao();
    }
    return 0;
}

QString valor(const QString &sql, const db::Params &p = {})
{
    const auto v = cnPrincipal.scalar(sql, p);
    return v ? (v->isNull() ? QStringLiteral("NULL") : v->toString()) : QStringLiteral("(nenhuma)");
}

QString colunasDe(const QString &janela, qint64 chave, const QStringList &colunas)
{
    const bool aflo = janela.startsWith(QLatin1String("afloramento"));
    QStringList l;
    for (const QString &c : colunas)
        l << valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                       .arg(c, aflo ? QStringLiteral("BV_CADASTRO_LOCALIZACAO") : QStringLiteral("BV_ROCHAS"),
                            aflo ? QStringLiteral("COD_AFLORAMENTO_TEMP") : QStringLiteral("COD_ROCHA_TEMP")),
                   {chave});
    return l.join(QLatin1Char('|'));
}

} // namespace

class TstDoisUsuarios : public QObject {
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

    void ambosNaMesmaLinha_data();
    void ambosNaMesmaLinha();
    void mesmoNumeroAoMesmoTempo();
};

void TstDoisUsuarios::ambosNaMesmaLinha_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("meu");     // A's typing
    QTest::addColumn<QString>("outro");   // B's typing, or "apaga"
    QTest::addColumn<QString>("colunas"); // what is compared, "|"-joined
    QTest::addColumn<QString>("caixa");   // A's box: "" (saved), "excluido", the fields named, or its text

    QTest::newRow("afloramento: campos diferentes")
        << "afloramento" << "txtToponimia=Topo editado por A" << "txtDimensao=77" << "DIMENSAO_M|TOPONIMIA" << "";
    QTest::newRow("afloramento: mesmo campo")
        << "afloramento" << "txtDimensao=55;txtToponimia=Topo de A" << "txtDimensao=77" << "DIMENSAO_M|TOPONIMIA"
        << "Dimensão do afloramento";
    QTest::newRow("afloramento: apagado")
        << "afloramento" << "txtToponimia=Topo de A" << "apaga" << "TOPONIMIA" << "excluido";
    QTest::newRow("afloramento: composto aqui, simples lá")
        << "afloramento" << "txtLatitude+=7" << "txtToponimia=Topo de B" << "LATITUDE|WGS_LAT|TOPONIMIA" << "";
    QTest::newRow("afloramento: simples aqui, composto lá")
        << "afloramento" << "txtToponimia=Topo de A" << "txtLatitude+=7" << "LATITUDE|WGS_LAT|TOPONIMIA" << "";
    // The coordinates are one unit; the box tells what the other user
    // changed from what both changed.
    QTest::newRow("afloramento: os dois no composto")
        << "afloramento" << "txtLatitude+=3" << "txtLatitude+=7" << "LATITUDE|WGS_LAT" << "Latitude";
    QTest::newRow("afloramento: datum lá, longitude aqui")
        << "afloramento" << "txtLongitude+=3" << "cbDatum=*" << "COD_DATUM|LONGITUDE|WGS_LAT|WGS_LON"
        << "Outro usuário alterou este registro depois que ele foi aberto nesta tela. Campos alterados pelo outro "
           "usuário: Datum. Eles são gravados junto com os campos alterados nesta tela: Longitude. Nada foi gravado. "
           "Use \"Cancelar\" para ver o registro como está gravado agora.";
    // B renumbers the outcrop while A changes its cost centre: the samples
    // follow B's number.
    QTest::newRow("afloramento: centro de custo aqui, número lá")
        << "afloramento:AR-0005" << "cbCC=*" << "txtCodBrelvo=AR-0077"
        << "AFLO_CAMPO|COD_CENTRO_DE_CUSTO|(SELECT group_concat(a.NUM_CAMPO_AMOSTRA, ',') FROM BV_AMOSTRAS_COLETADAS a"
           " JOIN BV_ROCHAS r ON r.COD_ROCHA_TEMP = a.COD_ROCHA_TEMP"
           " WHERE r.COD_AFLORAMENTO_TEMP = BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP)"
        << "";
    QTest::newRow("rocha: campos diferentes")
        << "rocha" << "txtDimensao=7" << "cbGranulacao=*" << "DIMENSAO_M|COD_GRANULACAO" << "";
    QTest::newRow("rocha: mesmo campo")
        << "rocha" << "txtDimensao=7" << "txtDimensao=9" << "DIMENSAO_M|COD_GRANULACAO" << "Dimensão";
}

void TstDoisUsuarios::ambosNaMesmaLinha()
{
    QFETCH(QString, janela);
    QFETCH(QString, meu);
    QFETCH(QString, outro);
    QFETCH(QString, colunas);
    QFETCH(QString, caixa);
    const QStringList cols = colunas.split(QLatin1Char('|'));

    RecordWindow *f = abre(janela);
    QVERIFY(f);
    const qint64 chave = f->chaveAtual();
    SEM_CAIXAS(*rec);
    const QString lido = colunasDe(janela, chave, cols);
    f->cmdEdit->click();
    QVERIFY(f->emEdicao());
    digita(*f, meu);
    SEM_CAIXAS(*rec);

    // The main list A came from, read before B's delete.
    frmMain *principal = caixa == QLatin1String("excluido") ? &Forms::get<frmMain>() : nullptr;
    const auto naLista = [&] {
        return linhas(principal->MSF_Afloramento).filter(QRegularExpression(QStringLiteral("^AR-0001\\|"))).size();
    };
    if (principal)
        QCOMPARE(naLista(), 1);

    // B's save, start to end, while A types.
    bool ok = false;
    const QStringList caixasOutro = executaOutro(janela + QLatin1Char('|') + outro, &ok);
    QVERIFY2(ok, qPrintable(caixasOutro.join(QLatin1Char('|'))));
    // B met no box but its own delete question.
    QCOMPARE(caixasOutro, outro == QLatin1String("apaga")
                              ? QStringList{QString(frmAfloramento::kPerguntaExcluir).replace(QLatin1Char('\n'), QLatin1String("\\n"))}
                              : QStringList());
    const QString deB = colunasDe(janela, chave, cols);
    if (outro != QLatin1String("apaga"))
        QVERIFY2(deB != lido, qPrintable(deB));

    const bool gravou = f->Confirmar();
    const QString depois = colunasDe(janela, chave, cols);
    if (caixa.isEmpty()) {
        SEM_CAIXAS(*rec);
        QVERIFY(gravou);
        // Each column holds A's change or B's: nothing of B's undone.
        const QStringList l = lido.split(QLatin1Char('|')), b = deB.split(QLatin1Char('|')),
                          d = depois.split(QLatin1Char('|'));
        bool algumDeA = false;
        for (int i = 0; i < cols.size(); ++i) {
            if (b[i] != l[i])
                QVERIFY2(d[i] == b[i], qPrintable(cols[i] + QStringLiteral(": ") + lido + " / " + deB + " / " + depois));
            else if (d[i] != l[i])
                algumDeA = true;
        }
        QVERIFY2(algumDeA, qPrintable(depois));
        return;
    }
    QVERIFY(!gravou);
    if (caixa == QLatin1String("excluido")) {
        // The box says the window closes; it does, without asking about the
        // typing, and the main list no longer shows the row.
        QCOMPARE(rec->textos(), QStringList{kMsgExcluidoPorOutro + QStringLiteral(" A tela será fechada.")});
        QCOMPARE(depois, deB);
        QVERIFY(!Forms::loaded<frmAfloramento>());
        QCOMPARE(frmAfloramento::pk, qint64(-1));
        QCOMPARE(naLista(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                       {chave}),
                 QStringLiteral("0"));
        return;
    }
    // A field's own name: changed on both sides; a whole text: a unit.
    QCOMPARE(rec->textos(), QStringList{caixa.startsWith(QStringLiteral("Outro usuário")) ? caixa
                                                                                         : kMsgAlteradoPorOutro.arg(caixa)});
    QCOMPARE(depois, deB); // nothing of A's written, nothing inserted
    QVERIFY(f->emEdicao());
    rec->limpa();
    // "Cancela&r" shows the row as stored now.
    f->Cancelar();
    QVERIFY(!f->emEdicao());
    f->cmdEdit->click();
    QVERIFY(f->Confirmar()); // untouched: saved as stored, no word
    SEM_CAIXAS(*rec);
    QCOMPARE(colunasDe(janela, chave, cols), deB);
}

void TstDoisUsuarios::mesmoNumeroAoMesmoTempo()
{
    frmAfloramento &f = abreNovo();
    SEM_CAIXAS(*rec);
    // B saves the same number after A's own checks passed, right before A's
    // write transaction opens.
    QStringList caixasOutro;
    bool ok = false;
    g_antesDaTrava = [&] { caixasOutro = executaOutro(QStringLiteral("novo"), &ok); };
    sqlite3_trace_v2(cnPrincipal.handle(), SQLITE_TRACE_STMT, rastreio, nullptr);
    const bool gravou = f.Confirmar();
    sqlite3_trace_v2(cnPrincipal.handle(), 0, nullptr, nullptr);
    QVERIFY2(!g_antesDaTrava, "the save opened no write transaction");
    QVERIFY2(ok, qPrintable(caixasOutro.join(QLatin1Char('|'))));
    QCOMPARE(caixasOutro, QStringList());
    QVERIFY(!gravou);
    QCOMPARE(rec->textos(), QStringList{frmAfloramento::kMsgNumeroExiste});
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE AFLO_CAMPO = ?1"), {kNumeroNovo}),
             QStringLiteral("1"));
    QVERIFY(f.emEdicao());
}

int main(int argc, char **argv)
{
    AplicacaoComBorda app(argc, argv);
    if (qEnvironmentVariableIsSet(kPapelOutro))
        return outroUsuario();
    TstDoisUsuarios t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dois_usuarios.moc"
