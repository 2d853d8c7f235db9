#include "Senha.h"

#include "db/Database.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {
const QString kPrefixo = QStringLiteral("pbkdf2-sha256$");
constexpr int kIteracoes = 20000;
constexpr int kTamanhoChave = 32;
}

QString hashSenha(const QString &senha, const QByteArray &sal, int iteracoes)
{
    const QByteArray chave = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, senha.toUtf8(), sal, iteracoes, kTamanhoChave);
    return kPrefixo + QString::number(iteracoes) + QLatin1Char('$') + QString::fromLatin1(sal.toHex())
        + QLatin1Char('$') + QString::fromLatin1(chave.toHex());
}

QString hashSenha(const QString &senha)
{
    QByteArray sal(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), sal.size() / 4);
    return hashSenha(senha, sal, kIteracoes);
}

bool ehHashSenha(const QString &armazenada)
{
    return armazenada.startsWith(kPrefixo) && armazenada.count(QLatin1Char('$')) == 3;
}

bool confereSenha(const QString &senha, const QString &armazenada)
{
    if (!ehHashSenha(armazenada))
        return false;
    const QStringList partes = armazenada.split(QLatin1Char('$'));
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes <= 0 || iteracoes > 10'000'000)
        return false;
    const QByteArray sal = QByteArray::fromHex(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromHex(partes[3].toLatin1());
    const QByteArray obtido = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, senha.toUtf8(), sal, iteracoes, esperado.size());
    if (obtido.size() != esperado.size() || esperado.isEmpty())
        return false;
    unsigned char dif = 0;
    for (int i = 0; i < obtido.size(); ++i)
        dif |= static_cast<unsigned char>(obtido[i] ^ esperado[i]);
    return dif == 0;
}

int protegeSenhasUsuarios(db::Connection &cn)
{
    struct Linha { qint64 rowid; QString senha; };
    std::vector<Linha> claras;
    {
        auto st = cn.query(QStringLiteral("SELECT rowid, senha FROM BV_USUARIOS WHERE senha IS NOT NULL"));
        while (st.next()) {
            const QString s = st.text(1);
            if (!ehHashSenha(s))
                claras.push_back({st.int64(0), s});
        }
    }
    if (claras.empty())
        return 0;
    db::Transaction t(cn);
    for (const Linha &l : claras)
        cn.exec(QStringLiteral("UPDATE BV_USUARIOS SET senha = ?1 WHERE rowid = ?2"), {hashSenha(l.senha), l.rowid});
    t.commit();
    return int(claras.size());
}
