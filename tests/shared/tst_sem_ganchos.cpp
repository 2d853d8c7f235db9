// The shipped Zorv and updater carry none of the test hooks: the built files
// hold no name of the environment variables the hooks read (neither as
// bytes nor as UTF-16 text), nor anything that begins like one. The test
// builds of the same sources hold every name of their hooks, so the search
// does find a name where one is.
#include "VariaveisTeste.h"

#include <QFile>
#include <QtTest>

namespace {

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where the name stands in the file, as UTF-8 bytes or as UTF-16 text.
bool contem(const QByteArray &arquivo, const char *nome)
{
    const QString texto = QString::fromLatin1(nome);
    const QByteArray utf16(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2);
    return arquivo.contains(nome) || arquivo.contains(utf16);
}

template <std::size_t N> QStringList nomes(const char *const (&lista)[N])
{
    QStringList l;
    for (const char *n : lista)
        l << QString::fromLatin1(n);
    return l;
}

} // namespace

class TstSemGanchos : public QObject {
    Q_OBJECT
private slots:
    void programasEntregues_data();
    void programasEntregues();
    void versoesDeTeste_data();
    void versoesDeTeste();
};

void TstSemGanchos::programasEntregues_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("Zorv") << QStringLiteral(ZORV_ENTREGUE);
    QTest::newRow("AtualizaBrelvo") << QStringLiteral(ATUALIZADOR_ENTREGUE);
}

void TstSemGanchos::programasEntregues()
{
    QFETCH(QString, arquivo);
    const QByteArray bytes = conteudo(arquivo);
    QVERIFY2(bytes.size() > 100000, qPrintable(QStringLiteral("programa não lido: ") + arquivo));
    const QStringList proibidos =
        nomes(variaveisTeste::kZorv) + nomes(variaveisTeste::kAtualizador) + nomes(variaveisTeste::kPrefixos);
    QStringList achados;
    for (const QString &n : proibidos)
        if (contem(bytes, n.toLatin1().constData()))
            achados << n;
    QVERIFY2(achados.isEmpty(), qPrintable(arquivo + QStringLiteral(" contém: ") + achados.join(QStringLiteral(", "))));
}

void TstSemGanchos::versoesDeTeste_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("Zorv") << QStringLiteral(ZORV_TESTE) << nomes(variaveisTeste::kZorv);
    QTest::newRow("AtualizaBrelvo") << QStringLiteral(ATUALIZADOR_TESTE) << nomes(variaveisTeste::kAtualizador);
}

void TstSemGanchos::versoesDeTeste()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, esperados);
    const QByteArray bytes = conteudo(arquivo);
    QVERIFY2(!bytes.isEmpty(), qPrintable(QStringLiteral("versão de teste não lida: ") + arquivo));
    QStringList faltam;
    for (const QString &n : esperados)
        if (!contem(bytes, n.toLatin1().constData()))
            faltam << n;
    QVERIFY2(faltam.isEmpty(), qPrintable(arquivo + QStringLiteral(" não contém: ") + faltam.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TstSemGanchos)
#include "tst_sem_ganchos.moc"
