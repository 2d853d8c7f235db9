// Ore bodies of a resource: the measure rules, the record's checks and
// stored numbers, the list, the record beside the list, and the rows of the
// resource's four lists going with the resource.
#include "ApoioListasRecurso.h"
#include "RegrasListasRecurso.h"
#include "frmGeom.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {
// Texts of the three refusals: non-numeric input, azimuth out of range and angle out of range.
const QString kNumerico = QStringLiteral("Campo numérico.");
const QString kAzimute = QStringLiteral("AZIMUTE fora do intervalo.");
const QString kAngulo = QStringLiteral("ÂNGULO fora do intervalo.");

// Inserts a body directly. Length and azimuth default to NULL, and REL_ESTMIN is set to the empty
// string that soNome shows the form storing.
qint64 insereCorpo(qint64 recurso, const QString &nome, const QVariant &comprimento = {}, const QVariant &azimute = {})
{
    return insereRm(QStringLiteral("INSERT INTO RM_GEOMETRIA (COD_REC_MIN, NM_CORPO, COMPRIMENTO, AZ_CAIMENTO, REL_ESTMIN) "
                                   "VALUES (?1, ?2, ?3, ?4, '')"),
                    {recurso, nome, comprimento, azimute});
}

// Key -1 opens the record empty, as for a new body.
frmIncluir_Geom &novo() { return abreRegistro<frmGeom, frmIncluir_Geom>(-1); }

// Looks up a measure box by object name, so data rows can name boxes as strings. An unknown name
// gives a null pointer.
QLineEdit *caixaDe(frmIncluir_Geom &f, const QString &nome) { return f.findChild<QLineEdit *>(nome); }

// Maps a box name to its stored column. For an unknown name QHash::value returns a null pointer,
// which fromLatin1 turns into an empty column name.
const char *colunaDe(const QString &caixa)
{
    static const QHash<QString, const char *> colunas{
        {"txtComprim", "COMPRIMENTO"}, {"txtEspess", "ESPESSURA"}, {"txtArea", "AREA"},
        {"txtProfun", "PROFUNDIDADE"}, {"txtCapeam", "CAPEAMENTO"}, {"txtAzimute", "AZ_CAIMENTO"},
        {"txtAngulo", "ANG_CAIMENTO"}};
    return colunas.value(caixa);
}
} // namespace

class TstGeometria : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteRecurso> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<AmbienteRecurso>(); }
    void cleanup() { amb.reset(); }

    void medida_data();
    void medida();
    void gravaMedida_data();
    void gravaMedida();
    void ordemDasVerificacoes_data();
    void ordemDasVerificacoes();
    void soNome();
    void alteraCorpo();
    void apagaCorpo();
    void lista();
    void aoLado();
    void exclusaoEmCascata_data();
    void exclusaoEmCascata();
};

void TstGeometria::medida_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("faixa"); // 0 none, 1 azimuth, 2 angle
    QTest::addColumn<QString>("mensagem"); // empty: accepted
    QTest::addColumn<QVariant>("valor");
    // Empty or blank text is accepted as NULL. The decimal separator is the comma, so "2.5",
    // "1.234" and "1e3" are refused as non-numeric, while ",5" reads as 0.5.
    QTest::newRow("vazia") << "" << 0 << "" << QVariant();
    QTest::newRow("brancos") << "   " << 0 << "" << QVariant();
    QTest::newRow("vírgula") << "2,5" << 0 << "" << QVariant(2.5);
    QTest::newRow("só fração") << ",5" << 0 << "" << QVariant(0.5);
    QTest::newRow("negativa") << "-3" << 0 << "" << QVariant(-3.0);
    QTest::newRow("letras") << "abc" << 0 << kNumerico << QVariant();
    QTest::newRow("ponto") << "2.5" << 0 << kNumerico << QVariant();
    QTest::newRow("milhar") << "1.234" << 0 << kNumerico << QVariant();
    QTest::newRow("expoente") << "1e3" << 0 << kNumerico << QVariant();
    // Upper bounds are inclusive: 360 passes the azimuth check but 360,5 fails. A negative azimuth
    // is accepted.
    QTest::newRow("azimute 360") << "360" << 1 << "" << QVariant(360.0);
    QTest::newRow("azimute 361") << "361" << 1 << kAzimute << QVariant();
    QTest::newRow("azimute 360,5") << "360,5" << 1 << kAzimute << QVariant();
    QTest::newRow("azimute negativo") << "-10" << 1 << "" << QVariant(-10.0);
    QTest::newRow("azimute letras") << "abc" << 1 << kNumerico << QVariant();
    QTest::newRow("ângulo 90") << "90" << 2 << "" << QVariant(90.0);
    QTest::newRow("ângulo 91") << "91" << 2 << kAngulo << QVariant();
    QTest::newRow("ângulo 90,01") << "90,01" << 2 << kAngulo << QVariant();
    // Without a range, 361 is accepted as a plain length.
    QTest::newRow("comprimento 361") << "361" << 0 << "" << QVariant(361.0);
}

void TstGeometria::medida()
{
    QFETCH(QString, texto);
    QFETCH(int, faixa);
    QFETCH(QString, mensagem);
    QFETCH(QVariant, valor);
    // Selects the range given to confereMedida. Null means only the number format is checked.
    const FaixaMedida *f = faixa == 1 ? &kFaixaAzimute : faixa == 2 ? &kFaixaAngulo : nullptr;
    const std::optional<RecusaEntrada> r = confereMedida(texto, f);
    if (mensagem.isEmpty()) {
        QVERIFY(!r);
        // For accepted text, valorMedida yields the stored value: blank becomes null, and "2,5"
        // becomes 2.5.
        const db::Value v = valorMedida(texto);
        QCOMPARE(v.isNull(), valor.isNull());
        if (!valor.isNull())
            QCOMPARE(v.toDouble(), valor.toDouble());
    } else {
        QVERIFY(r);
        QCOMPARE(r->mensagem, mensagem);
        // Every refusal asks for the box to be emptied.
        QVERIFY(r->esvazia);
    }
}

// gravado and mostrado are read only when the row is saved. Refused rows carry 0.0 and an empty
// text.
void TstGeometria::gravaMedida_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem"); // empty: saved
    QTest::addColumn<double>("gravado");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("comprimento 2,5") << "txtComprim" << "2,5" << "" << 2.5 << "2,5";
    QTest::newRow("espessura inteira") << "txtEspess" << "10" << "" << 10.0 << "10";
    QTest::newRow("área abc") << "txtArea" << "abc" << kNumerico << 0.0 << "";
    QTest::newRow("profundidade negativa") << "txtProfun" << "-5" << "" << -5.0 << "-5";
    QTest::newRow("capeamento ponto") << "txtCapeam" << "1.5" << kNumerico << 0.0 << "";
    QTest::newRow("azimute 360") << "txtAzimute" << "360" << "" << 360.0 << "360";
    QTest::newRow("azimute 361") << "txtAzimute" << "361" << kAzimute << 0.0 << "";
    QTest::newRow("azimute abc") << "txtAzimute" << "abc" << kNumerico << 0.0 << "";
    QTest::newRow("ângulo 90") << "txtAngulo" << "90" << "" << 90.0 << "90";
    QTest::newRow("ângulo 91") << "txtAngulo" << "91" << kAngulo << 0.0 << "";
    QTest::newRow("ângulo 45,25") << "txtAngulo" << "45,25" << "" << 45.25 << "45,25";
}

void TstGeometria::gravaMedida()
{
    QFETCH(QString, caixa);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(double, gravado);
    QFETCH(QString, mostrado);
    frmIncluir_Geom &f = novo();
    // The form is shown because the refusal cases compare its focus widget.
    f.show();
    // A name is set so that the name check, which runs first (see ordemDasVerificacoes), does not
    // refuse.
    f.txtNomCorpo->setText(QStringLiteral("Corpo Norte"));
    QLineEdit *box = caixaDe(f, caixa);
    box->setText(texto);
    const bool salvo = f.Confirmar();
    if (!mensagem.isEmpty()) {
        QVERIFY(!salvo);
        QCOMPARE(rec().textos(), QStringList{mensagem});
        // A refusal shows an information box, empties and focuses the box, and keeps the record in
        // insert mode (acao 1) with nothing stored.
        QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
        QCOMPARE(box->text(), QString());
        QCOMPARE(f.focusWidget(), box);
        QVERIFY(f.emEdicao());
        QCOMPARE(frmIncluir_Geom::acao, 1);
        QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_GEOMETRIA")), 0);
        return;
    }
    // On an unexpected refusal, the recorded messages are joined by "|" in the failure text.
    QVERIFY2(salvo, qPrintable(rec().textos().join('|')));
    const qint64 k = frmIncluir_Geom::pk;
    QVERIFY(k > 0);
    const QString col = QString::fromLatin1(colunaDe(caixa));
    const QString sql = QStringLiteral("SELECT %1 FROM RM_GEOMETRIA WHERE COD_GEOMETRIA = ?1 AND COD_REC_MIN = ?2").arg(col);
    // SQLite typeof must report "real", so even a whole number such as 10 is stored as a floating
    // value. The table holds only this row here.
    QCOMPARE(valorRm(QStringLiteral("SELECT typeof(%1) FROM RM_GEOMETRIA").arg(col)).toString(), QStringLiteral("real"));
    QCOMPARE(valorRm(sql, {k, amb->recurso}).toDouble(), gravado);
    // The box shows the value back with a comma and no trailing zeros: 10 as "10", 45.25 as
    // "45,25".
    QCOMPARE(box->text(), mostrado);
    QCOMPARE(f.txtCodGeom->text(), QString::number(k));
    QCOMPARE(f.txtCodRecMin->text(), QString::number(amb->recurso));
    QVERIFY(!f.emEdicao());
    // After a save acao is -1, whereas a new record has acao 1 (see soNome).
    QCOMPARE(frmIncluir_Geom::acao, -1);
}

void TstGeometria::ordemDasVerificacoes_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("caixas");  // box=text pairs
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // Each row fills several invalid fields. The message and focus show which check runs first:
    // name before measures, length before angle, azimuth before angle, capeamento before azimuth.
    // A name of blanks counts as missing.
    QTest::newRow("nome antes das medidas") << "  " << QStringList{"txtComprim=x"}
                                             << "O preenchimento do campo NOME DO CORPO é obrigatório." << "txtNomCorpo";
    QTest::newRow("comprimento antes do ângulo") << "A" << QStringList{"txtAngulo=95", "txtComprim=x"} << kNumerico << "txtComprim";
    QTest::newRow("azimute antes do ângulo") << "A" << QStringList{"txtAzimute=400", "txtAngulo=x"} << kAzimute << "txtAzimute";
    QTest::newRow("capeamento antes do azimute") << "A" << QStringList{"txtAzimute=400", "txtCapeam=1.0"} << kNumerico << "txtCapeam";
}

void TstGeometria::ordemDasVerificacoes()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, caixas);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    frmIncluir_Geom &f = novo();
    f.show();
    f.txtNomCorpo->setText(nome);
    for (const QString &par : caixas)
        caixaDe(f, par.section('=', 0, 0))->setText(par.section('=', 1));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    // Focus lands on the field whose check refused.
    QCOMPARE(f.focusWidget()->objectName(), foco);
    // Only the refused box was emptied.
    for (const QString &par : caixas) {
        const QString nomeCaixa = par.section('=', 0, 0);
        // In the name case the focused field is not among the pairs, so every measure box keeps
        // its text.
        QCOMPARE(caixaDe(f, nomeCaixa)->text(), nomeCaixa == foco ? QString() : par.section('=', 1));
    }
    QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_GEOMETRIA")), 0);
}

void TstGeometria::soNome()
{
    frmIncluir_Geom &f = novo();
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Geometria"));
    QCOMPARE(f.txtCodRecMin->text(), QString::number(amb->recurso));
    // Before a new record is saved, pk is 0 and acao is 1.
    QCOMPARE(frmIncluir_Geom::pk, 0);
    QCOMPARE(frmIncluir_Geom::acao, 1);
    f.txtNomCorpo->setText(QStringLiteral("Lente 3"));
    QVERIFY(f.Confirmar());
    // A name alone stores NULL in all seven measures and an empty REL_ESTMIN.
    QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_GEOMETRIA WHERE COD_REC_MIN = ?1 AND NM_CORPO = 'Lente 3' "
                                    "AND COMPRIMENTO IS NULL AND ESPESSURA IS NULL AND AREA IS NULL AND PROFUNDIDADE IS NULL "
                                    "AND CAPEAMENTO IS NULL AND AZ_CAIMENTO IS NULL AND ANG_CAIMENTO IS NULL AND REL_ESTMIN = ''"),
                     {amb->recurso}),
             1);
    QVERIFY(rec().caixas.isEmpty());
}

void TstGeometria::alteraCorpo()
{
    const qint64 k = insereCorpo(amb->recurso, QStringLiteral("Filão A"), 100.0, 12.5);
    const qint64 alheio = insereCorpo(amb->outro, QStringLiteral("Filão B"), 7.0);
    frmIncluir_Geom &f = abreRegistro<frmGeom, frmIncluir_Geom>(k);
    QCOMPARE(frmIncluir_Geom::pk, k);
    QCOMPARE(f.txtNomCorpo->text(), QStringLiteral("Filão A"));
    // Stored 100.0 and 12.5 show as "100" and "12,5". The unset angle shows empty.
    QCOMPARE(f.txtComprim->text(), QStringLiteral("100"));
    QCOMPARE(f.txtAzimute->text(), QStringLiteral("12,5"));
    QCOMPARE(f.txtAngulo->text(), QString());
    f.Alterar();
    f.txtAngulo->setText(QStringLiteral("45,5"));
    // Clearing a box during an edit stores NULL, not zero.
    f.txtComprim->clear();
    QVERIFY(f.Confirmar());
    QCOMPARE(valorRm(QStringLiteral("SELECT ANG_CAIMENTO FROM RM_GEOMETRIA WHERE COD_GEOMETRIA = ?1"), {k}).toDouble(), 45.5);
    QVERIFY(valorRm(QStringLiteral("SELECT COMPRIMENTO FROM RM_GEOMETRIA WHERE COD_GEOMETRIA = ?1"), {k}).isNull());
    QCOMPARE(f.txtAngulo->text(), QStringLiteral("45,5"));
    // The other resource's body keeps its length, and the update keeps the key.
    QCOMPARE(valorRm(QStringLiteral("SELECT COMPRIMENTO FROM RM_GEOMETRIA WHERE COD_GEOMETRIA = ?1"), {alheio}).toDouble(), 7.0);
    QCOMPARE(frmIncluir_Geom::pk, k);
}

void TstGeometria::apagaCorpo()
{
    const qint64 k = insereCorpo(amb->recurso, QStringLiteral("Filão A"));
    frmIncluir_Geom &f = abreRegistro<frmGeom, frmIncluir_Geom>(k);
    f.Apagar();
    // The confirmation question is recorded and the row is gone, so the recorder's answer leads on
    // to deletion.
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(contaRm(QStringLiteral("SELECT count(*) FROM RM_GEOMETRIA")), 0);
    QVERIFY(Forms::loaded<frmIncluir_Geom>());
    // After deletion pk is -1 and the record stays open with cleared fields and out of edit mode.
    QCOMPARE(frmIncluir_Geom::pk, -1);
    QCOMPARE(f.txtNomCorpo->text(), QString());
    QVERIFY(!f.emEdicao());
    // Drops earlier messages so that only Alterar's refusal is compared.
    rec().limpa();
    f.Alterar();
    QCOMPARE(rec().textos(), QStringList{"Não há item selecionado."});
    // The list drops the row when the record closes.
    frmGeom &l = *Forms::loaded<frmGeom>();
    // The list still shows the deleted key while the record is open.
    QCOMPARE(colunaGrid(l.grid, 1), QStringList{QString::number(k)});
    f.Sair();
    QCOMPARE(l.grid->rows(), 1);
}

void TstGeometria::lista()
{
    const qint64 a = insereCorpo(amb->recurso, QStringLiteral("Corpo A"), 12.5);
    insereCorpo(amb->outro, QStringLiteral("Alheio"), 3.0);
    const qint64 b = insereCorpo(amb->recurso, QStringLiteral("Corpo B"));
    const qint64 c = insereCorpo(amb->recurso, QStringLiteral("Corpo C"), 100.0);
    frmGeom &l = abreLista<frmGeom>();
    QCOMPARE(l.windowTitle(), QStringLiteral("Geometria "));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Geom"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Geometria"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir uma geometria."));
    // Row 0 holds the headings with a blank column 0. Data rows follow in key order.
    QCOMPARE((QStringList{l.grid->textMatrix(0, 0), l.grid->textMatrix(0, 1), l.grid->textMatrix(0, 2), l.grid->textMatrix(0, 3)}),
             (QStringList{"", "Nº", "Nome", "Comprimento (m)"}));
    QCOMPARE(colunaGrid(l.grid, 1), (QStringList{QString::number(a), QString::number(b), QString::number(c)}));
    QCOMPARE(colunaGrid(l.grid, 2), (QStringList{"Corpo A", "Corpo B", "Corpo C"}));
    // Lengths show with a comma and whole numbers without decimals. A NULL length shows as an
    // empty cell.
    QCOMPARE(colunaGrid(l.grid, 3), (QStringList{"12,5", "", "100"}));
}

void TstGeometria::aoLado()
{
    const qint64 a = insereCorpo(amb->recurso, QStringLiteral("Corpo A"));
    const qint64 b = insereCorpo(amb->recurso, QStringLiteral("Corpo B"));
    confereAoLado<frmGeom, frmIncluir_Geom>(
        *amb, a, b, [](frmIncluir_Geom &r) { return r.txtCodGeom; },
        [](frmIncluir_Geom &r) -> std::function<QString()> {
            // The change made in the record is a new length. The reader returns that box's text.
            r.txtComprim->setText(QStringLiteral("7,5"));
            return [&r] { return r.txtComprim->text(); };
        });
}

void TstGeometria::exclusaoEmCascata_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("insercao"); // ?1 = the resource
    // One row per table that holds rows of a resource. The check below applies to each table in
    // turn.
    QTest::newRow("geometria") << "RM_GEOMETRIA" << "INSERT INTO RM_GEOMETRIA (COD_REC_MIN, NM_CORPO) VALUES (?1, 'C')";
    QTest::newRow("ganga") << "RM_GANGA" << "INSERT INTO RM_GANGA (COD_REC_MIN, COD_MINERAL_MINERIO) VALUES (?1, 6)";
    QTest::newRow("metalogenia") << "RM_METALOGENIA"
                                 << "INSERT INTO RM_METALOGENIA (COD_REC_MIN, COD_TIPOLOGIA) VALUES (?1, 1)";
    QTest::newRow("processo") << "RM_PROCESSO_DNPM"
                              << "INSERT INTO RM_PROCESSO_DNPM (COD_REC_MIN, ANO_PROCESSO_DNPM, PROCESSO_DNPM) VALUES (?1, 2010, 815)";
}

void TstGeometria::exclusaoEmCascata()
{
    QFETCH(QString, tabela);
    QFETCH(QString, insercao);
    // Two rows for this resource and one for the other. The delete must remove exactly this
    // resource's rows.
    insereRm(insercao, {amb->recurso});
    insereRm(insercao, {amb->recurso});
    insereRm(insercao, {amb->outro});
    // A row of no stored resource is refused.
    QVERIFY_THROWS_EXCEPTION(std::exception, cnRecMin.exec(insercao, {amb->outro + 100}));
    // Deleting the resource row in SQL alone removes its rows in the child table and leaves the
    // other resource's single row.
    cnRecMin.exec(QStringLiteral("DELETE FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"), {amb->recurso});
    const QString conta = QStringLiteral("SELECT count(*) FROM %1 WHERE COD_REC_MIN = ?1").arg(tabela);
    QCOMPARE(contaRm(conta, {amb->recurso}), 0);
    QCOMPARE(contaRm(conta, {amb->outro}), 1);
}

QTEST_MAIN(TstGeometria)
#include "tst_geometria.moc"
