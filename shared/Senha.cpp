/*
 * Derives, formats and checks password hashes in the "pbkdf2-sha256$iterations$salt$hash" form.
 * pbkdf2Sha256 does the HMAC itself: the key's inner and outer states are prepared once and copied
 * for every round. hashSenha and confereSenha wrap it in that text form. hashSenhas spreads the
 * hashing of many passwords over threads under a deadline. protegeSenhasUsuarios reads the clear
 * texts of BV_USUARIOS, hashes them that way and writes what is ready in one transaction.
 */
#include "Senha.h"

#include "db/Database.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

// SHA256_Transform (one compression on a state) is what makes the loop
// below fast; OpenSSL 3 marks the low-level interface deprecated, not gone.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace {
const QString kPrefixo = QStringLiteral("pbkdf2-sha256$");
constexpr int kIteracoes = 20000;
constexpr int kTamanhoChave = 32;

// SHA-256's digest is its state words written big-endian. So after one Transform on an already
// padded block, these 32 bytes are the finished digest, with no Final call.
void estadoEmBytes(const SHA256_CTX &c, unsigned char *saida)
{
    for (int i = 0; i < 8; ++i) {
        saida[4 * i] = static_cast<unsigned char>(c.h[i] >> 24);
        saida[4 * i + 1] = static_cast<unsigned char>(c.h[i] >> 16);
        saida[4 * i + 2] = static_cast<unsigned char>(c.h[i] >> 8);
        saida[4 * i + 3] = static_cast<unsigned char>(c.h[i]);
    }
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray &senha, const QByteArray &sal, int iteracoes, int tamanho)
{
    // A non-positive count or size gives an empty array rather than a key.
    if (iteracoes <= 0 || tamanho <= 0)
        return {};
    // HMAC's key block: the password, or its digest when longer than a block.
    unsigned char chave[SHA256_CBLOCK] = {};
    if (senha.size() > SHA256_CBLOCK)
        SHA256(reinterpret_cast<const unsigned char *>(senha.constData()), size_t(senha.size()), chave);
    else
        std::memcpy(chave, senha.constData(), size_t(senha.size()));
    // HMAC's inner and outer pads, absorbed once into interno and externo. Every HMAC below copies
    // these states instead of hashing the key block again.
    unsigned char pad[SHA256_CBLOCK];
    SHA256_CTX interno, externo;
    for (int i = 0; i < SHA256_CBLOCK; ++i)
        pad[i] = chave[i] ^ 0x36;
    SHA256_Init(&interno);
    SHA256_Update(&interno, pad, sizeof pad);
    for (int i = 0; i < SHA256_CBLOCK; ++i)
        pad[i] = chave[i] ^ 0x5c;
    SHA256_Init(&externo);
    SHA256_Update(&externo, pad, sizeof pad);

    // Every round after the first hashes one 32-byte digest after a key
    // block: a single block with fixed padding (message of 96 bytes).
    unsigned char bloco[SHA256_CBLOCK] = {};
    // Only bytes 0 to 31 are rewritten in the loop, so this padding stays in place for every
    // round.
    bloco[32] = 0x80;
    bloco[62] = 0x03; // 768 bits
    QByteArray saida;
    saida.reserve(tamanho);
    // Blocks are numbered from 1, and each adds up to 32 bytes. For tamanho 40, n=1 gives 32
    // bytes, and n=2 gives the last 8 of its 32.
    for (quint32 n = 1; saida.size() < tamanho; ++n) {
        unsigned char u[SHA256_DIGEST_LENGTH], t[SHA256_DIGEST_LENGTH];
        const unsigned char indice[4] = {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                                         static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
        // The first round, HMAC of salt and block index, goes through Update/Final because the
        // salt's length is arbitrary.
        SHA256_CTX c = interno;
        SHA256_Update(&c, sal.constData(), size_t(sal.size()));
        SHA256_Update(&c, indice, sizeof indice);
        SHA256_Final(u, &c);
        c = externo;
        SHA256_Update(&c, u, sizeof u);
        SHA256_Final(u, &c);
        std::memcpy(t, u, sizeof t);
        // Rounds 2 to iteracoes, each XORed into t. With iteracoes 1 the block is the first round
        // alone.
        for (int i = 1; i < iteracoes; ++i) {
            std::memcpy(bloco, u, sizeof u);
            c = interno;
            // The inner hash takes one compression, and its state bytes become the single block of
            // the outer hash.
            SHA256_Transform(&c, bloco);
            estadoEmBytes(c, bloco);
            c = externo;
            SHA256_Transform(&c, bloco);
            estadoEmBytes(c, u);
            for (int k = 0; k < SHA256_DIGEST_LENGTH; ++k)
                t[k] ^= u[k];
        }
        // The last block is cut to the bytes still missing.
        saida.append(reinterpret_cast<const char *>(t), std::min<qsizetype>(sizeof t, tamanho - saida.size()));
        OPENSSL_cleanse(u, sizeof u);
        OPENSSL_cleanse(t, sizeof t);
    }
    OPENSSL_cleanse(chave, sizeof chave);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(bloco, sizeof bloco);
    OPENSSL_cleanse(&interno, sizeof interno);
    OPENSSL_cleanse(&externo, sizeof externo);
    return saida;
}

QString hashSenha(const QString &senha, const QByteArray &sal, int iteracoes)
{
    const QByteArray chave = pbkdf2Sha256(senha.toUtf8(), sal, iteracoes, kTamanhoChave);
    // With the defaults this is the count 20000, 32 hex digits of a 16-byte salt and 64 hex digits
    // of the 32-byte key.
    return kPrefixo + QString::number(iteracoes) + QLatin1Char('$') + QString::fromLatin1(sal.toHex())
        + QLatin1Char('$') + QString::fromLatin1(chave.toHex());
}

namespace {
QByteArray salNovo()
{
    QByteArray sal(16, Qt::Uninitialized);
    // The 16 bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), sal.size() / 4);
    return sal;
}
} // namespace

QString hashSenha(const QString &senha)
{
    return hashSenha(senha, salNovo(), kIteracoes);
}

bool ehHashSenha(const QString &armazenada)
{
    // The prefix plus exactly three '$' marks, so a split gives four parts. The hex fields are not
    // checked here.
    return armazenada.startsWith(kPrefixo) && armazenada.count(QLatin1Char('$')) == 3;
}

namespace {
// Takes as long whatever byte differs: the time tells nothing of the secret.
bool iguaisSemPressa(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char dif = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        dif |= static_cast<unsigned char>(a[i] ^ b[i]);
    return dif == 0;
}
} // namespace

bool confereSenha(const QString &senha, const QString &armazenada)
{
    if (!ehHashSenha(armazenada))
        return false;
    // ehHashSenha has already guaranteed four parts: prefix, count, salt, hash.
    const QStringList partes = armazenada.split(QLatin1Char('$'));
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    // Counts outside 1 to 10,000,000 are refused, which bounds the work a stored text can ask for.
    if (!ok || iteracoes <= 0 || iteracoes > 10'000'000)
        return false;
    const QByteArray sal = QByteArray::fromHex(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromHex(partes[3].toLatin1());
    // An empty stored hash is refused, because pbkdf2Sha256 with size 0 returns empty and would
    // otherwise match. The key is derived as long as the stored one.
    if (esperado.isEmpty() || esperado.size() > 1024)
        return false;
    return iguaisSemPressa(pbkdf2Sha256(senha.toUtf8(), sal, iteracoes, int(esperado.size())), esperado);
}

bool senhaEmClaro(const QString &armazenada) { return !armazenada.startsWith(kPrefixo); }

bool confereSenhaArmazenada(const QString &senha, const QString &armazenada)
{
    // Any text with the prefix is checked as a hash, even a malformed one, which then fails in
    // confereSenha.
    if (!senhaEmClaro(armazenada))
        return confereSenha(senha, armazenada);
    return iguaisSemPressa(senha.toUtf8(), armazenada.toUtf8());
}

bool protegeSenhaUsuario(db::Connection &cn, qint64 linha, const QString &clara)
{
    // The slow hash is made before the transaction begins, so the transaction spans only the
    // update.
    const QString hash = hashSenha(clara);
    db::Transaction t(cn);
    // Only the text the login compared: a refresh may have replaced it since.
    cn.exec(QStringLiteral("UPDATE BV_USUARIOS SET senha = ?1 WHERE rowid = ?2 AND senha = ?3"), {hash, linha, clara});
    // One changed row only when the row still held the clear text the login compared.
    const bool feito = cn.changes() == 1;
    t.commit();
    return feito;
}

std::vector<QString> hashSenhas(const std::vector<QString> &senhas, QDeadlineTimer prazo)
{
    std::vector<QString> hashes(senhas.size());
    std::vector<QByteArray> sais;
    sais.reserve(senhas.size());
    // Salts are made up front on this thread, so the workers only read shared inputs and each
    // writes its own slots.
    for (size_t i = 0; i < senhas.size(); ++i)
        sais.push_back(salNovo());
    // Each hash is independent: the users are shared out across the cores.
    // A hash takes milliseconds, so a look at the clock before each one
    // stops the work close to the deadline.
    const size_t nucleos = std::max(1u, std::thread::hardware_concurrency());
    // hardware_concurrency may report 0, hence the floor of 1. There are never more workers than
    // passwords.
    const size_t linhas = std::min(nucleos, senhas.size());
    // Worker l takes indexes l, l+linhas, and so on. For 3 workers and 7 passwords: 0,3,6 / 1,4 /
    // 2,5. A slot skipped at the deadline stays empty.
    auto faz = [&](size_t inicio) {
        for (size_t i = inicio; i < senhas.size() && !prazo.hasExpired(); i += linhas)
            hashes[i] = hashSenha(senhas[i], sais[i], kIteracoes);
    };
    std::vector<std::thread> ajudantes;
    for (size_t l = 1; l < linhas; ++l)
        ajudantes.emplace_back(faz, l);
    // The calling thread works share 0, then waits for the helpers.
    faz(0);
    for (std::thread &t : ajudantes)
        t.join();
    return hashes;
}

int protegeSenhasUsuarios(db::Connection &cn, QDeadlineTimer prazo, int *pendentes)
{
    if (pendentes)
        *pendentes = 0;
    std::vector<qint64> linhas;
    std::vector<QString> claras;
    {
        // Rows are read and the statement closed in this scope, before the write transaction
        // opens.
        auto st = cn.query(QStringLiteral("SELECT rowid, senha FROM BV_USUARIOS WHERE senha IS NOT NULL"));
        while (st.next()) {
            const QString s = st.text(1);
            if (!ehHashSenha(s)) {
                linhas.push_back(st.int64(0));
                claras.push_back(s);
            }
        }
    }
    if (claras.empty())
        return 0;
    const std::vector<QString> hashes = hashSenhas(claras, prazo);
    int feitas = 0;
    db::Transaction t(cn);
    for (size_t i = 0; i < linhas.size(); ++i) {
        // An empty hash was not reached before the deadline, and its row keeps its clear text.
        if (hashes[i].isEmpty())
            continue;
        cn.exec(QStringLiteral("UPDATE BV_USUARIOS SET senha = ?1 WHERE rowid = ?2"), {hashes[i], linhas[i]});
        ++feitas;
    }
    t.commit();
    if (pendentes)
        *pendentes = int(claras.size()) - feitas;
    return feitas;
}
