// The percentage of a cement and the 100 % rule of its description, without
// a window: the typed text alone, then over stored descriptions and cements.

#include "ApoioMicroscopia.h"
#include "Conexoes.h"
#include "RegrasCimento.h"

#include <QtTest>

using namespace micro_teste;

// Data-driven tests for the cement percentage rules, run against the database with no window open.
// The rules are split into three parts. lePercentualCimento reads a typed text by itself.
// confereCimento weighs a valid value against the shares stored for one description, and
// mensagemCimento maps each failure to the text the user sees. The helpers in the anonymous
// namespace build a stored description of either rule, with its cements, and every data row
// rebuilds its AmbienteLamina in init and releases it in cleanup.
Q_DECLARE_METATYPE(FalhaCimento)
Q_DECLARE_METATYPE(RegraCimento)

namespace {
// A siliciclastic description of the section with its matrix share (NULL:
// no matrix).
qint64 insereSiliciclastica(const QVariant &matriz)
{
    // The roundness, sorting and sphericity codes are fixed at 1, and the matrix share is bound as
    // ?2, so a null QVariant stores NULL.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_ARREDONDAMENTO, "
                                      "COD_SELECAO, COD_ESFERICIDADE, NUM_PERCENTUAL_MATRIZ) VALUES (?1, 1, 1, 1, ?2)"),
                       {kLamina, matriz});
    // The generated key becomes the description key that the cements of this rule point to.
    return cnPetrografia.lastInsertId();
}

// A fragmentary-matrix description, and a siliciclastic one under the
// same key whose matrix share must not count for it.
qint64 insereFragMatriz(const QVariant &matrizAlheia)
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA, COD_NATUREZA_MATRIZ) "
                                      "VALUES (?1, 1)"),
                       {kLamina});
    const qint64 k = cnPetrografia.lastInsertId();
    // The siliciclastic row is forced onto the fragmentary row's key k, so a rule that looked up a
    // matrix share by key would find matrizAlheia. The "frag: matriz não conta" row shows it does
    // not: with 90 stored here, 60 + 30 + 10 still passes.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_MICRO_SED_SILICI, COD_LAMINA, "
                                      "COD_ARREDONDAMENTO, COD_SELECAO, COD_ESFERICIDADE, NUM_PERCENTUAL_MATRIZ) "
                                      "VALUES (?1, ?2, 1, 1, 1, ?3)"),
                       {k, kLamina, matrizAlheia});
    // The returned key is shared by both rows, and the cements are attached to it.
    return k;
}

// Inserts one cement share under a description and returns its key, which totalDaDescricao keeps
// so it can name a stored cement as the one being edited. Siliciclastic cements go through
// insereCimento. Fragmentary ones go to PET_ROCHA_FRAG_CIMENTO, linked by COD_MICRO_ROCHA_FRAG,
// with nature 1.
qint64 insereCimentoDe(RegraCimento regra, qint64 descricao, double percentual)
{
    if (regra == RegraCimento::Siliciclastica)
        return insereCimento(descricao, percentual);
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_ROCHA_FRAG_CIMENTO (COD_MICRO_ROCHA_FRAG, "
                                      "COD_NATUREZA_CIMENTO, NUM_PERC_CIMENTO) VALUES (?1, 1, ?2)"),
                       {descricao, percentual});
    return cnPetrografia.lastInsertId();
}

// For the fragmentary rule, matriz is not that description's own share; it becomes the share of
// the siliciclastic row stored under the same key.
qint64 insereDescricao(RegraCimento regra, const QVariant &matriz)
{
    return regra == RegraCimento::Siliciclastica ? insereSiliciclastica(matriz) : insereFragMatriz(matriz);
}
} // namespace

// Test class whose slots pair each data function with the function that runs its rows.
class TstRegrasCimento : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteLamina> amb;

private slots:
    // Qt calls init before each row of every test, so each row starts with its own AmbienteLamina.
    void init() { amb = std::make_unique<AmbienteLamina>(); }
    void cleanup() { amb.reset(); }

    void percentualDigitado_data();
    void percentualDigitado();
    void totalDaDescricao_data();
    void totalDaDescricao();
    void mensagens_data();
    void mensagens();
    void leituraQueFalha();
};

// The accepted texts are whole numbers from 1 to 100, after surrounding blanks are trimmed, with
// leading zeros and a plus sign allowed. A number outside that range is still read: 101 carries
// its value with AcimaDoValor, and 0 and -5 carry theirs with Invalido. A comma, a dot, an
// exponent or a bare sign makes the text NaoNumerico, and blanks alone count as Vazio.
void TstRegrasCimento::percentualDigitado_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<FalhaCimento>("falha");
    QTest::addColumn<qint64>("valor");
    QTest::newRow("100") << "100" << FalhaCimento::Nenhuma << qint64(100);
    QTest::newRow("1") << "1" << FalhaCimento::Nenhuma << qint64(1);
    QTest::newRow("com brancos") << " 7 " << FalhaCimento::Nenhuma << qint64(7);
    QTest::newRow("zeros à esquerda") << "007" << FalhaCimento::Nenhuma << qint64(7);
    QTest::newRow("sinal +") << "+5" << FalhaCimento::Nenhuma << qint64(5);
    QTest::newRow("101") << "101" << FalhaCimento::AcimaDoValor << qint64(101);
    QTest::newRow("0") << "0" << FalhaCimento::Invalido << qint64(0);
    QTest::newRow("-5") << "-5" << FalhaCimento::Invalido << qint64(-5);
    QTest::newRow("decimal com vírgula") << "2,5" << FalhaCimento::NaoNumerico << qint64(0);
    QTest::newRow("decimal com ponto") << "2.5" << FalhaCimento::NaoNumerico << qint64(0);
    QTest::newRow("expoente") << "1e2" << FalhaCimento::NaoNumerico << qint64(0);
    QTest::newRow("letras") << "abc" << FalhaCimento::NaoNumerico << qint64(0);
    QTest::newRow("sinal só") << "-" << FalhaCimento::NaoNumerico << qint64(0);
    QTest::newRow("brancos") << "   " << FalhaCimento::Vazio << qint64(0);
    QTest::newRow("vazio") << "" << FalhaCimento::Vazio << qint64(0);
}

void TstRegrasCimento::percentualDigitado()
{
    QFETCH(QString, texto);
    QFETCH(FalhaCimento, falha);
    QFETCH(qint64, valor);
    const PercentualCimento p = lePercentualCimento(texto);
    QCOMPARE(p.falha, falha);
    // The value is checked only when a number was read, so the zeros in the NaoNumerico and Vazio
    // rows are placeholders.
    if (falha != FalhaCimento::NaoNumerico && falha != FalhaCimento::Vazio)
        QCOMPARE(p.valor, valor);
}

// Each row stores one description of the given rule with its cements. It then types texto, either
// as a new cement or as a replacement for the stored cement at index editado, and expects the
// failure named in falha.
void TstRegrasCimento::totalDaDescricao_data()
{
    QTest::addColumn<RegraCimento>("regra");
    QTest::addColumn<QVariant>("matriz");           // siliciclastic only; NULL: no matrix
    QTest::addColumn<QList<double>>("cimentos");    // the description's stored cements
    QTest::addColumn<int>("editado");               // index into cimentos; -1: a new cement
    QTest::addColumn<QString>("texto");
    QTest::addColumn<FalhaCimento>("falha");

    const auto F = RegraCimento::FragMatriz;
    const auto S = RegraCimento::Siliciclastica;
    const QVariant semMatriz;
    const auto ok = FalhaCimento::Nenhuma;
    const auto soma = FalhaCimento::Soma;
    const QList<double> c6030{60, 30};

    // 60 + 30 + 10 = 100 is allowed, while typing 11 makes 101 and fails with Soma.
    QTest::newRow("frag: 60+30, novo 10") << F << semMatriz << c6030 << -1 << "10" << ok;
    QTest::newRow("frag: 60+30, novo 11") << F << semMatriz << c6030 << -1 << "11" << soma;
    // When editing index 0, the typed 70 replaces the stored 60 rather than adding to it, giving
    // 70 + 30 = 100. Typing 71 gives 101.
    QTest::newRow("frag: 60 -> 70") << F << semMatriz << c6030 << 0 << "70" << ok;
    QTest::newRow("frag: 60 -> 71") << F << semMatriz << c6030 << 0 << "71" << soma;
    // A lone cement raised to 100 passes, because its own stored 80 is left out of the sum.
    QTest::newRow("frag: único 80 -> 100") << F << semMatriz << QList<double>{80} << 0 << "100" << ok;
    QTest::newRow("frag: único 80 mantido") << F << semMatriz << QList<double>{80} << 0 << "80" << ok;
    QTest::newRow("frag: sem cimentos, 100") << F << semMatriz << QList<double>{} << -1 << "100" << ok;
    QTest::newRow("frag: matriz não conta") << F << QVariant(90) << c6030 << -1 << "10" << ok;
    // A stored decimal sum is rounded half to even: 90,5 -> 90.
    QTest::newRow("frag: soma 90,5 arredondada") << F << semMatriz << QList<double>{60.5, 30} << -1 << "10" << ok;
    // 61,5 + 30 = 91,5 rounds half to even up to 92, and 92 + 9 = 101 fails.
    QTest::newRow("frag: soma 91,5 arredondada") << F << semMatriz << QList<double>{61.5, 30} << -1 << "9" << soma;
    // The text check comes first: 101 fails with AcimaDoValor, not Soma, even though 60 + 30 + 101
    // also exceeds 100.
    QTest::newRow("frag: a checagem do texto vem antes") << F << semMatriz << c6030 << -1 << "101"
                                                         << FalhaCimento::AcimaDoValor;

    const QList<double> c3020{30, 20};
    // For the siliciclastic rule the matrix joins the sum: 40 + 30 + 20 + 10 = 100 passes, and 11
    // makes 101.
    QTest::newRow("sil: matriz 40 + 30 + 20, novo 10") << S << QVariant(40) << c3020 << -1 << "10" << ok;
    QTest::newRow("sil: matriz 40 + 30 + 20, novo 11") << S << QVariant(40) << c3020 << -1 << "11" << soma;
    // 40 + 40 + 20 = 100 passes once the stored 30 is replaced by 40.
    QTest::newRow("sil: 30 -> 40") << S << QVariant(40) << c3020 << 0 << "40" << ok;
    QTest::newRow("sil: 30 -> 41") << S << QVariant(40) << c3020 << 0 << "41" << soma;
    // A NULL matrix adds nothing: 70 + 30 already fills 100, so even 1 more fails.
    QTest::newRow("sil: sem matriz, 70 + 30, novo 1") << S << semMatriz << QList<double>{70, 30} << -1 << "1" << soma;
    QTest::newRow("sil: sem matriz, 70, novo 30") << S << semMatriz << QList<double>{70} << -1 << "30" << ok;
    QTest::newRow("sil: único mantido, matriz 40") << S << QVariant(40) << QList<double>{60} << 0 << "60" << ok;
    QTest::newRow("sil: único 60 -> 61, matriz 40") << S << QVariant(40) << QList<double>{60} << 0 << "61" << soma;
    // The matrix share counts as stored, decimals whole.
    QTest::newRow("sil: matriz 40,5, novo 10") << S << QVariant(40.5) << c3020 << -1 << "10" << soma;
    QTest::newRow("sil: matriz 40,5, novo 9") << S << QVariant(40.5) << c3020 << -1 << "9" << ok;
    // A 100 % matrix leaves no room for any cement, even with none stored.
    QTest::newRow("sil: matriz 100, novo 1") << S << QVariant(100) << QList<double>{} << -1 << "1" << soma;
}

void TstRegrasCimento::totalDaDescricao()
{
    QFETCH(RegraCimento, regra);
    QFETCH(QVariant, matriz);
    QFETCH(QList<double>, cimentos);
    QFETCH(int, editado);
    QFETCH(QString, texto);
    QFETCH(FalhaCimento, falha);

    // Another description, before and after, full of cements: never counts.
    const qint64 antes = insereDescricao(regra, 90);
    insereCimentoDe(regra, antes, 100);
    // The description under test sits between the two neighbours, so its key lies between theirs.
    const qint64 descricao = insereDescricao(regra, matriz);
    QList<qint64> chaves;
    for (double c : cimentos)
        chaves << insereCimentoDe(regra, descricao, c);
    // A neighbour holding two 100 % cements would make any shared sum fail, so this row proves the
    // sum is limited to the description under test.
    const qint64 depois = insereDescricao(regra, 90);
    insereCimentoDe(regra, depois, 100);
    insereCimentoDe(regra, depois, 100);

    // Key 0 marks a new cement. Otherwise, the key of the stored cement being edited lets
    // confereCimento leave that cement's stored share out of the sum.
    const qint64 chave = editado >= 0 ? chaves[editado] : 0;
    QCOMPARE(confereCimento(cnPetrografia, regra, texto, descricao, chave), falha);
}

// Maps each failure to its message. Only Soma differs by rule, since the siliciclastic text names
// the matrix, and Nenhuma gives an empty string.
void TstRegrasCimento::mensagens_data()
{
    QTest::addColumn<RegraCimento>("regra");
    QTest::addColumn<FalhaCimento>("falha");
    QTest::addColumn<QString>("mensagem");
    const auto F = RegraCimento::FragMatriz;
    const auto S = RegraCimento::Siliciclastica;
    QTest::newRow("vazio") << F << FalhaCimento::Vazio << "O campo PERCENTAGEM CIMENTO é obrigatório.";
    QTest::newRow("não numérico") << S << FalhaCimento::NaoNumerico << "Campo numérico.";
    QTest::newRow("acima") << F << FalhaCimento::AcimaDoValor << "PERCENTAGEM CIMENTO acima do valor.";
    QTest::newRow("inválido") << S << FalhaCimento::Invalido << "O valor do campo PERCENTAGEM CIMENTO é inválido.";
    QTest::newRow("soma frag") << F << FalhaCimento::Soma << "Soma %cimento excedeu 100%.";
    QTest::newRow("soma sil") << S << FalhaCimento::Soma << "Soma %matriz + %cimento excedeu 100%.";
    QTest::newRow("nenhuma") << S << FalhaCimento::Nenhuma << "";
}

void TstRegrasCimento::mensagens()
{
    QFETCH(RegraCimento, regra);
    QFETCH(FalhaCimento, falha);
    QFETCH(QString, mensagem);
    QCOMPARE(mensagemCimento(regra, falha), mensagem);
}

void TstRegrasCimento::leituraQueFalha()
{
    // A valid percentage needs the stored shares; an unreadable table is
    // an error for the caller, never a pass.
    const qint64 d = insereSiliciclastica(40);
    // someTabela is applied to the table that holds the matrix share, so reading the shares for
    // the "10" row cannot succeed.
    someTabela(QStringLiteral("PET_MICRO_SED_SILICICLASTICA"));
    bool lancou = false;
    try {
        confereCimento(cnPetrografia, RegraCimento::Siliciclastica, QStringLiteral("10"), d, 0);
    } catch (const std::exception &) {
        lancou = true;
    }
    // The read failure must surface as an exception, not as a pass or as a failure value.
    QVERIFY(lancou);
    // The text's own checks need no table.
    QCOMPARE(confereCimento(cnPetrografia, RegraCimento::Siliciclastica, QStringLiteral("2,5"), d, 0),
             FalhaCimento::NaoNumerico);
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstRegrasCimento)
#include "tst_regras_cimento.moc"
