// Password hashes: the PBKDF2-HMAC-SHA256 routine against published
// vectors and against Qt's and OpenSSL's own, the stored format readable
// both ways, and the hashing of many users across threads.
#include "Senha.h"
#include "db/Database.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QTemporaryDir>
#include <QtTest>
#include <openssl/evp.h>

namespace {

// Derives the key with OpenSSL's PKCS5_PBKDF2_HMAC over SHA-256, a third implementation to compare
// against. When the call does not return 1 an empty array comes back, so a failure shows up as a
// hex mismatch in the test rather than as a crash.
QByteArray openssl(const QByteArray &senha, const QByteArray &sal, int iteracoes, int tamanho)
{
    // Sized before the call because OpenSSL writes exactly tamanho bytes into the buffer it is
    // handed; with tamanho 33 this is a 33-byte buffer filled in place.
    QByteArray saida(tamanho, '\0');
    if (PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), tamanho, reinterpret_cast<unsigned char *>(saida.data()))
        != 1)
        return {};
    // The zero bytes from construction are all overwritten when the call succeeds.
    return saida;
}

// The stored format read as any PBKDF2 implementation would.
bool confereComQt(const QString &senha, const QString &armazenada)
{
    // The stored text is "pbkdf2-sha256$iterations$salt-hex$key-hex", so a valid one splits into
    // exactly four fields.
    const QStringList p = armazenada.split(QLatin1Char('$'));
    // Any other field count or tag is rejected before decoding, so a truncated text never reaches
    // the derivation.
    if (p.size() != 4 || p[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    // The key length asked of Qt comes from the stored key itself: 64 hex characters decode to 32
    // bytes and ask for 32, so the check holds whatever length was stored.
    const QByteArray esperado = QByteArray::fromHex(p[3].toLatin1());
    // Independent of Senha.h: Qt's own derivation with the stored count and salt must reproduce
    // the stored key byte for byte.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(),
                                              QByteArray::fromHex(p[2].toLatin1()), p[1].toInt(), esperado.size())
        == esperado;
}

} // namespace

class TstSenha : public QObject {
    Q_OBJECT
private slots:
    void vetoresPublicados_data();
    void vetoresPublicados();
    void igualAoQtEOpenSsl_data();
    void igualAoQtEOpenSsl();
    void formatoLidoNosDoisSentidos();
    void variosUsuariosEmParalelo();
    void prazoPassadoNadaFaz();
    void senhaArmazenada_data();
    void senhaArmazenada();
    void protegeSenhaDeUmUsuario();
};

void TstSenha::vetoresPublicados_data()
{
    QTest::addColumn<QByteArray>("senha");
    QTest::addColumn<QByteArray>("sal");
    QTest::addColumn<int>("iteracoes");
    // Given as hex, so its length is twice the byte count the test asks for.
    QTest::addColumn<QByteArray>("chave"); // hex
    QTest::newRow("1 iteração") << QByteArray("password") << QByteArray("salt") << 1
                                << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("2 iterações") << QByteArray("password") << QByteArray("salt") << 2
                                 << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096 iterações") << QByteArray("password") << QByteArray("salt") << 4096
                                    << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // Two output blocks.
    QTest::newRow("64 bytes") << QByteArray("passwd") << QByteArray("salt") << 1
                              << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
}

void TstSenha::vetoresPublicados()
{
    QFETCH(QByteArray, senha);
    QFETCH(QByteArray, sal);
    QFETCH(int, iteracoes);
    QFETCH(QByteArray, chave);
    // The requested length is half the hex length: the 128 characters of the "64 bytes" row ask
    // for 64 bytes, which takes two SHA-256 output blocks.
    QCOMPARE(pbkdf2Sha256(senha, sal, iteracoes, int(chave.size() / 2)).toHex(), chave);
}

void TstSenha::igualAoQtEOpenSsl_data()
{
    QTest::addColumn<QByteArray>("senha");
    QTest::addColumn<QByteArray>("sal");
    QTest::addColumn<int>("iteracoes");
    QTest::addColumn<int>("tamanho");
    // One 16-byte salt for most rows, the same length new hashes store.
    const QByteArray sal16 = QByteArray::fromHex("00ff10ee20dd30cc40bb50aa60997088");
    QTest::newRow("como guardado") << QByteArray("gnaisse-bandado-31") << sal16 << 20000 << 32;
    // Empty password and, on the next row, empty salt must come out as the other two
    // implementations compute them, with no special case.
    QTest::newRow("senha vazia") << QByteArray() << sal16 << 1000 << 32;
    QTest::newRow("sal vazio") << QByteArray("xisto") << QByteArray() << 1000 << 32;
    QTest::newRow("acentos em UTF-8") << QStringLiteral("ação-ígnea").toUtf8() << sal16 << 3 << 32;
    // 64 bytes is exactly the SHA-256 block size used by HMAC; the 65-byte row next goes over it,
    // where HMAC hashes the key first, and the 300-byte row goes well past it.
    QTest::newRow("senha de um bloco") << QByteArray(64, 'k') << sal16 << 5 << 32;
    QTest::newRow("senha maior que um bloco") << QByteArray(65, 'k') << sal16 << 5 << 32;
    QTest::newRow("senha muito longa") << QByteArray(300, 'z') << sal16 << 5 << 32;
    QTest::newRow("sal longo") << QByteArray("quartzito") << QByteArray(100, '\x5a') << 7 << 32;
    // Key lengths 1, 33 and 100 cut the last block short: 33 bytes take two blocks and keep one
    // byte of the second, 100 take four (3 × 32 = 96, plus 4).
    QTest::newRow("chave curta") << QByteArray("itabirito") << sal16 << 10 << 1;
    QTest::newRow("chave de 33 bytes") << QByteArray("itabirito") << sal16 << 10 << 33;
    QTest::newRow("chave de 100 bytes") << QByteArray("itabirito") << sal16 << 10 << 100;
}

void TstSenha::igualAoQtEOpenSsl()
{
    QFETCH(QByteArray, senha);
    QFETCH(QByteArray, sal);
    QFETCH(int, iteracoes);
    QFETCH(int, tamanho);
    const QByteArray nosso = pbkdf2Sha256(senha, sal, iteracoes, tamanho);
    // Length checked first, so a short output fails plainly before the hex comparisons.
    QCOMPARE(nosso.size(), tamanho);
    QCOMPARE(nosso.toHex(), QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha, sal, iteracoes, tamanho).toHex());
    QCOMPARE(nosso.toHex(), openssl(senha, sal, iteracoes, tamanho).toHex());
}

void TstSenha::formatoLidoNosDoisSentidos()
{
    // A hash made now is read by any PBKDF2 implementation from its fields...
    const QString novo = hashSenha(QStringLiteral("filito-cinza"));
    // New hashes carry the tag and an iteration count of 20000 at the start.
    QVERIFY(novo.startsWith(QLatin1String("pbkdf2-sha256$20000$")));
    // Field 2 is the salt as hex: 32 characters.
    QCOMPARE(novo.split(QLatin1Char('$')).at(2).size(), 32); // 16 bytes of salt
    QVERIFY(confereComQt(QStringLiteral("filito-cinza"), novo));
    // One letter's case changed must fail, which shows the key is compared and not only the
    // format.
    QVERIFY(!confereComQt(QStringLiteral("filito-cinzA"), novo));
    // ... and a hash stored earlier (through Qt) still lets its user in,
    // whatever iteration count it carries.
    for (int iteracoes : {20000, 1000, 35000}) {
        // The salt stays fixed while only the count changes, so acceptance at each count shows
        // confereSenha takes the count from the text rather than assuming 20000.
        const QByteArray sal = QByteArray::fromHex("a1b2c3d4e5f60718293a4b5c6d7e8f90");
        // Built with Qt alone, not with hashSenha, standing for a hash stored before this code
        // made them.
        const QString antigo = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                                   .arg(iteracoes)
                                   .arg(QString::fromLatin1(sal.toHex()),
                                        QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(
                                            QCryptographicHash::Sha256, "milonito", sal, iteracoes, 32).toHex()));
        QVERIFY2(confereSenha(QStringLiteral("milonito"), antigo), qPrintable(antigo));
        QVERIFY(!confereSenha(QStringLiteral("milonita"), antigo));
    }
}

void TstSenha::variosUsuariosEmParalelo()
{
    // More users than cores, so every thread takes several.
    std::vector<QString> senhas;
    // 37 distinct passwords, senha-0 to senha-36.
    for (int i = 0; i < 37; ++i)
        senhas.push_back(QStringLiteral("senha-%1").arg(i));
    // One hash per input, in input order: the loop pairs hashes[i] with senhas[i].
    const std::vector<QString> hashes = hashSenhas(senhas);
    QCOMPARE(hashes.size(), senhas.size());
    QSet<QString> sais;
    for (size_t i = 0; i < senhas.size(); ++i) {
        QVERIFY2(confereSenha(senhas[i], hashes[i]), qPrintable(senhas[i]));
        // The neighbour wraps around: for i = 36 the password senha-0 is tried against hash 36 and
        // must fail.
        QVERIFY(!confereSenha(senhas[(i + 1) % senhas.size()], hashes[i]));
        // Field 2 of each hash is its salt.
        sais.insert(hashes[i].section(QLatin1Char('$'), 2, 2));
    }
    // 37 distinct salts, so no two hashes share one, whichever thread made them.
    QCOMPARE(sais.size(), int(senhas.size()));
    // An empty list gives an empty result.
    QVERIFY(hashSenhas({}).empty());
}

void TstSenha::prazoPassadoNadaFaz()
{
    // Past the deadline no hash is made: each place is left empty, for the
    // caller to see which passwords are still in clear.
    const std::vector<QString> hashes = hashSenhas({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                                   QDeadlineTimer(0));
    // QDeadlineTimer(0) has already expired, yet the result still has one place per input.
    QCOMPARE(hashes.size(), size_t(3));
    for (const QString &h : hashes)
        QVERIFY(h.isEmpty());
}

// What the login compares: a hash as a hash, a senha from before hashing as
// the text it is; never a hash's own text as a password.
void TstSenha::senhaArmazenada_data()
{
    QTest::addColumn<QString>("armazenada");
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<bool>("aceita");
    QTest::addColumn<bool>("emClaro");
    // Made once and used by three rows, each of which is accepted or not only through
    // confereSenhaArmazenada.
    const QString hash = hashSenha(QStringLiteral("segredo"));
    QTest::newRow("em claro, igual") << "segredo" << "segredo" << true << true;
    QTest::newRow("em claro, outra") << "segredo" << "segreda" << false << true;
    QTest::newRow("em claro, começo dela") << "segredo" << "segred" << false << true;
    QTest::newRow("em claro, mais longa") << "segredo" << "segredo1" << false << true;
    QTest::newRow("em claro com maiúscula") << "Segredo" << "segredo" << false << true;
    QTest::newRow("em claro, acentos") << "pé-de-moleque" << "pé-de-moleque" << true << true;
    // An empty stored text counts as clear text, and a non-empty typed text does not match it.
    QTest::newRow("vazia") << "" << "segredo" << false << true;
    QTest::newRow("hash, a senha") << hash << "segredo" << true << false;
    QTest::newRow("hash, outra") << hash << "segreda" << false << false;
    // The hash's own text typed as the password is refused.
    QTest::newRow("hash, o próprio texto") << hash << hash << false << false;
    // A text with the hash tag but only three fields is neither clear text nor accepted, so it
    // cannot be matched by typing it.
    QTest::newRow("hash malformado, o próprio texto") << "pbkdf2-sha256$1$ab" << "pbkdf2-sha256$1$ab" << false << false;
}

void TstSenha::senhaArmazenada()
{
    QFETCH(QString, armazenada);
    QFETCH(QString, digitada);
    QFETCH(bool, aceita);
    QFETCH(bool, emClaro);
    // The clear-text classification is checked on its own, apart from acceptance.
    QCOMPARE(senhaEmClaro(armazenada), emClaro);
    QCOMPARE(confereSenhaArmazenada(digitada, armazenada), aceita);
}

// The login's own write: that user's row only, and only while it still holds
// the text the login compared.
void TstSenha::protegeSenhaDeUmUsuario()
{
    QTemporaryDir dir;
    db::Connection cn;
    // The true flag lets open create the file; without it, opening a missing file throws (see
    // tst_shared's bancoArquivoInexistenteNaoCria).
    cn.open(dir.filePath(QStringLiteral("u.db")), true);
    cn.exec(QStringLiteral("CREATE TABLE BV_USUARIOS (usuario TEXT, senha TEXT, cod_base INTEGER)"));
    // ANA and BIA share a password, so BIA's row shows that only the given rowid is changed.
    cn.exec(QStringLiteral("INSERT INTO BV_USUARIOS VALUES ('ANA', 'segredo', 1), ('BIA', 'segredo', 2), ('CIA', 'nova', 3)"));

    // Argument 1 is the rowid and the text is what the login compared; the stored value still
    // equals it, so it is hashed and true comes back.
    QVERIFY(protegeSenhaUsuario(cn, 1, QStringLiteral("segredo")));
    const QString ana = cn.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE rowid = 1"))->toString();
    QVERIFY2(confereSenha(QStringLiteral("segredo"), ana), qPrintable(ana));
    QCOMPARE(cn.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE rowid = 2"))->toString(), QStringLiteral("segredo"));
    // A refresh replaced CIA's password after the login read it: kept.
    QVERIFY(!protegeSenhaUsuario(cn, 3, QStringLiteral("antiga")));
    QCOMPARE(cn.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE rowid = 3"))->toString(), QStringLiteral("nova"));
    // Neither the write nor the refusal leaves a transaction open.
    QVERIFY(!cn.inTransaction());
}

QTEST_GUILESS_MAIN(TstSenha)
#include "tst_senha.moc"
